#pragma once

#include "core/text/cp1251.h"

#include <array>
#include <cstdint>
#include <string>

namespace vm {

// A code string: PS/2 scan code set 2 bytes with two-byte pause items 0xFF p. Stored with a
// one-byte length in the layout file, so it never exceeds kMaxCodeLength bytes.
using CodeString = std::string;

inline constexpr std::size_t kMaxCodeLength = 255;
inline constexpr std::size_t kMaxLevelNoteLength = 50;

// Byte that starts a two-byte pause item; the byte after it is 0x50 + tenths of a second (1..15).
inline constexpr std::uint8_t kPauseItem = 0xFF;
inline constexpr std::uint8_t kPauseBase = 0x50;

// One programming level of one key.
struct TMacros {
    std::array<CodeString, 2> Codes;   // [0] press, [1] release
    std::uint8_t Repeat = 0;           // autorepeat of the press codes, 0 or 1
    std::uint8_t Click = 0;            // click in tenths of a second; flags in the card record
    Cp1251String Note;                 // at most kMaxLevelNoteLength characters

    bool operator==(const TMacros&) const = default;
};

} // namespace vm
