/*
 * Maps the model's device contacts to grid cells for the emulator. BuildEmulatorLayout pairs each
 * contact (x, y) with the cell its real-key offset gives inside the selection. It then turns each
 * level-0 legend that covers a mapped cell into an EmulatorKey with its cells, its contact and one
 * label per level. KeyAt and KeyOfDevice search the resulting keys linearly, by cell or by
 * contact. PcKeyCell places a make code from four fixed rows onto a grid offset that Ctrl moves
 * right and Shift moves down.
 */
#include "core/device/emulatorlayout.h"

#include "core/model/tvm2document.h"
#include "core/shell/kbdesc.h"
#include "core/shell/legendlayout.h"

#include <algorithm>
#include <map>
#include <utility>

namespace vm {

const EmulatorKey* EmulatorLayout::KeyAt(int column, int row) const
{
    // The first match in Keys order wins, so overlapping keys resolve to the earlier one.
    for (const EmulatorKey& key : Keys)
        if (column >= key.Cells.Left && column <= key.Cells.Right && row >= key.Cells.Top && row <= key.Cells.Bottom)
            return &key;
    return nullptr;
}

const EmulatorKey* EmulatorLayout::KeyOfDevice(int x, int y) const
{
    for (const EmulatorKey& key : Keys)
        if (key.X == x && key.Y == y)
            return &key;
    return nullptr;
}

EmulatorLayout BuildEmulatorLayout(const TVM2Document& document, const KbDesc& models, std::string_view model,
                                   const GridRect& selection)
{
    const KbDesc::WidthHeight wh = models.GetWidthHeight(model);
    // Only the keys the image has entries for: the key count is one byte.
    const int count = (wh.column + 1) * (wh.row + 1) % 256;
    std::map<std::pair<int, int>, std::pair<int, int>> deviceOfCell;
    EmulatorLayout layout;
    layout.Area = {selection.Left, selection.Top, selection.Left, selection.Top};
    for (int x = 0; x <= wh.column; ++x) {
        for (int y = 0; y <= wh.row; ++y) {
            if (x * (wh.row + 1) + y >= count)
                continue;
            const std::optional<KbDesc::RealKey> real = models.GetRealKey(x, y);
            if (!real)
                continue;
            const int column = selection.Left + real->dCol;
            const int row = selection.Top + real->dRow;
            // Cells outside the selection or beyond index 255 get no contact.
            if (column > selection.Right || row > selection.Bottom || column > 255 || row > 255)
                continue;
            // emplace keeps the first contact when two contacts land on the same cell.
            deviceOfCell.emplace(std::pair{column, row}, std::pair{x, y});
            layout.Area.Right = std::max(layout.Area.Right, column);
            layout.Area.Bottom = std::max(layout.Area.Bottom, row);
        }
    }
    // When no contact maps into the selection, the layout has no keys and its Area is only the
    // selection's top-left cell.
    if (deviceOfCell.empty())
        return layout;

    std::array<std::vector<Legend>, kLevelCount> perLevel;
    // Runs one legend pass per level with only that level enabled. Reading perLevel[level][i]
    // below relies on every pass returning the same legends in the same order as level 0.
    for (int level = 0; level < kLevelCount; ++level) {
        LegendOptions options;
        options.area = layout.Area;
        options.levels = {};
        options.levels[static_cast<std::size_t>(level)] = true;
        perLevel[static_cast<std::size_t>(level)] = LayoutLegends(document, options);
    }
    for (std::size_t i = 0; i < perLevel[0].size(); ++i) {
        const Legend& legend = perLevel[0][i];
        // A press works the master's contact; a group whose master has none uses its first contact.
        auto contact = deviceOfCell.find({legend.column, legend.row});
        for (int c = legend.cells.Left; contact == deviceOfCell.end() && c <= legend.cells.Right; ++c)
            for (int r = legend.cells.Top; contact == deviceOfCell.end() && r <= legend.cells.Bottom; ++r)
                contact = deviceOfCell.find({c, r});
        if (contact == deviceOfCell.end())
            continue;
        EmulatorKey key;
        key.Cells = legend.cells;
        key.X = contact->second.first;
        key.Y = contact->second.second;
        for (int level = 0; level < kLevelCount; ++level)
            key.Labels[static_cast<std::size_t>(level)] = perLevel[static_cast<std::size_t>(level)][i].text;
        layout.Keys.push_back(std::move(key));
    }
    return layout;
}

std::optional<CellOffset> PcKeyCell(std::uint8_t set1, bool shift, bool ctrl)
{
    // The first make code of each row of a PC keyboard's letter block and how many keys it has.
    struct Row {
        std::uint8_t first;
        int keys;
    };
    static constexpr Row kRows[] = {{0x02, 12}, {0x10, 12}, {0x1E, 11}, {0x2C, 10}};
    for (int row = 0; row < 4; ++row) {
        // Example: set1 0x12 misses row 0 (index 16 is not below 12), then hits row 1 with index
        // 2. That gives column 2 (14 with Ctrl) and row 1 (5 with Shift).
        const int index = set1 - kRows[row].first;
        if (index >= 0 && index < kRows[row].keys)
            return CellOffset{index + (ctrl ? 12 : 0), row + (shift ? 4 : 0)};
    }
    // Codes outside all four rows have no cell.
    return std::nullopt;
}

} // namespace vm
