#include "core/model/deletearea.h"

#include "core/model/editcells.h"
#include "core/model/tvm2document.h"
#include "core/model/undo.h"
#include "core/shell/busycursor.h"

#include <memory>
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
    std::vector<TCellPos> notes;
    TCellTable<TCellNote> notesBefore;
    document.Notes().ForEachIn(area.Left, area.Top, area.Right, area.Bottom,
                               [&](int column, int row, const TCellNote& note) {
                                   notes.push_back({column, row});
                                   notesBefore.Put(column, row, std::make_unique<TCellNote>(note));
                               });
    // Notes of cells that have no key already go as well: that is a deletion to record too.
    bool releasesNotes = false;
    for (const TCellPos& cell : notes) {
        if (document.GetKey(cell.Column, cell.Row) == nullptr)
            releasesNotes = true;
    }
    if (changesKeys || releasesNotes)
        SaveUndo(document, kUndoDelete);

    for (const TCellPos& cell : keys)
        document.EditKey(cell.Column, cell.Row, [level](KeyPtr& key) { ClearLevel(key, level); });
    bool released = false;
    for (const TCellPos& cell : notes) {
        if (document.GetKey(cell.Column, cell.Row) == nullptr) {
            document.TakeNote(cell.Column, cell.Row);
            released = true;
        }
    }
    // Undo brings back the notes and bookmarks along with the keys.
    if (released)
        document.UndoNotes().Keep(area, std::move(notesBefore));
    if (changesKeys || released)
        document.SetModified(true);
    document.NotifyRepaint();
}

} // namespace vm
