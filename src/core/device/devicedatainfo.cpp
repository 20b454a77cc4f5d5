/*
 * Converts the keyboard's data record between its 14 wire bytes and the struct, with fromBytes the
 * mirror of toBytes. DataSize is little-endian in bytes 0 and 1, and every other field takes one
 * byte in declaration order.
 */
#include "core/device/devicedatainfo.h"

namespace vm {

std::array<std::uint8_t, DeviceDataInfo::kSize> DeviceDataInfo::toBytes() const
{
    return {static_cast<std::uint8_t>(DataSize & 0xFF),
            static_cast<std::uint8_t>(DataSize >> 8),
            Reserved,
            Language,
            LockCorrection,
            CodeInterval,
            ProgrammerMinor,
            ProgrammerMajor,
            ControllerMinor,
            ControllerMajor,
            Buffered,
            ProgrammerKind,
            Further[0],
            Further[1]};
}

std::optional<DeviceDataInfo> DeviceDataInfo::fromBytes(std::span<const std::uint8_t> bytes)
{
    // A wrong length fills nothing, rather than part of the record.
    if (bytes.size() != kSize)
        return std::nullopt;
    DeviceDataInfo info;
    // E.g. bytes 0x34, 0x12 give DataSize 0x1234.
    info.DataSize = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    info.Reserved = bytes[2];
    info.Language = bytes[3];
    info.LockCorrection = bytes[4];
    info.CodeInterval = bytes[5];
    info.ProgrammerMinor = bytes[6];
    info.ProgrammerMajor = bytes[7];
    info.ControllerMinor = bytes[8];
    info.ControllerMajor = bytes[9];
    info.Buffered = bytes[10];
    info.ProgrammerKind = bytes[11];
    info.Further = {bytes[12], bytes[13]};
    return info;
}

} // namespace vm
