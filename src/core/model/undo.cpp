/*
 * Implements the one-step undo of key records. SaveUndo copies every key record into the
 * document's undo table. Undo exchanges the live cells with that table, so afterwards the table
 * holds the state that was undone. When UndoNotes is active, Undo exchanges the rectangle's notes
 * in the same way through SwapNotes. The view is then told through NotifyUndo and NotifyRepaint.
 */
#include "core/model/undo.h"

#include "core/model/editcells.h"
#include "core/model/tvm2document.h"
#include "core/shell/busycursor.h"

#include <memory>
#include <set>
#include <vector>

namespace vm {

namespace {

template <class T>
std::vector<TCellPos> UsedCells(const TCellTable<T>& table)
{
    // Positions are gathered before any record is taken, so the loops that empty cells do not
    // iterate the table they are changing.
    std::vector<TCellPos> cells;
    cells.reserve(table.Count());
    table.ForEach([&cells](int column, int row, const T&) { cells.push_back({column, row}); });
    return cells;
}

std::vector<TCellPos> NoteCellsIn(const TCellTable<TCellNote>& notes, const TCellRect& area)
{
    std::vector<TCellPos> cells;
    notes.ForEachIn(area.Left, area.Top, area.Right, area.Bottom,
                    [&cells](int column, int row, const TCellNote&) { cells.push_back({column, row}); });
    return cells;
}

// Exchanges the notes of the deleted rectangle with the ones kept in the snapshot. A bookmark that
// another cell took meanwhile stays with that cell: marks are unique.
void SwapNotes(TVM2Document& document)
{
    TUndoNotes& saved = document.UndoNotes();
    const TCellRect area = saved.Area();
    TCellTable<TCellNote> current;
    // The notes now inside the area are moved aside, then the kept ones are put back. PutNote
    // applies its limits and drops empty records.
    for (const TCellPos& cell : NoteCellsIn(document.Notes(), area))
        current.Put(cell.Column, cell.Row, document.TakeNote(cell.Column, cell.Row));
    for (const TCellPos& cell : UsedCells(saved.Notes()))
        document.PutNote(cell.Column, cell.Row, saved.Notes().Take(cell.Column, cell.Row));
    // The snapshot now holds the notes the area had before this undo, so exchanging again brings
    // them back.
    saved.Notes().Swap(current);

    // The marks held by cells outside the area are collected. A restored note in the area that
    // repeats one of them loses its mark, and PutNote releases the note if its text is empty too.
    std::set<Cp1251String> marksOutside;
    document.Notes().ForEach([&](int column, int row, const TCellNote& note) {
        if (!note.Mark.empty() && !area.Contains(column, row))
            marksOutside.insert(note.Mark);
    });
    for (const TCellPos& cell : NoteCellsIn(document.Notes(), area)) {
        if (marksOutside.count(document.GetNote(cell.Column, cell.Row)->Mark) == 0)
            continue;
        auto note = document.TakeNote(cell.Column, cell.Row);
        note->Mark.clear();
        document.PutNote(cell.Column, cell.Row, std::move(note));
    }
}

} // namespace

void SaveUndo(TVM2Document& document, const std::string& name)
{
    BusyCursorGuard busy(document.GetBusyCursor());
    // Each record is copied, not moved, so the document keeps its keys. The swap hands the
    // previous snapshot to the local table, which frees it on return.
    TCellTable<TMacroButton> snapshot;
    document.Cells().ForEach([&snapshot](int column, int row, const TMacroButton& key) {
        snapshot.Put(column, row, std::make_unique<TMacroButton>(key));
    });
    document.UndoCells().Swap(snapshot);
    // A new snapshot carries no notes until Keep is called on it.
    document.UndoNotes().Reset();
    document.SetUndoAvailable(true);
    document.SetUndoName(name);
}

void Undo(TVM2Document& document)
{
    // Without a snapshot nothing changes and no notification is sent.
    if (!document.UndoAvailable())
        return;
    {
        BusyCursorGuard busy(document.GetBusyCursor());
        // A plain exchange of the two tables, done through the cells in use on either side.
        TCellTable<TMacroButton> current;
        for (const TCellPos& cell : UsedCells(document.Cells()))
            current.Put(cell.Column, cell.Row, document.TakeKey(cell.Column, cell.Row));
        TCellTable<TMacroButton>& undo = document.UndoCells();
        for (const TCellPos& cell : UsedCells(undo))
            document.PutKey(cell.Column, cell.Row, undo.Take(cell.Column, cell.Row));
        undo.Swap(current);
        if (document.UndoNotes().IsActive())
            SwapNotes(document);
        // The name is cleared, but UndoAvailable stays set.
        document.SetUndoName(std::string());
    }
    // The guard's scope has ended before the view is notified.
    document.NotifyUndo();
    document.NotifyRepaint();
}

} // namespace vm
