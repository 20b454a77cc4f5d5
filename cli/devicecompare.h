#pragma once

#include "deviceoptions.h"

#include "platform/device/simulatedfaults.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vm::cli {

inline constexpr const char* kDeviceCompareUsage = "device compare LAYOUT [--rect L,T,R,B] [--password TEXT]";

// vormatic-cli device compare: reads the keyboard and prints one line per key and level, or card track,
// where it differs from what the layout would put into it; exit 0 when the same, 1 when different.
int runDeviceCompare(std::vector<std::string>& args, const DeviceOptions& options,
                     const std::optional<SimulatedFaults>& faults, std::ostream& out, std::ostream& err);

} // namespace vm::cli
