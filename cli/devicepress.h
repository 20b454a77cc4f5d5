#pragma once

#include "deviceoptions.h"

#include "platform/device/simulatedfaults.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vm::cli {

inline constexpr const char* kDevicePressUsage = "device press EVENT... (X,Y +X,Y -X,Y wait:MS swipe:T1|T2|T3|T4)";

// vormatic-cli device press: key presses and card swipes on the simulated keyboard, run by its program
// over its memory; one line per event that made it send or switch.
int runDevicePress(std::vector<std::string>& args, const DeviceOptions& options,
                   const std::optional<SimulatedFaults>& faults, std::ostream& out, std::ostream& err);

} // namespace vm::cli
