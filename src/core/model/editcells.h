#pragma once

#include "core/model/tcellrect.h"
#include "core/model/tmacrobutton.h"

#include <vector>

namespace vm {

class TVM2Document;

// Helpers shared by the edit operations; they visit only the cells in use, so an edit costs time
// in proportion to the keys it meets, not to the 65 025 cells of the grid.

struct TCellPos {
    int Column = 0;
    int Row = 0;
    auto operator<=>(const TCellPos&) const = default;
};

// Cells of the rectangle (clipped to the grid) that hold a key record, column-major.
std::vector<TCellPos> KeyCellsIn(const TVM2Document& document, const TCellRect& area);

// True when the key holds something at the level that clearing or moving that level would take
// away: the level of a macro key, or the whole of any other non-blank key (level switches, and
// records with function 11 that came from a file or the device).
bool HasContentAt(const TMacroButton* key, int level);

// True when ClearLevel (key, level) would change the cell.
bool ClearChangesKey(const TMacroButton* key, int level);

// True when some key cell of the rectangle has content at the level (see HasContentAt).
bool AreaHasContentAt(const TVM2Document& document, const TCellRect& area, int level);

// ClearLevel on every key cell of the rectangle.
void ClearLevelIn(TVM2Document& document, const TCellRect& area, int level);

// Moves the level of every cell of `source` by (dc, dr) in two phases, as a block that may overlap
// itself: first every source level goes to a scratch table, then every scratch entry goes to its
// destination, where a source cell without content clears the destination's level. Destinations
// must lie in the grid; a key that lands on the card marker cell is dropped there.
void ShiftLevel(TVM2Document& document, const TCellRect& source, int level, int dc, int dr);

} // namespace vm
