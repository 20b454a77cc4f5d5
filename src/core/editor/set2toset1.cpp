/*
 * Maps set 2 bytes to set 1 by a linear search of the key table; Set2ToSet1 holds an F0 until the
 * code byte it applies to.
 */
#include "core/editor/set2toset1.h"

#include "core/editor/keynametable.h"
#include "core/editor/set2codes.h"

namespace vm {

std::uint8_t ScanSet2ToSet1(std::uint8_t set2)
{
    for (const KeyNameRow& row : KeyNameTable)
        if (row.Set2 == set2)
            return row.Set1;
    return 0;
}

std::vector<std::uint8_t> Set2ToSet1::Feed(std::uint8_t set2)
{
    if (set2 == set2::kReleasePrefix) {
        mBreak = true;
        return {};
    }
    if (set2 == set2::kExtendedPrefix || set2 == set2::kPauseKey)
        return {set2};
    // The pending break is consumed even for an unknown code, so it cannot carry over to the next
    // key.
    const bool released = mBreak;
    mBreak = false;
    const std::uint8_t set1 = ScanSet2ToSet1(set2);
    if (set1 == 0)
        return {};
    return {static_cast<std::uint8_t>(released ? set1 | 0x80 : set1)};
}

} // namespace vm
