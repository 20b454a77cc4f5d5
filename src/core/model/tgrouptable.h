#pragma once

#include "core/model/tcellgroup.h"
#include "core/model/tcelltable.h"

#include <cstddef>
#include <vector>

namespace vm {

// The group records of all 255 x 255 cells. Group operations work on whole rectangles, so the
// records are kept in one flat table (cheap for any rectangle) rather than a map; a cell whose
// record is all zero counts as unused. Iteration is column-major, like TCellTable's.
class TGroupTable {
public:
    TGroupTable()
        : mCells(kCells)
    {
    }

    // The cell's record, or null when it is all zero or the cell lies outside the grid.
    const TCellGroup* Get(int column, int row) const
    {
        if (!IsInsideGrid(column, row))
            return nullptr;
        const TCellGroup& group = mCells[Index(column, row)];
        return group.IsZero() ? nullptr : &group;
    }
    // The record to change in place; the cell must lie inside the grid.
    TCellGroup& At(int column, int row) { return mCells[Index(column, row)]; }
    // Stores a record; outside the grid nothing happens.
    void Put(int column, int row, const TCellGroup& group)
    {
        if (IsInsideGrid(column, row))
            mCells[Index(column, row)] = group;
    }

    std::size_t Count() const
    {
        std::size_t count = 0;
        ForEach([&count](int, int, const TCellGroup&) { ++count; });
        return count;
    }
    bool IsEmpty() const { return Count() == 0; }
    void Clear() { mCells.assign(kCells, TCellGroup{}); }

    // f(column, row, const TCellGroup&) for every cell with a non-zero record, column-major.
    template <class F>
    void ForEach(F&& f) const
    {
        ForEachIn(1, 1, kGridSize, kGridSize, f);
    }
    template <class F>
    void ForEachIn(int left, int top, int right, int bottom, F&& f) const
    {
        left = left < 1 ? 1 : left;
        top = top < 1 ? 1 : top;
        right = right > kGridSize ? kGridSize : right;
        bottom = bottom > kGridSize ? kGridSize : bottom;
        for (int column = left; column <= right; ++column) {
            for (int row = top; row <= bottom; ++row) {
                const TCellGroup& group = mCells[Index(column, row)];
                if (!group.IsZero())
                    f(column, row, group);
            }
        }
    }

private:
    static constexpr std::size_t kCells = 256 * 256;
    static std::size_t Index(int column, int row) { return static_cast<std::size_t>(column) << 8 | row; }

    std::vector<TCellGroup> mCells;
};

} // namespace vm
