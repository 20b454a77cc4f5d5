#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace vm {

// Size of a layout's grid: columns and rows are 1..kGridSize.
inline constexpr int kGridSize = 255;

inline constexpr bool IsInsideGrid(int column, int row)
{
    return column >= 1 && column <= kGridSize && row >= 1 && row <= kGridSize;
}

// A 255 x 255 table of optional records that stores only the cells in use. Every cell of the grid
// can be asked for; cells outside it read as empty and cannot be written. Iteration visits the used
// cells in column-major order (column 1..255, within it row 1..255), the order of the layout files,
// so whole-table work costs time in proportion to the used cells, not to the grid.
template <class T>
class TCellTable {
public:
    using Ptr = std::unique_ptr<T>;

    TCellTable() = default;
    TCellTable(TCellTable&&) noexcept = default;
    TCellTable& operator=(TCellTable&&) noexcept = default;

    const T* Get(int column, int row) const
    {
        if (!IsInsideGrid(column, row))
            return nullptr;
        const auto it = mCells.find(KeyOf(column, row));
        return it == mCells.end() ? nullptr : it->second.get();
    }
    T* Get(int column, int row)
    {
        return const_cast<T*>(std::as_const(*this).Get(column, row));
    }

    // Removes the cell's record and hands it over (null when there was none).
    Ptr Take(int column, int row)
    {
        if (!IsInsideGrid(column, row))
            return nullptr;
        const auto it = mCells.find(KeyOf(column, row));
        if (it == mCells.end())
            return nullptr;
        Ptr value = std::move(it->second);
        mCells.erase(it);
        return value;
    }

    // Stores a record in the cell, releasing the one there; null empties the cell.
    // A cell outside the grid cannot hold anything: the record is released.
    void Put(int column, int row, Ptr value)
    {
        if (!IsInsideGrid(column, row))
            return;
        if (value)
            mCells[KeyOf(column, row)] = std::move(value);
        else
            mCells.erase(KeyOf(column, row));
    }

    std::size_t Count() const { return mCells.size(); }
    bool IsEmpty() const { return mCells.empty(); }
    void Clear() { mCells.clear(); }
    void Swap(TCellTable& other) noexcept { mCells.swap(other.mCells); }

    // f(column, row, const T&) for every used cell, column-major. The table must not change meanwhile.
    template <class F>
    void ForEach(F&& f) const
    {
        for (const auto& [key, value] : mCells)
            f(key >> 8, key & 0xFF, *value);
    }

    // The same for the used cells inside a rectangle (inclusive), column-major.
    template <class F>
    void ForEachIn(int left, int top, int right, int bottom, F&& f) const
    {
        left = left < 1 ? 1 : left;
        top = top < 1 ? 1 : top;
        right = right > kGridSize ? kGridSize : right;
        bottom = bottom > kGridSize ? kGridSize : bottom;
        if (left > right || top > bottom)
            return;
        for (int column = left; column <= right; ++column) {
            auto it = mCells.lower_bound(KeyOf(column, top));
            const auto end = mCells.upper_bound(KeyOf(column, bottom));
            for (; it != end; ++it)
                f(column, it->first & 0xFF, *it->second);
        }
    }

private:
    static std::uint16_t KeyOf(int column, int row)
    {
        return static_cast<std::uint16_t>(column << 8 | row);
    }

    std::map<std::uint16_t, Ptr> mCells;
};

} // namespace vm
