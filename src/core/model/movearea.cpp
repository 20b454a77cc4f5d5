/*
 * Moves one level, or whole keys, of a rectangular block of cells by a column and row offset.
 * Before anything changes, it runs its checks in order: both rectangles must lie in the grid, no
 * content may land on the card marker cell, and the user confirms any replacement. Only then does
 * it save undo, shift the contents, and mark the document modified and repainted.
 */
#include "core/model/movearea.h"

#include "core/model/editcells.h"
#include "core/model/tvm2document.h"
#include "core/model/undo.h"
#include "core/shell/busycursor.h"
#include "core/shell/prompter.h"

namespace vm {

namespace {

// A rectangle counts as valid only if it is ordered and both corners lie within 1..kGridSize.
bool IsRectInGrid(const TCellRect& rect)
{
    return rect.Left <= rect.Right && rect.Top <= rect.Bottom && IsInsideGrid(rect.Left, rect.Top)
        && IsInsideGrid(rect.Right, rect.Bottom);
}

} // namespace

bool MoveArea(TVM2Document& document, const TCellRect& area, int level, int dc, int dr)
{
    const TCellRect destination = area.Shifted(dc, dr);
    if (!IsRectInGrid(area) || !IsRectInGrid(destination))
        return false;
    // The card marker cell cannot hold a key: moving content there would lose it.
    if (destination.Contains(kCardColumn, kCardRow)
        && HasContentAt(document.GetKey(kCardColumn - dc, kCardRow - dr), level))
        return false;

    bool replaces = false;
    // Destination cells inside the source block do not count, because their content moves away
    // too.
    document.Cells().ForEachIn(destination.Left, destination.Top, destination.Right, destination.Bottom,
                               [&](int column, int row, const TMacroButton& key) {
                                   if (!area.Contains(column, row) && HasContentAt(&key, level))
                                       replaces = true;
                               });
    if (replaces
        && AskOrRefuse(document.GetPrompter(), kMoveReplaceText, kCaptionWarning, PromptIcon::Question,
                       PromptButtons::YesNo)
            != PromptAnswer::Yes)
        return false;

    BusyCursorGuard busy(document.GetBusyCursor());
    // Undo is saved before the shift, so it captures the state before the move.
    SaveUndo(document, kUndoMove);
    ShiftLevel(document, area, level, dc, dr);
    document.SetModified(true);
    document.NotifyRepaint();
    return true;
}

} // namespace vm
