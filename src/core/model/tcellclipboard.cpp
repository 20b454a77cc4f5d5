/*
 * Implements the shared clipboard's size-setting, its reset, and the accessor that creates the
 * single instance on first use.
 */
#include "core/model/tcellclipboard.h"

namespace vm {

TCellClipboard::TCellClipboard() = default;

void TCellClipboard::SetExtent(int width, int height, int level)
{
    mWidth = width;
    mHeight = height;
    mLevel = level;
}

void TCellClipboard::Clear()
{
    // Every entry is released, not only those inside the current block.
    for (KeyPtr& entry : mEntries)
        entry.reset();
    SetExtent(0, 0, kAllLevels);
}

TCellClipboard& CellClipboard()
{
    static TCellClipboard clipboard;
    return clipboard;
}

} // namespace vm
