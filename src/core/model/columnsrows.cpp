#include "core/model/columnsrows.h"

#include "core/model/editcells.h"
#include "core/model/tvm2document.h"
#include "core/model/undo.h"
#include "core/shell/busycursor.h"
#include "core/shell/prompter.h"

namespace vm {

namespace {

// Columns and rows are handled by one code path; a band is a range of columns or of rows, and
// Band() turns it into the rectangle of all the grid's cells in that range.
struct TAxis {
    bool Columns;
    const char* Question;
    const char* InsertName;
    const char* DeleteName;

    TCellRect Band(int first, int last) const
    {
        return Columns ? TCellRect{first, 1, last, kGridSize} : TCellRect{1, first, kGridSize, last};
    }
    TCellPos Cell(int along, int across) const
    {
        return Columns ? TCellPos{along, across} : TCellPos{across, along};
    }
    int First(const TCellRect& area) const { return Columns ? area.Left : area.Top; }
    int Last(const TCellRect& area) const { return Columns ? area.Right : area.Bottom; }
    int Dc(int n) const { return Columns ? n : 0; }
    int Dr(int n) const { return Columns ? 0 : n; }
};

constexpr TAxis kColumnAxis{true, kInsertColumnsText, kUndoInsertColumns, kUndoDeleteColumns};
constexpr TAxis kRowAxis{false, kInsertRowsText, kUndoInsertRows, kUndoDeleteRows};

bool Insert(TVM2Document& document, const TCellRect& area, int level, const TAxis& axis)
{
    const int first = axis.First(area);
    const int n = axis.Last(area) - first + 1;
    // Content that would be pushed past the edge: the last n bands, and the cell that would land on
    // the card marker cell (it lies past the edge for key content).
    bool losesContent = AreaHasContentAt(document, axis.Band(kGridSize + 1 - n, kGridSize), level);
    const int intoMarker = kGridSize - n;
    if (intoMarker >= first) {
        const TCellPos cell = axis.Cell(intoMarker, kGridSize);
        if (HasContentAt(document.GetKey(cell.Column, cell.Row), level))
            losesContent = true;
    }
    if (losesContent
        && AskOrRefuse(document.GetPrompter(), axis.Question, kCaptionWarning, PromptIcon::Question,
                       PromptButtons::YesNo)
            != PromptAnswer::Yes)
        return false;

    BusyCursorGuard busy(document.GetBusyCursor());
    SaveUndo(document, axis.InsertName);
    ClearLevelIn(document, axis.Band(kGridSize + 1 - n, kGridSize), level);
    if (first <= kGridSize - n)
        ShiftLevel(document, axis.Band(first, kGridSize - n), level, axis.Dc(n), axis.Dr(n));
    ClearLevelIn(document, axis.Band(first, first + n - 1), level);
    document.SetModified(true);
    document.NotifyColumnsRowsChanged();
    return true;
}

void Delete(TVM2Document& document, const TCellRect& area, int level, const TAxis& axis)
{
    const int first = axis.First(area);
    const int last = axis.Last(area);
    const int n = last - first + 1;
    BusyCursorGuard busy(document.GetBusyCursor());
    SaveUndo(document, axis.DeleteName);
    ClearLevelIn(document, axis.Band(first, last), level);
    if (last < kGridSize)
        ShiftLevel(document, axis.Band(last + 1, kGridSize), level, -axis.Dc(n), -axis.Dr(n));
    ClearLevelIn(document, axis.Band(kGridSize + 1 - n, kGridSize), level);
    document.SetModified(true);
    document.NotifyColumnsRowsChanged();
}

} // namespace

bool InsertColumns(TVM2Document& document, const TCellRect& area, int level)
{
    return Insert(document, area, level, kColumnAxis);
}

bool InsertRows(TVM2Document& document, const TCellRect& area, int level)
{
    return Insert(document, area, level, kRowAxis);
}

void DeleteColumns(TVM2Document& document, const TCellRect& area, int level)
{
    Delete(document, area, level, kColumnAxis);
}

void DeleteRows(TVM2Document& document, const TCellRect& area, int level)
{
    Delete(document, area, level, kRowAxis);
}

} // namespace vm
