#pragma once

// The packets a download sends the image in.
#include "core/device/devicelibrary.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vm {

// Image bytes per block: 16 in normal mode, 8 in protected mode.
inline constexpr std::size_t kNormalBlock = 16;
inline constexpr std::size_t kProtectedBlock = 8;
inline constexpr std::uint8_t kBlockCommand = 0xE4;

struct BlockPacket {
    DeviceBytes Bytes;
    std::size_t Taken = 0;   // image bytes the packet carries
};

// The packet for the image bytes from `position` on, whose block address is `address`.
// Normal mode, check type 0: E4, DeviceId, address, 16 bytes; check type 1: E4, address, 16 bytes; the last
// packet keeps its length, padded with 0. Protected mode: the next 1 to 8 image bytes alone.
BlockPacket BuildBlockPacket(std::span<const std::uint8_t> image, std::size_t position, std::uint16_t address,
                             std::uint16_t deviceId, int checkType, bool protectedMode);

} // namespace vm
