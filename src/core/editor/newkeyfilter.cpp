/*
 * Filters set 1 bytes so that a key's release passes only if its press was seen since Reset. Each
 * E0 is held back until the byte after it decides whether both pass.
 */
#include "core/editor/newkeyfilter.h"

#include <utility>

namespace vm {

namespace {

constexpr std::uint8_t kExtended = 0xE0;
constexpr std::uint8_t kPause = 0xE1;
// Bytes of the Pause sequence after its E1: 1D 45 E1 9D C5.
constexpr int kPauseTail = 5;
constexpr std::uint8_t kBreakBit = 0x80;

} // namespace

void NewKeyFilter::Reset()
{
    mDown.reset();
    mExtended = false;
    mPauseLeft = 0;
}

std::vector<std::uint8_t> NewKeyFilter::Feed(std::uint8_t set1)
{
    if (mPauseLeft > 0) {
        --mPauseLeft;
        return {set1};
    }
    if (set1 == kPause) {
        mPauseLeft = kPauseTail;
        return {set1};
    }
    if (set1 == kExtended) {
        mExtended = true;
        return {};
    }
    const bool extended = std::exchange(mExtended, false);
    // The low seven bits name the key, and E0 keys move up to 0x80 and above. The release E0 C8
    // gives 0x48 | 0x80 = 0xC8, the same bit its press E0 48 set.
    const std::size_t key = (set1 & ~kBreakBit) | (extended ? kBreakBit : 0);
    if ((set1 & kBreakBit) != 0) {
        if (!mDown.test(key))
            return {};
        mDown.reset(key);
    } else {
        mDown.set(key);
    }
    if (extended)
        return {kExtended, set1};
    return {set1};
}

} // namespace vm
