#pragma once

#include "core/shell/kbdesc.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// A model's decoding table: for every key (x, y) of the device's matrix, the
// offset of the layout cell the key takes its content from. Text form: one line
// "x y dCol dRow" per key (decimal, blank-separated); blank lines and lines
// starting with ';' are ignored; every key of the matrix appears exactly once.
class DecodingTable {
public:
    // Largest offset a key may take: the grid has 255 columns and rows.
    static constexpr int kMaxOffset = 254;

    struct Result;
    // column, row: the highest index of the matrix (W and H).
    static Result parse(std::string_view text, int column, int row);

    int column() const { return mColumn; }
    int row() const { return mRow; }
    std::optional<KbDesc::RealKey> realKey(int x, int y) const;
    // True when every key takes its content from its own position.
    bool isIdentity() const;

private:
    int mColumn = 0;
    int mRow = 0;
    std::vector<KbDesc::RealKey> mKeys;   // index x * (row + 1) + y
};

struct DecodingTable::Result {
    std::optional<DecodingTable> table;
    int line = 0;            // the line at fault, 0 when the fault is a missing key
    std::string error;       // Russian, for the user
};

} // namespace vm
