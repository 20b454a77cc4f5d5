#pragma once

// Readable text of a code sequence (set 2 bytes with pause items): the names of its key presses,
// with the case of letters following the Shift and Caps Lock codes met on the way.
#include "core/editor/keynametable.h"
#include "core/text/cp1251.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace vm {

struct KeyPress {
    std::size_t Offset = 0; // of the code byte itself, after its prefixes
    std::uint8_t Code = 0;
    bool Extended = false;
    Cp1251String Name;      // as KeyCodeName gives it in the state at that press; may be empty
};

// Walks a sequence and reports every key press in order. Codes without an E0 prefix are named in
// `plainVariant`, E0 codes in the extended variant. Pause items (FF p) and the Pause key's fixed
// sequence (E1 + 7 bytes) are stepped over; fake shifts (E0 12, E0 59) and the byte 0 are ignored.
void WalkKeyPresses(std::string_view codes, NameVariant plainVariant,
                    const std::function<void(const KeyPress&)>& onPress);

// Names of all pressed keys, joined without separators; language 0 English, 1 Russian, 2 Ukrainian.
Cp1251String CodesToText(std::string_view codes, int language);

// CodesToText cut to its first `maxLength` characters.
Cp1251String CodesToTextCut(std::string_view codes, std::size_t maxLength, int language);

// As CodesToText, but without `includeNames` only one-character names are kept (so "LShift",
// "Enter", "F1" are left out); cut to `maxLength` characters.
Cp1251String CodesToTextFiltered(std::string_view codes, std::size_t maxLength, int language, bool includeNames);

} // namespace vm
