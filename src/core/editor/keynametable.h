#pragma once

// The keys the program knows: scan code set 1 and set 2 of each and its names, shared by every
// control that shows or captures key codes so that none keeps a table of its own.
#include "core/editor/keystate.h"
#include "core/text/cp1251.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vm {

// Which of a key's four names is meant: the E0-extended key with that code, or the key's face in
// one of the layout languages.
enum NameVariant : int {
    NameExtended = 0,
    NameLatin = 1,
    NameRussian = 2,
    NameUkrainian = 3,
};

struct KeyNameRow {
    std::uint8_t Set1;
    std::uint8_t Set2;
    std::array<const char*, 4> Names; // CP1251 text, indexed by NameVariant
};

inline constexpr std::size_t kKeyNameRowCount = 90;

// The rows in their fixed order; set 1 codes are unique and so are set 2 codes.
extern const std::array<KeyNameRow, kKeyNameRowCount> KeyNameTable;

// Set 2 code of a set 1 make code; 0 for a code the table does not know.
std::uint8_t ScanSet1ToSet2(std::uint8_t set1);

// Name of a set 2 code in the given variant; empty for an unknown code. A one-letter name is
// upper-cased when exactly one of Caps Lock and a held Shift is in effect.
Cp1251String KeyCodeName(std::uint8_t set2, NameVariant variant, const KeyState& state);

// Letters whose case follows Shift and Caps Lock: a-z, а-я, і, ё, є, ї.
bool IsInLetterSet(unsigned char c);

// Upper case of a key letter; any other character comes back unchanged.
unsigned char UpcaseKeyChar(unsigned char c);

// The variant that names codes without an E0 prefix in a layout language (0 English,
// 1 Russian, 2 Ukrainian); an unknown language falls back to the Latin names.
NameVariant LanguageVariant(int language);

} // namespace vm
