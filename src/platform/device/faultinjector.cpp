#include "platform/device/faultinjector.h"

namespace vm {

void FaultInjector::setFaults(const SimulatedFaults& faults)
{
    mFaults = faults;
    mState = faults.Seed;
}

// splitmix64: small, fast and the same on every compiler, so a seed means the same faults everywhere.
std::uint64_t FaultInjector::next()
{
    std::uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool FaultInjector::strikes(double share)
{
    if (share <= 0.0)
        return false;
    if (share >= 1.0)
        return true;
    // 53 random bits as a fraction in [0, 1).
    const double roll = static_cast<double>(next() >> 11) / 9007199254740992.0;
    return roll < share;
}

bool FaultInjector::loseNow()
{
    return strikes(mFaults.Loss);
}

bool FaultInjector::corruptNow(DeviceBytes& frame)
{
    if (frame.empty() || !strikes(mFaults.Corrupt))
        return false;
    const std::uint64_t bit = next() % (frame.size() * 8);
    frame[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
    return true;
}

bool FaultInjector::refuseNow()
{
    return strikes(mFaults.Refuse);
}

} // namespace vm
