#include "core/model/undo.h"

#include "core/model/editcells.h"
#include "core/model/tvm2document.h"
#include "core/shell/busycursor.h"

#include <vector>

namespace vm {

namespace {

std::vector<TCellPos> UsedCells(const TCellTable<TMacroButton>& table)
{
    std::vector<TCellPos> cells;
    cells.reserve(table.Count());
    table.ForEach([&cells](int column, int row, const TMacroButton&) { cells.push_back({column, row}); });
    return cells;
}

} // namespace

void SaveUndo(TVM2Document& document, const std::string& name)
{
    BusyCursorGuard busy(document.GetBusyCursor());
    TCellTable<TMacroButton> snapshot;
    document.Cells().ForEach([&snapshot](int column, int row, const TMacroButton& key) {
        snapshot.Put(column, row, std::make_unique<TMacroButton>(key));
    });
    document.UndoCells().Swap(snapshot);
    document.SetUndoAvailable(true);
    document.SetUndoName(name);
}

void Undo(TVM2Document& document)
{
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
        document.SetUndoName(std::string());
    }
    document.NotifyUndo();
    document.NotifyRepaint();
}

} // namespace vm
