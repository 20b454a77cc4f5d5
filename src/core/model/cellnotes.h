#pragma once

#include "core/model/tcellrect.h"
#include "core/text/cp1251.h"

namespace vm {

class TVM2Document;

// Sets the key note of every cell of the rectangle (cut to 150 characters); an empty text removes
// the notes, releasing records that have no bookmark either. Sets Modified, repaints.
void SetKeyNotes(TVM2Document& document, const TCellRect& area, const Cp1251String& text);

// A name (cut to 50 characters) becomes the bookmark of the top-left cell only; a name that another
// cell already carries is refused (false, nothing changed), so bookmarks stay unique. An empty name
// removes the bookmarks of every cell of the rectangle. Sets Modified, repaints.
bool SetMark(TVM2Document& document, const TCellRect& area, const Cp1251String& name);

} // namespace vm
