/*
 * Builds one download packet from the image bytes at `position`. Protected mode copies up to 8
 * bytes bare. Normal mode writes command 0xE4, then the device id when check type is 0, then the
 * little-endian address, and always carries 16 data bytes.
 */
#include "core/device/blockpacket.h"

#include <algorithm>

namespace vm {

BlockPacket BuildBlockPacket(std::span<const std::uint8_t> image, std::size_t position, std::uint16_t address,
                             std::uint16_t deviceId, int checkType, bool protectedMode)
{
    BlockPacket packet;
    // A position at or past the end leaves 0 bytes, so a normal packet is then its header plus 16
    // zeros.
    const std::size_t left = position < image.size() ? image.size() - position : 0;
    if (protectedMode) {
        packet.Taken = std::min(left, kProtectedBlock);
        packet.Bytes.assign(image.begin() + static_cast<long>(position),
                            image.begin() + static_cast<long>(position + packet.Taken));
        return packet;
    }
    packet.Bytes.push_back(kBlockCommand);
    if (checkType == 0) {
        packet.Bytes.push_back(static_cast<std::uint8_t>(deviceId & 0xFF));
        packet.Bytes.push_back(static_cast<std::uint8_t>(deviceId >> 8));
    }
    packet.Bytes.push_back(static_cast<std::uint8_t>(address & 0xFF));
    packet.Bytes.push_back(static_cast<std::uint8_t>(address >> 8));
    packet.Taken = std::min(left, kNormalBlock);
    packet.Bytes.insert(packet.Bytes.end(), image.begin() + static_cast<long>(position),
                        image.begin() + static_cast<long>(position + packet.Taken));
    // Pads the data to 16 bytes, e.g. with 4 image bytes left, 12 zeros are added.
    packet.Bytes.resize(packet.Bytes.size() + kNormalBlock - packet.Taken, 0);
    return packet;
}

} // namespace vm
