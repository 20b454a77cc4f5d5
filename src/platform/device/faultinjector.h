#pragma once

// Decides, frame by frame, which of the configured faults strike. Repeatable: the same seed and the same
// traffic give the same faults.
#include "core/device/devicelibrary.h"
#include "platform/device/simulatedfaults.h"

#include <cstdint>

namespace vm {

class FaultInjector {
public:
    void setFaults(const SimulatedFaults& faults);
    const SimulatedFaults& faults() const { return mFaults; }

    bool loseNow();
    // Flips one bit of a non-empty frame when a corruption strikes; true when it did.
    bool corruptNow(DeviceBytes& frame);
    bool refuseNow();

private:
    std::uint64_t next();
    bool strikes(double share);

    SimulatedFaults mFaults;
    std::uint64_t mState = 0;
};

} // namespace vm
