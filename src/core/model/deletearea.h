#pragma once

#include "core/model/tcellrect.h"

namespace vm {

class TVM2Document;

// Clears the level (4 = whole keys) of every cell of the rectangle. A cell whose key record is gone
// afterwards loses its note and bookmark as well; groups stay. Records undo "удаление" when some
// cell changes, and Undo brings back the notes and bookmarks with the keys. Sets Modified when
// something changed; repaints.
void DeleteArea(TVM2Document& document, const TCellRect& area, int level);

} // namespace vm
