#pragma once

// Check sums of the frames between the device library and the simulated keyboard controller.
// Check type 0: two bytes, the one's complement of the 16-bit sum of the frame, low byte first.
// Check type 1: one byte that makes the 8-bit sum of the whole frame 0.
// Other check types have no frame format.
#include "core/device/devicelibrary.h"

#include <cstddef>
#include <cstdint>

namespace vm::wire {

// Bytes of check a frame of this type ends with; 0 for an unsupported type.
std::size_t checkLength(std::uint8_t checkType);
// Appends the check; false (frame unchanged) for an unsupported type.
bool appendCheck(DeviceBytes& frame, std::uint8_t checkType);
// True when the frame is long enough and its trailing check matches.
bool checkIntact(const DeviceBytes& frame, std::uint8_t checkType);

// The information answer ends with its own check byte: all eight bytes add up to kInfoCheckTotal.
inline constexpr std::uint8_t kInfoCheckTotal = 0x5A;
std::uint8_t infoCheckByte(const DeviceBytes& firstSeven);
bool infoCheckIntact(const DeviceBytes& answer);

} // namespace vm::wire
