#pragma once

// What detection learns about the connected keyboard (filled by RAZE_ConvertConfiguration).
#include <array>
#include <cstdint>
#include <string>

namespace vm {

struct TKeyboardConfiguration {
    std::string DeviceModel;          // model identifier in decimal: the key of every model-library call
    std::uint16_t DeviceId = 0;       // device number, sent with every block
    std::uint8_t CardReader = 0;      // non-zero: magnetic card reader fitted
    std::uint8_t Unused1 = 0;         // not read by this program
    std::uint8_t SmartCardReader = 0;
    std::uint8_t ExternalKeyboard = 0;
    std::array<std::uint8_t, 2> Unused2{};

    bool operator==(const TKeyboardConfiguration&) const = default;
};

} // namespace vm
