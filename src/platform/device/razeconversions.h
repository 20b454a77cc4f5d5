#pragma once

// Between the device library's C records (razeabi.h) and the program's own types.
#include "core/device/devicedatainfo.h"
#include "core/device/devicelibrary.h"
#include "core/device/tkeyboardconfiguration.h"
#include "platform/device/razeabi.h"

#include <array>

namespace vm {

using RazeString = std::array<std::uint8_t, RAZE_STRING_SIZE>;

// The bytes as a length-prefixed string; more than 255 bytes are cut at 255.
RazeString toRazeString(const DeviceBytes& bytes);
// The bytes of a length-prefixed string.
DeviceBytes fromRazeString(const std::uint8_t* string);

std::array<std::uint8_t, RAZE_DATA_INFO_SIZE> toRazeDataInfo(const DeviceDataInfo& info);
DeviceDataInfo fromRazeDataInfo(const std::uint8_t* bytes);

RazeKeyboardConfiguration toRazeConfiguration(const TKeyboardConfiguration& configuration);
TKeyboardConfiguration fromRazeConfiguration(const RazeKeyboardConfiguration& configuration);

} // namespace vm
