#pragma once

// The 14-byte record the keyboard keeps beside its memory image: how much of the image is stored and the
// layout settings and versions written with it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace vm {

struct DeviceDataInfo {
    static constexpr std::size_t kSize = 14;

    std::uint16_t DataSize = 0;       // bytes of image stored, CRC included; 0 = memory empty
    std::uint8_t Reserved = 0;
    std::uint8_t Language = 0;        // 0 English, 1 Russian, 2 Ukrainian
    std::uint8_t LockCorrection = 0;
    std::uint8_t CodeInterval = 0;    // steps of 1.6 ms
    std::uint8_t ProgrammerMinor = 0;
    std::uint8_t ProgrammerMajor = 0;
    std::uint8_t ControllerMinor = 0;
    std::uint8_t ControllerMajor = 0;
    std::uint8_t Buffered = 0;
    std::uint8_t ProgrammerKind = 0;  // 0 this program, 1 and 2 older programmers
    std::array<std::uint8_t, 2> Further{};

    std::array<std::uint8_t, kSize> toBytes() const;
    // Nothing unless exactly kSize bytes are given.
    static std::optional<DeviceDataInfo> fromBytes(std::span<const std::uint8_t> bytes);

    bool operator==(const DeviceDataInfo&) const = default;
};

} // namespace vm
