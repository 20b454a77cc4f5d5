/*
 * Computes the bounding rectangle of the layout by passing each position from the cell, note and
 * group maps through one accumulator. Positions for which CanHoldKey is false are skipped.
 */
#include "core/model/usedarea.h"

#include "core/model/tvm2document.h"

#include <algorithm>

namespace vm {

GridRect UsedArea(const TVM2Document& document)
{
    bool any = false;
    GridRect area{1, 1, 1, 1};
    auto take = [&](int column, int row) {
        if (!CanHoldKey(column, row))
            return;
        // The first accepted position replaces the 1,1 default rather than widening it, so a lone
        // key at 10,10 gives 10,10,10,10.
        if (!any) {
            area = {column, row, column, row};
            any = true;
            return;
        }
        area.Left = std::min(area.Left, column);
        area.Right = std::max(area.Right, column);
        area.Top = std::min(area.Top, row);
        area.Bottom = std::max(area.Bottom, row);
    };
    document.Cells().ForEach([&](int column, int row, const auto&) { take(column, row); });
    document.Notes().ForEach([&](int column, int row, const auto&) { take(column, row); });
    document.Groups().ForEach([&](int column, int row, const auto&) { take(column, row); });
    return area;
}

} // namespace vm
