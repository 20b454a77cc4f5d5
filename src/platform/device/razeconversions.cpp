/*
 * Converts between the program's types and the packed C forms of razeabi.h: length-prefixed byte
 * strings, the 14-byte data record, and the keyboard configuration record. The configuration's
 * model field is itself a length-prefixed string, so the string conversions serve both directions
 * of the configuration.
 */
#include "platform/device/razeconversions.h"

#include <algorithm>
#include <cstring>

namespace vm {

RazeString toRazeString(const DeviceBytes& bytes)
{
    RazeString string{};
    // For example, 300 bytes give a length byte of 255, and only the first 255 bytes are copied.
    // Bytes after the string stay zero.
    const std::size_t length = std::min(bytes.size(), kDeviceStringMax);
    string[0] = static_cast<std::uint8_t>(length);
    std::copy_n(bytes.begin(), length, string.begin() + 1);
    return string;
}

DeviceBytes fromRazeString(const std::uint8_t* string)
{
    // A single length byte allows at most 255 bytes after it, so reading never leaves a
    // RAZE_STRING_SIZE buffer.
    return DeviceBytes(string + 1, string + 1 + string[0]);
}

std::array<std::uint8_t, RAZE_DATA_INFO_SIZE> toRazeDataInfo(const DeviceDataInfo& info)
{
    // Fails the build if the ABI size and the record's own size ever differ.
    static_assert(RAZE_DATA_INFO_SIZE == DeviceDataInfo::kSize);
    return info.toBytes();
}

DeviceDataInfo fromRazeDataInfo(const std::uint8_t* bytes)
{
    return *DeviceDataInfo::fromBytes(std::span<const std::uint8_t>(bytes, RAZE_DATA_INFO_SIZE));
}

RazeKeyboardConfiguration toRazeConfiguration(const TKeyboardConfiguration& c)
{
    RazeKeyboardConfiguration r{};
    const RazeString model = toRazeString(DeviceBytes(c.DeviceModel.begin(), c.DeviceModel.end()));
    // Copies all RAZE_STRING_SIZE bytes, including the length byte and the zero padding.
    std::memcpy(r.DeviceModel, model.data(), model.size());
    r.DeviceId = c.DeviceId;
    r.CardReader = c.CardReader;
    r.Unused1 = c.Unused1;
    r.SmartCardReader = c.SmartCardReader;
    r.ExternalKeyboard = c.ExternalKeyboard;
    r.Unused2[0] = c.Unused2[0];
    r.Unused2[1] = c.Unused2[1];
    return r;
}

TKeyboardConfiguration fromRazeConfiguration(const RazeKeyboardConfiguration& r)
{
    TKeyboardConfiguration c;
    const DeviceBytes model = fromRazeString(r.DeviceModel);
    c.DeviceModel.assign(model.begin(), model.end());
    c.DeviceId = r.DeviceId;
    c.CardReader = r.CardReader;
    c.Unused1 = r.Unused1;
    c.SmartCardReader = r.SmartCardReader;
    c.ExternalKeyboard = r.ExternalKeyboard;
    c.Unused2 = {r.Unused2[0], r.Unused2[1]};
    return c;
}

} // namespace vm
