#pragma once

#include "core/model/tcellclipboard.h"
#include "core/model/tcellrect.h"

namespace vm {

class TVM2Document;

inline constexpr const char* kCopyEmptyText = "Копируемый фрагмент пуст.";
inline constexpr const char* kPasteLargerText =
    "Прямоугольник данных в буфере обмена превосходит выделенный. Вставить ячейки буфера в выделенный "
    "прямоугольник?\r[Да] - вставить ячейки буфера в выделенный прямоугольник;\r[Нет] - вставить все ячейки "
    "буфера;\r[Отмена] - отменить вставку;";

// Copies the level (4 = whole keys) of the rectangle's keys into the clipboard; level switches go
// whole. A rectangle without content at the level is refused with a warning and leaves the
// clipboard as it was (false). The document does not change.
bool CopyArea(const TVM2Document& document, const TCellRect& area, int level,
              TCellClipboard& clipboard = CellClipboard());

// Pastes the clipboard at the rectangle's top-left corner at the level; a 1 x 1 clipboard fills
// the whole rectangle (with full copies when whole keys were copied, else only at the level). A block larger than the selection asks whether to cut it
// to the selection (Cancel pastes nothing). Content that would fall past the grid's edge is cut
// off. Records undo "вставку"; false when nothing was pasted.
bool PasteArea(TVM2Document& document, const TCellRect& area, int level,
               const TCellClipboard& clipboard = CellClipboard());

} // namespace vm
