#pragma once

#include "core/model/tmacrobutton.h"

#include <array>

namespace vm {

// The process-wide internal clipboard of key records shared by all documents: a 256 x 256 table
// indexed from 0, the size of the block it holds (0 = empty) and the level it was copied from
// (0..3, or 4 for whole keys). Only key contents travel through it.
class TCellClipboard {
public:
    static constexpr int kSize = 256;

    TCellClipboard();

    // The entry at column offset i, row offset j (0..255).
    KeyPtr& Entry(int i, int j) { return mEntries[static_cast<std::size_t>(i) * kSize + j]; }
    const TMacroButton* Get(int i, int j) const { return mEntries[static_cast<std::size_t>(i) * kSize + j].get(); }

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int Level() const { return mLevel; }
    bool IsEmpty() const { return mWidth == 0; }
    // Records the block's size and level after a copy; entries outside it are left as they are.
    void SetExtent(int width, int height, int level);
    // Releases every entry: empty with level 4, as at start.
    void Clear();

private:
    std::array<KeyPtr, kSize * kSize> mEntries;
    int mWidth = 0;
    int mHeight = 0;
    int mLevel = kAllLevels;
};

// The one clipboard of the process.
TCellClipboard& CellClipboard();

} // namespace vm
