#pragma once

namespace vm {

// A rectangle of grid cells, inclusive on all sides, in the document's (Column, Row) addressing.
struct TCellRect {
    int Left = 1;
    int Top = 1;
    int Right = 1;
    int Bottom = 1;

    int Width() const { return Right - Left + 1; }
    int Height() const { return Bottom - Top + 1; }
    bool Contains(int column, int row) const
    {
        return column >= Left && column <= Right && row >= Top && row <= Bottom;
    }
    TCellRect Shifted(int dc, int dr) const { return {Left + dc, Top + dr, Right + dc, Bottom + dr}; }
    bool operator==(const TCellRect&) const = default;
};

} // namespace vm
