#pragma once

#include "core/model/tcellrect.h"
#include "core/model/tmacrobutton.h"

#include <cstdint>

namespace vm {

class TVM2Document;

// The fields ChangeData copies: one flag per field and level, and one for the key function.
using ChangeMask = std::uint32_t;
inline constexpr ChangeMask PressFlag(int level) { return ChangeMask{1} << level; }
inline constexpr ChangeMask ReleaseFlag(int level) { return ChangeMask{1} << (level + 4); }
inline constexpr ChangeMask RepeatFlag(int level) { return ChangeMask{1} << (level + 8); }
inline constexpr ChangeMask ClickFlag(int level) { return ChangeMask{1} << (level + 12); }
inline constexpr ChangeMask NoteFlag(int level) { return ChangeMask{1} << (level + 16); }
inline constexpr ChangeMask kFunctionFlag = ChangeMask{1} << 20;

// Writes the fields named by the mask from `source` into every cell of the rectangle, creating
// macro keys where there are none; keys left empty are released. Records undo "изменение данных",
// sets Modified, repaints. A code string longer than a file can store is refused (false, nothing
// changed).
bool ChangeData(TVM2Document& document, const TCellRect& area, const TMacroButton& source, ChangeMask mask);

// Special paste: store one field into the level (4 = all four levels) of every cell of the
// rectangle. Records created here and records that keep content become macro keys; keys left empty
// are released. No undo. Set Modified, repaint.
// `which` is 0 for the press codes, 1 for the release codes; codes longer than a file can store are
// refused (false, nothing changed).
bool SetCodes(TVM2Document& document, const TCellRect& area, int level, int which, const CodeString& codes);
void SetRepeat(TVM2Document& document, const TCellRect& area, int level, std::uint8_t value);
// The note is cut to its first 50 characters.
void SetLevelNotes(TVM2Document& document, const TCellRect& area, int level, const Cp1251String& text);

} // namespace vm
