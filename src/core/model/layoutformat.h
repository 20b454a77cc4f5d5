#pragma once

#include "core/text/cp1251.h"

#include <array>
#include <cstdint>

namespace vm {

// Bytes of the layout file (".vmd", version 2.0).
namespace layout {

inline constexpr std::uint8_t kNoPasswordMark = 0xFF;     // byte 0 of a file without password
inline constexpr std::uint8_t kVersion = 0x52;            // byte 1: major in the low nibble, minor in the high
inline constexpr int kFirstCurrentVersion = 20;           // major * 10 + minor below this: the older format
inline constexpr std::uint8_t kProtectedMarkMin = 15;     // byte 0 of a protected file: random 15..254
inline constexpr std::uint8_t kProtectedMarkMax = 254;

inline constexpr std::uint8_t kTagKeyEnd = 0x01;
inline constexpr std::uint8_t kTagNoteEnd = 0x02;
inline constexpr std::uint8_t kTagProperties1 = 0x21;     // CardTracks * 4 + MaxLevel
inline constexpr std::uint8_t kTagProperties2 = 0x22;     // Language + 0x80 for LockCorrection
inline constexpr std::uint8_t kTagCodeInterval = 0x23;
inline constexpr std::uint8_t kTagLevel = 0x24;
inline constexpr std::uint8_t kTagRepeat = 0x25;
inline constexpr std::uint8_t kTagClick = 0x26;
inline constexpr std::uint8_t kTagFunc = 0x27;
inline constexpr std::uint8_t kTagBuffered = 0x28;
inline constexpr std::uint8_t kTagKeyStart = 0x40;
inline constexpr std::uint8_t kTagKeyCopy = 0x41;
inline constexpr std::uint8_t kTagNoteStart = 0x42;
inline constexpr std::uint8_t kTagNoteCopy = 0x43;
inline constexpr std::uint8_t kTagPress = 0x90;
inline constexpr std::uint8_t kTagRelease = 0x91;
inline constexpr std::uint8_t kTagLevelNote = 0x92;
inline constexpr std::uint8_t kTagKeyNote = 0x93;
inline constexpr std::uint8_t kTagMark = 0x94;
inline constexpr std::uint8_t kTagPassword = 0x95;
inline constexpr std::uint8_t kTagGroup = 0x96;

inline constexpr std::uint8_t kMaxCodeInterval = 15;
inline constexpr std::uint8_t kMaxFunc = 11;
inline constexpr std::uint8_t kMaxLevel = 3;

// How many data bytes follow a tag; -1 for a length byte followed by that many bytes.
inline constexpr int DataLengthOfTag(std::uint8_t tag)
{
    if (tag < 0x20)
        return 0;
    if (tag < 0x40)
        return 1;
    if (tag < 0x90)
        return 2;
    return -1;
}

// The fixed table that hides the password's characters in the header.
inline constexpr std::array<std::uint8_t, 20> kPasswordKey = {
    0x5A, 0x17, 0xC3, 0x8E, 0x21, 0x6B, 0xF4, 0x39, 0x92, 0x0D,
    0xB7, 0x44, 0xE8, 0x73, 0x1F, 0xA6, 0x58, 0xCD, 0x02, 0x9B,
};

// Character i (0-based) of a password of `length` characters as stored, and back (the same XOR).
inline constexpr std::uint8_t HidePasswordChar(std::uint8_t c, std::size_t i, std::size_t length)
{
    return static_cast<std::uint8_t>(c ^ kPasswordKey[i] ^ static_cast<std::uint8_t>(length));
}

} // namespace layout

} // namespace vm
