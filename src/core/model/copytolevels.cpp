/*
 * Copies one macro level of each key in a rectangle onto other chosen levels of the same key, and
 * can clear the source level afterwards; it ends by setting Modified and repainting.
 */
#include "core/model/copytolevels.h"

#include "core/model/editcells.h"
#include "core/model/tvm2document.h"
#include "core/shell/busycursor.h"

namespace vm {

void CopyToLevels(TVM2Document& document, const TCellRect& area, int sourceLevel,
                  const std::array<bool, 4>& targets, bool clearSource)
{
    // An out-of-range source level returns before anything is marked modified or repainted.
    if (sourceLevel < 0 || sourceLevel >= kLevelCount)
        return;
    BusyCursorGuard busy(document.GetBusyCursor());
    for (const TCellPos& cell : KeyCellsIn(document, area)) {
        // Only macro keys have levels to copy; every other key is skipped.
        if (document.GetKey(cell.Column, cell.Row)->Func != kFuncMacro)
            continue;
        document.EditKey(cell.Column, cell.Row, [&](KeyPtr& key) {
            for (int target = 0; target < kLevelCount; ++target) {
                if (targets[static_cast<std::size_t>(target)])
                    CopyLevel(*key, *key, sourceLevel, target);
            }
            // Clearing comes after all the copies, so the source content reaches every target
            // first.
            if (clearSource)
                ClearLevel(key, sourceLevel);
            FreeIfEmpty(key);
        });
    }
    document.SetModified(true);
    document.NotifyRepaint();
}

} // namespace vm
