#pragma once

namespace vm {

// A rectangle of layout cells, 1-based and inclusive, column first.
struct GridRect {
    int Left = 1;
    int Top = 1;
    int Right = 255;
    int Bottom = 255;

    int Columns() const { return Right - Left + 1; }
    int Rows() const { return Bottom - Top + 1; }
    bool operator==(const GridRect&) const = default;
};

} // namespace vm
