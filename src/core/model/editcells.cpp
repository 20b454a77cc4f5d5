/*
 * Cell-level helpers shared by the edit operations: listing the key cells of a rectangle, testing
 * what clearing a level would change, clearing a level over an area, and shifting one level of a
 * block by an offset. Each walks only stored keys through ForEachIn and writes through the
 * document's EditKey. None of them saves undo, sets Modified or repaints.
 */
#include "core/model/editcells.h"

#include "core/model/tvm2document.h"

#include <algorithm>
#include <utility>

namespace vm {

std::vector<TCellPos> KeyCellsIn(const TVM2Document& document, const TCellRect& area)
{
    // Positions are collected first, so callers can edit the cells after the ForEachIn walk has
    // finished.
    std::vector<TCellPos> cells;
    document.Cells().ForEachIn(area.Left, area.Top, area.Right, area.Bottom,
                               [&cells](int column, int row, const TMacroButton&) {
                                   cells.push_back({column, row});
                               });
    return cells;
}

bool HasContentAt(const TMacroButton* key, int level)
{
    if (key == nullptr)
        return false;
    // A macro key with a valid level index counts only that level. A non-macro key, or a level
    // outside 0..kLevelCount-1 (the whole-key value), counts the whole key.
    if (key->Func == kFuncMacro && level >= 0 && level < kLevelCount)
        return !IsLevelEmpty(key, level);
    return !IsKeyEmpty(key);
}

bool ClearChangesKey(const TMacroButton* key, int level)
{
    if (key == nullptr)
        return false;
    if (key->Func == kFuncMacro && level >= 0 && level < kLevelCount)
        return !IsLevelEmpty(key, level);
    // Unlike HasContentAt, any non-macro key and any out-of-range level give true, whether the
    // record is blank or not.
    return true;
}

bool AreaHasContentAt(const TVM2Document& document, const TCellRect& area, int level)
{
    bool found = false;
    document.Cells().ForEachIn(area.Left, area.Top, area.Right, area.Bottom,
                               [&found, level](int, int, const TMacroButton& key) {
                                   if (HasContentAt(&key, level))
                                       found = true;
                               });
    return found;
}

void ClearLevelIn(TVM2Document& document, const TCellRect& area, int level)
{
    for (const TCellPos& cell : KeyCellsIn(document, area))
        document.EditKey(cell.Column, cell.Row, [level](KeyPtr& key) { ClearLevel(key, level); });
}

void ShiftLevel(TVM2Document& document, const TCellRect& source, int level, int dc, int dr)
{
    // Phase 1: the scratch entries, in the column-major order of their source cells.
    std::vector<std::pair<TCellPos, KeyPtr>> scratch;
    // Phase 1 empties the level of every source cell first, so a destination that overlaps the
    // source cannot pick up content that has already moved.
    for (const TCellPos& cell : KeyCellsIn(document, source)) {
        KeyPtr moved;
        document.EditKey(cell.Column, cell.Row, [&moved, level](KeyPtr& key) { MoveLevel(key, moved, level); });
        // Only cells that had content at the level get a scratch entry. KeyCellsIn's column-major
        // order matches TCellPos ordering (Column, then Row), which keeps scratch sorted for
        // lower_bound.
        if (moved)
            scratch.emplace_back(cell, std::move(moved));
    }
    // A binary search over the sorted scratch entries: did this source cell give up a level?
    const auto hasScratch = [&scratch](const TCellPos& cell) {
        const auto it = std::lower_bound(scratch.begin(), scratch.end(), cell,
                                         [](const auto& entry, const TCellPos& pos) { return entry.first < pos; });
        return it != scratch.end() && it->first == cell;
    };
    // Phase 2: a source cell that had nothing clears its destination's level.
    for (const TCellPos& cell : KeyCellsIn(document, source.Shifted(dc, dr))) {
        // Destination key cells whose source gave nothing lose their level. For example, with dc =
        // 1 a key at (6,3) whose source (5,3) had an empty level is cleared.
        if (!hasScratch({cell.Column - dc, cell.Row - dr}))
            document.EditKey(cell.Column, cell.Row, [level](KeyPtr& key) { ClearLevel(key, level); });
    }
    // Phase 3 moves each scratch level into its shifted cell.
    for (auto& entry : scratch) {
        // A named reference, not a structured binding: clang before 16 cannot capture those.
        auto& moved = entry.second;
        document.EditKey(entry.first.Column + dc, entry.first.Row + dr,
                         [&moved, level](KeyPtr& key) { MoveLevel(moved, key, level); });
    }
}

} // namespace vm
