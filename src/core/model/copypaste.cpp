/*
 * Copies a rectangle of grid keys into a cell clipboard and pastes that clipboard back at a
 * rectangle, either one level at a time or as whole keys. Copy first scans the area for content at
 * the level and refuses an empty area with a warning before it touches the clipboard; then it
 * rebuilds every clipboard entry from its matching cell. Paste takes one of two paths: a 1 x 1
 * clipboard is repeated over every cell of the selection, while a larger block is laid from the
 * top-left corner, cut at the grid edge or, if the user answers Yes, to the selection. Both paste
 * paths save undo before editing, and afterwards mark the document modified and repaint.
 */
#include "core/model/copypaste.h"

#include "core/model/editcells.h"
#include "core/model/tvm2document.h"
#include "core/model/undo.h"
#include "core/shell/busycursor.h"
#include "core/shell/prompter.h"

#include <algorithm>

namespace vm {

namespace {

// A missing key never counts. Any key counts when whole keys are copied, and so does any non-macro
// key; a macro key counts only when it has something at the given level.
bool IsCopiedContent(const TMacroButton* key, int level)
{
    if (key == nullptr)
        return false;
    if (level == kAllLevels || key->Func != kFuncMacro)
        return true;
    return !IsLevelEmpty(key, level);
}

// The part of the clipboard that goes into the grid at a corner: cut at column and row 255.
int CutAtEdge(int size, int start)
{
    // The cells from start to kGridSize inclusive number kGridSize - start + 1. For example, if
    // kGridSize is 255, a 10-wide block at column 250 keeps 6 columns (250..255).
    return std::min(size, kGridSize - start + 1);
}

// One clipboard entry into one cell at the level: a level switch goes whole, a macro key gives the
// copied level, a missing entry clears the level.
void PasteCell(KeyPtr& target, const TMacroButton* entry, int copiedLevel, int level)
{
    // No entry means the copied cell was empty, so the target level is cleared rather than left as
    // it was.
    if (entry == nullptr) {
        ClearLevel(target, level);
        return;
    }
    // A record is created only here, once there is something to write into it.
    if (!target)
        target = NewKey();
    // A non-macro entry replaces the whole target key, including any macro levels the target had.
    if (entry->Func != kFuncMacro) {
        *target = *entry;
    } else {
        // A macro entry makes the target a macro key and moves the clipboard's level into the
        // current level, so a block copied from level 1 can be pasted into level 2.
        target->Func = kFuncMacro;
        CopyLevel(*entry, *target, copiedLevel, level);
    }
    // This runs after every write, so a key that the paste left with nothing is not kept as a
    // record.
    FreeIfEmpty(target);
}

} // namespace

bool CopyArea(const TVM2Document& document, const TCellRect& area, int level, TCellClipboard& clipboard)
{
    // Only cells that hold a key are visited; one of them with content at the level is enough to
    // go on.
    bool hasContent = false;
    document.Cells().ForEachIn(area.Left, area.Top, area.Right, area.Bottom,
                               [&hasContent, level](int, int, const TMacroButton& key) {
                                   if (IsCopiedContent(&key, level))
                                       hasContent = true;
                               });
    // Returning here leaves the clipboard untouched, so the previous copy survives a refused one.
    if (!hasContent) {
        AskOrRefuse(document.GetPrompter(), kCopyEmptyText, kCaptionWarning, PromptIcon::Warning,
                    PromptButtons::Ok);
        return false;
    }
    BusyCursorGuard busy(document.GetBusyCursor());
    // Every cell of the rectangle gets an entry, indexed from 0 at the top-left corner, so empty
    // cells are recorded too and will clear their target on paste.
    for (int i = 0; i < area.Width(); ++i) {
        for (int j = 0; j < area.Height(); ++j) {
            const TMacroButton* key = document.GetKey(area.Left + i, area.Top + j);
            KeyPtr& entry = clipboard.Entry(i, j);
            if (key == nullptr) {
                entry.reset();
                continue;
            }
            // A fresh entry each time: an earlier copy's other levels must not travel with this one.
            entry = NewKey();
            // A macro key gives only the chosen level, kept at the same level index in the entry;
            // any other key is copied whole.
            if (key->Func == kFuncMacro) {
                entry->Func = kFuncMacro;
                CopyLevel(*key, *entry, level, level);
                FreeIfEmpty(entry);
            } else {
                *entry = *key;
            }
        }
    }
    // The extent and the copied level are stored last; paste reads Level() to choose between
    // whole-key and per-level pasting.
    clipboard.SetExtent(area.Width(), area.Height(), level);
    return true;
}

bool PasteArea(TVM2Document& document, const TCellRect& area, int level, const TCellClipboard& clipboard)
{
    // Nothing was copied yet: no undo step is saved and the document stays as it is.
    if (clipboard.IsEmpty())
        return false;
    // A single copied cell is spread over the whole selection instead of being placed at its
    // corner.
    if (clipboard.Width() == 1 && clipboard.Height() == 1) {
        BusyCursorGuard busy(document.GetBusyCursor());
        // Undo is saved once, before the first cell changes, so one Undo takes back the whole
        // paste.
        SaveUndo(document, kUndoPaste);
        const TMacroButton* source = clipboard.Get(0, 0);
        for (int column = area.Left; column <= area.Right; ++column) {
            for (int row = area.Top; row <= area.Bottom; ++row) {
                // Whole keys fill whole cells; one copied level changes only that level.
                if (clipboard.Level() == kAllLevels)
                    document.PutKey(column, row, source != nullptr ? std::make_unique<TMacroButton>(*source) : nullptr);
                else
                    document.EditKey(column, row, [&](KeyPtr& target) {
                        PasteCell(target, source, clipboard.Level(), level);
                    });
            }
        }
        document.SetModified(true);
        document.NotifyRepaint();
        return true;
    }

    // By default the whole block is pasted, cut only at the grid edge. For example, with kGridSize
    // 255, a 5-wide block at column 253 keeps width 3.
    int width = CutAtEdge(clipboard.Width(), area.Left);
    int height = CutAtEdge(clipboard.Height(), area.Top);
    // A one-cell selection only marks where the block goes, so it never raises the question.
    const bool singleCell = area.Width() == 1 && area.Height() == 1;
    const bool fits = area.Width() >= clipboard.Width() && area.Height() >= clipboard.Height();
    // The question comes before undo is saved, so Cancel leaves no undo step behind.
    if (!singleCell && !fits) {
        switch (AskOrRefuse(document.GetPrompter(), kPasteLargerText, kCaptionWarning, PromptIcon::Question,
                            PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes:
            // Yes cuts the block to the selection: a 5 x 4 block pasted into a 3 x 6 selection
            // gives 3 x 4.
            width = std::min(area.Width(), clipboard.Width());
            height = std::min(area.Height(), clipboard.Height());
            break;
        // No keeps the edge-cut size, so the block spills past the selection.
        case PromptAnswer::No:
            break;
        // Cancel, and any answer other than Yes or No, pastes nothing.
        default:
            return false;
        }
    }

    BusyCursorGuard busy(document.GetBusyCursor());
    SaveUndo(document, kUndoPaste);
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            const TMacroButton* entry = clipboard.Get(i, j);
            document.EditKey(area.Left + i, area.Top + j,
                             [&](KeyPtr& target) { PasteCell(target, entry, clipboard.Level(), level); });
        }
    }
    // Reports the size actually pasted, after all the edits and before the repaint.
    document.NotifyPasted(width, height);
    document.SetModified(true);
    document.NotifyRepaint();
    return true;
}

} // namespace vm
