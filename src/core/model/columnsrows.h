#pragma once

#include "core/model/tcellrect.h"

namespace vm {

class TVM2Document;

inline constexpr const char* kInsertColumnsText =
    "При добавлении столбцов значения правых столбцов будут удалены. Продолжить?";
inline constexpr const char* kInsertRowsText =
    "При добавлении строк значения нижних строк будут удалены. Продолжить?";

// Insert as many empty columns (rows) at the level as the rectangle is wide (high), at its left
// (top) edge; the keys from there on shift right (down). Key content pushed past the grid's edge,
// including into the card marker cell (255, 255), is lost, so that is asked first (No: false,
// nothing changed). Notes, marks and groups keep their cells. Records undo; the view hears
// "columns/rows changed".
bool InsertColumns(TVM2Document& document, const TCellRect& area, int level);
bool InsertRows(TVM2Document& document, const TCellRect& area, int level);

// Delete the rectangle's columns (rows) at the level; the keys right of (below) them shift left
// (up) and the grid's last columns (rows) become empty at the level. Records undo; the view hears
// "columns/rows changed".
void DeleteColumns(TVM2Document& document, const TCellRect& area, int level);
void DeleteRows(TVM2Document& document, const TCellRect& area, int level);

} // namespace vm
