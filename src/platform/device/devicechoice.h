#pragma once

// Which keyboard the program talks to: the maker's device library when one is found and complete,
// otherwise the simulated keyboard.
#include "platform/device/loadeddevicelibrary.h"
#include "platform/device/simulatedkeyboard.h"

#include <QString>

#include <memory>

namespace vm {

struct DeviceChoice {
    std::unique_ptr<LoadedDeviceLibrary> library;      // the maker's library, when used
    std::unique_ptr<SimulatedKeyboard> simulated;      // otherwise the simulated keyboard
    QString problem;   // a library that was found but refused, and why; empty when none was

    DeviceLibrary& device() const;
};

// Looks for the library in the program folder, then on the system's library path. `simulatedStatePath`
// is the simulated keyboard's state file when that is used.
DeviceChoice chooseDevice(const QString& programFolder,
                          const QString& simulatedStatePath = defaultSimulatedKeyboardStatePath());

} // namespace vm
