#pragma once

#include "core/text/cp1251.h"
#include "ui/editor/tvm2grid.h"

namespace vm {

class TVM2Document;

// The document's edit operations as the grid and the layout window call them: on a rectangle of
// cells and a level (4 = whole keys). The document asks its own questions, records undo and
// notifies its view.
namespace layoutedits {

void CopyArea(TVM2Document& document, const TGridRect& area, int level);
void DeleteArea(TVM2Document& document, const TGridRect& area, int level);
void PasteArea(TVM2Document& document, const TGridRect& area, int level);
bool MoveArea(TVM2Document& document, const TGridRect& area, int level, int dc, int dr);
void InsertColumns(TVM2Document& document, const TGridRect& area, int level);
void DeleteColumns(TVM2Document& document, const TGridRect& area, int level);
void InsertRows(TVM2Document& document, const TGridRect& area, int level);
void DeleteRows(TVM2Document& document, const TGridRect& area, int level);
void SetKeyNotes(TVM2Document& document, const TGridRect& area, const Cp1251String& text);
void SetMark(TVM2Document& document, const TGridRect& area, const Cp1251String& name);

} // namespace layoutedits

} // namespace vm
