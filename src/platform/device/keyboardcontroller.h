#pragma once

// The emulated controller of a simulated keyboard: it takes the frames the device library sends over the
// line, checks them, acts on its state and answers. Frame formats in docs/simulated-keyboard.md.
#include "core/device/devicelibrary.h"

#include <cstdint>
#include <optional>

namespace vm {

class FaultInjector;
struct SimulatedKeyboardState;

namespace frame {
inline constexpr std::uint8_t kAck = 0xFA;
inline constexpr std::uint8_t kResend = 0xFE;
inline constexpr std::uint8_t kSelfTestPassed = 0xAA;
inline constexpr std::uint8_t kData = 0xE4;
inline constexpr std::uint8_t kTetraData = 0xE5;
inline constexpr std::uint8_t kReadSize = 0xD1;
inline constexpr std::uint8_t kWriteSize = 0xD2;
inline constexpr std::uint8_t kWriteTetraSize = 0xD3;
inline constexpr std::uint8_t kReadData = 0xD5;
inline constexpr std::uint8_t kClear = 0xD7;
inline constexpr std::uint8_t kReset = 0xFF;
// Acknowledgements travel as the byte and its complement, so that no single damaged bit turns a refusal
// into an acceptance.
inline DeviceBytes answer(std::uint8_t code)
{
    return {code, static_cast<std::uint8_t>(~code)};
}
// The writer versions the controller takes data-size records and clear orders from.
inline constexpr std::uint8_t kAcceptedWriterMajor = 2;
} // namespace frame

class KeyboardController {
public:
    explicit KeyboardController(FaultInjector& faults) : mFaults(faults) {}

    // One framed exchange; nothing when the controller keeps silent. `changed` is set when the state was
    // changed.
    std::optional<DeviceBytes> handleFrame(SimulatedKeyboardState& state, const DeviceBytes& frame, bool& changed);
    // A single command byte (0xF5, 0xED and its light mask, 0xFF); its answer byte.
    std::uint8_t commandByte(SimulatedKeyboardState& state, std::uint8_t byte, bool& changed);
    // A new connection starts with a keyboard that scans and awaits no light mask.
    void reset();

    bool scanning() const { return mScanning; }
    static DeviceBytes informationAnswer(const SimulatedKeyboardState& state);

private:
    std::optional<DeviceBytes> handleChecked(SimulatedKeyboardState& state, const DeviceBytes& frame, bool& changed);
    bool storeData(SimulatedKeyboardState& state, std::uint16_t address, const std::uint8_t* data, std::size_t count);

    FaultInjector& mFaults;
    bool mScanning = true;
    bool mAwaitingLights = false;
};

} // namespace vm
