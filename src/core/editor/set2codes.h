#pragma once

// Scan code set 2 bytes the code walkers treat specially.
#include <cstdint>

namespace vm::set2 {

inline constexpr std::uint8_t kExtendedPrefix = 0xE0;
inline constexpr std::uint8_t kReleasePrefix = 0xF0;
inline constexpr std::uint8_t kPauseKey = 0xE1;
inline constexpr std::uint8_t kLeftShift = 0x12;
inline constexpr std::uint8_t kRightShift = 0x59;
inline constexpr std::uint8_t kCapsLock = 0x58;
inline constexpr std::uint8_t kNumLock = 0x77;
// The bytes of the Pause key's sequence after its first E1.
inline constexpr int kPauseKeyTail = 7;

} // namespace vm::set2
