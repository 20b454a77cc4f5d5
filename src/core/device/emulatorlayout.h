#pragma once

// The keys of a keyboard as the emulator window draws and presses them: each device key of the model at
// the cell its decoding table gives, a group of cells as one larger key, labelled per level.
#include "core/device/gridrect.h"
#include "core/model/tmacrobutton.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

class KbDesc;
class TVM2Document;

struct EmulatorKey {
    GridRect Cells;       // the layout cells it covers (a group's rectangle, cut to the keyboard)
    int X = 0;            // the device key a press of it works: the group master's, else its first
    int Y = 0;
    std::array<std::string, kLevelCount> Labels;  // UTF-8, per level; may be empty
};

struct EmulatorLayout {
    GridRect Area{1, 1, 1, 1};       // the cells the keyboard covers
    std::vector<EmulatorKey> Keys;   // column-major

    // The key covering a layout cell, or null.
    const EmulatorKey* KeyAt(int column, int row) const;
    // The key whose press works device key (x, y), or null.
    const EmulatorKey* KeyOfDevice(int x, int y) const;
};

// The model's keys over `selection` (its top-left cell is the matrix's origin), with their labels from
// `document`: a key's note, else its level's note, else what the grid shows of the level. The model's
// decoding table must be loaded in `models`. Device keys whose cell lies outside the selection are left
// out, as the download leaves them empty.
EmulatorLayout BuildEmulatorLayout(const TVM2Document& document, const KbDesc& models, std::string_view model,
                                   const GridRect& selection);

// The cell, from the top-left of the drawn keyboard (0-based column and row), that a PC key presses: the
// digit row, the Q, A and Z rows give rows 0..3 from their leftmost key, Shift moves them to rows 4..7
// and Ctrl to columns 12..23. `set1` is the key's scan code set 1 make code (no E0 keys).
struct CellOffset {
    int Column = 0;
    int Row = 0;
    bool operator==(const CellOffset&) const = default;
};
std::optional<CellOffset> PcKeyCell(std::uint8_t set1, bool shift, bool ctrl);

} // namespace vm
