#pragma once

// Everything a simulated keyboard keeps between runs, and its state file (format in
// docs/simulated-keyboard.md).
#include "core/device/devicedatainfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QString;

namespace vm {

class KbDesc;

struct SimulatedKeyboardState {
    // Memory sizes a keyboard may have: room for an image beside the 32 bytes that stay outside it.
    static constexpr std::uint32_t kMinMemorySize = 64;
    static constexpr std::uint32_t kMaxMemorySize = 65535;
    // Erased memory reads as this byte.
    static constexpr std::uint8_t kErased = 0xFF;

    std::uint16_t Model = 0;
    std::uint16_t DeviceId = 0;
    std::uint8_t ControllerMajor = 1;
    std::uint8_t ControllerMinor = 0;
    bool CardReader = false;
    bool SmartCardReader = false;
    bool ExternalKeyboard = false;
    std::uint8_t CheckType = 0;
    std::uint8_t Interval = 1;         // delay between scan codes the controller uses, 1..15
    std::uint32_t CardUseCount = 0;
    std::uint8_t LockState = 0;        // as RAZE_GetKeyboardState reports it
    std::uint8_t Lights = 0;           // last light mask set
    DeviceDataInfo Info;
    std::vector<std::uint8_t> Memory;  // its size is the keyboard's memory size
    std::string Faults;                // fault list in effect when no other is given

    // A keyboard fresh from the factory: erased memory, an empty data record carrying the controller version.
    static SimulatedKeyboardState fresh(std::uint16_t model, std::uint16_t deviceId, std::uint16_t memorySize,
                                        std::uint8_t checkType, std::uint8_t controllerMajor,
                                        std::uint8_t controllerMinor);

    // A fresh keyboard of a model the model library describes: its memory size and check type; nothing
    // when the library does not know the model or its identifier is not a number up to 65535.
    static std::optional<SimulatedKeyboardState> forModel(const KbDesc& models, std::string_view model,
                                                          std::uint16_t deviceId, std::uint8_t controllerMajor,
                                                          std::uint8_t controllerMinor);

    bool operator==(const SimulatedKeyboardState&) const = default;
};

struct SimulatedKeyboardStateRead {
    std::optional<SimulatedKeyboardState> state;   // nothing when the file is missing or broken
    bool missing = false;                           // no file at all: no keyboard connected
    std::string error;                              // why a file that exists could not be used
};

SimulatedKeyboardStateRead readSimulatedKeyboardState(const QString& path);
// Replaces the file only when the whole state was written; an error text otherwise.
std::string writeSimulatedKeyboardState(const QString& path, const SimulatedKeyboardState& state);

// The state file the program uses unless told otherwise: in the user's data folder.
QString defaultSimulatedKeyboardStatePath();

} // namespace vm
