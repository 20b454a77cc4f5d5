/*
 * Defines the layoutedits functions declared in the header; as written, each body ignores its
 * arguments and leaves the document as it was, and MoveArea returns false.
 */
#include "ui/editor/layoutedits.h"

#include "core/model/tvm2document.h"

namespace vm::layoutedits {

void CopyArea(TVM2Document&, const TGridRect&, int) {}
void DeleteArea(TVM2Document&, const TGridRect&, int) {}
void PasteArea(TVM2Document&, const TGridRect&, int) {}
bool MoveArea(TVM2Document&, const TGridRect&, int, int, int) { return false; }
void InsertColumns(TVM2Document&, const TGridRect&, int) {}
void DeleteColumns(TVM2Document&, const TGridRect&, int) {}
void InsertRows(TVM2Document&, const TGridRect&, int) {}
void DeleteRows(TVM2Document&, const TGridRect&, int) {}
void SetKeyNotes(TVM2Document&, const TGridRect&, const Cp1251String&) {}
void SetMark(TVM2Document&, const TGridRect&, const Cp1251String&) {}

} // namespace vm::layoutedits
