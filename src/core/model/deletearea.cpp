#include "core/model/deletearea.h"

#include "core/model/editcells.h"
#include "core/model/tvm2document.h"
#include "core/model/undo.h"
#include "core/shell/busycursor.h"

#include <vector>

namespace vm {

void DeleteArea(TVM2Document& document, const TCellRect& area, int level)
{
    BusyCursorGuard busy(document.GetBusyCursor());
    const std::vector<TCellPos> keys = KeyCellsIn(document, area);
    // A level switch is released whatever the level, so it counts as something to delete too:
    // otherwise its removal could not be undone.
    bool changesKeys = false;
    for (const TCellPos& cell : keys) {
        if (ClearChangesKey(document.GetKey(cell.Column, cell.Row), level))
            changesKeys = true;
    }
    if (changesKeys)
        SaveUndo(document, kUndoDelete);

    bool changed = changesKeys;
    for (const TCellPos& cell : keys)
        document.EditKey(cell.Column, cell.Row, [level](KeyPtr& key) { ClearLevel(key, level); });
    std::vector<TCellPos> notes;
    document.Notes().ForEachIn(area.Left, area.Top, area.Right, area.Bottom,
                               [&notes](int column, int row, const TCellNote&) { notes.push_back({column, row}); });
    for (const TCellPos& cell : notes) {
        if (document.GetKey(cell.Column, cell.Row) == nullptr) {
            document.TakeNote(cell.Column, cell.Row);
            changed = true;
        }
    }
    if (changed)
        document.SetModified(true);
    document.NotifyRepaint();
}

} // namespace vm
