/*
 * Writes key notes and bookmarks into a rectangle of cells. Each record is taken out of the
 * document, changed and put back through EditNote. Clearing touches only cells that already have a
 * record; setting a note creates a record in every cell.
 */
#include "core/model/cellnotes.h"

#include "core/model/editcells.h"
#include "core/model/tvm2document.h"
#include "core/shell/busycursor.h"

#include <memory>
#include <vector>

namespace vm {

namespace {

std::vector<TCellPos> NoteCellsIn(const TVM2Document& document, const TCellRect& area)
{
    std::vector<TCellPos> cells;
    document.Notes().ForEachIn(area.Left, area.Top, area.Right, area.Bottom,
                               [&cells](int column, int row, const TCellNote&) { cells.push_back({column, row}); });
    return cells;
}

// Runs edit(TCellNote&) on the cell's note record, creating it when needed; PutNote releases a
// record left with neither note nor mark.
template <class F>
void EditNote(TVM2Document& document, const TCellPos& cell, F&& edit)
{
    // The record leaves the document here and goes back in with PutNote, which may release it.
    std::unique_ptr<TCellNote> note = document.TakeNote(cell.Column, cell.Row);
    if (!note)
        note = std::make_unique<TCellNote>();
    edit(*note);
    document.PutNote(cell.Column, cell.Row, std::move(note));
}

} // namespace

void SetKeyNotes(TVM2Document& document, const TCellRect& area, const Cp1251String& text)
{
    BusyCursorGuard busy(document.GetBusyCursor());
    const Cp1251String note = text.substr(0, kMaxKeyNoteLength);
    // An empty note visits only cells with records, so clearing creates none.
    if (note.empty()) {
        for (const TCellPos& cell : NoteCellsIn(document, area))
            EditNote(document, cell, [](TCellNote& record) { record.Note.clear(); });
    } else {
        for (int column = area.Left; column <= area.Right; ++column) {
            for (int row = area.Top; row <= area.Bottom; ++row)
                EditNote(document, {column, row}, [&note](TCellNote& record) { record.Note = note; });
        }
    }
    document.SetModified(true);
    document.NotifyRepaint();
}

bool SetMark(TVM2Document& document, const TCellRect& area, const Cp1251String& name)
{
    const Cp1251String mark = name.substr(0, kMaxMarkLength);
    if (!mark.empty()) {
        bool taken = false;
        document.Notes().ForEach([&](int column, int row, const TCellNote& record) {
            // The top-left cell may already carry this name; setting the same name again is
            // allowed.
            if (record.Mark == mark && !(column == area.Left && row == area.Top))
                taken = true;
        });
        if (taken)
            return false;
        // Only the top-left cell gets the mark, whatever the rectangle's size.
        EditNote(document, {area.Left, area.Top}, [&mark](TCellNote& record) { record.Mark = mark; });
    } else {
        // The busy cursor is shown only for the clearing loop, which may cover many cells.
        BusyCursorGuard busy(document.GetBusyCursor());
        for (const TCellPos& cell : NoteCellsIn(document, area))
            EditNote(document, cell, [](TCellNote& record) { record.Mark.clear(); });
    }
    document.SetModified(true);
    document.NotifyRepaint();
    return true;
}

} // namespace vm
