#pragma once

#include "core/model/tcellrect.h"

namespace vm {

class TVM2Document;

inline constexpr const char* kMoveReplaceText = "Заменить содержимое конечных кнопок?";

// Moves the level (4 = whole keys) of the rectangle's keys by dc columns and dr rows; the block may
// overlap itself. Asks before replacing content of cells outside the block (No: false, nothing
// changed). A destination outside the grid, or content that would land on the card marker cell
// (255, 255), refuses the move (false). Records undo "перемещение". Notes, marks and groups stay.
bool MoveArea(TVM2Document& document, const TCellRect& area, int level, int dc, int dr);

} // namespace vm
