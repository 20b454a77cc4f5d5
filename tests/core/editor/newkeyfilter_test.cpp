/*
 * Tests NewKeyFilter, which passes set 1 scan codes through one at a time but drops the release of
 * any key not pressed since the filter was made or last Reset, along with that release's E0
 * prefix. Left and right keys count apart, each press answers one release, and the Pause sequence
 * passes unchanged.
 */
#include "core/editor/newkeyfilter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Feed may return nothing for a byte, as when an E0 is held back until the next byte shows whether
// it belongs to a dropped release.
Bytes feedAll(vm::NewKeyFilter& filter, const Bytes& in)
{
    Bytes out;
    for (std::uint8_t b : in)
        for (std::uint8_t passed : filter.Feed(b))
            out.push_back(passed);
    return out;
}

} // namespace

TEST(NewKeyFilter, OnlyKeysPressedSinceListeningBeganAreReleased)
{
    struct Case {
        const char* name;
        Bytes in;
        Bytes out;
    };
    const Case cases[] = {
        {"a press and its release", {0x1E, 0x9E}, {0x1E, 0x9E}},
        {"Enter held before: its release is dropped", {0x9C, 0x1E, 0x9E}, {0x1E, 0x9E}},
        {"right Ctrl held before, with its E0", {0xE0, 0x9D, 0x1E}, {0x1E}},
        {"an extended key pressed and released", {0xE0, 0x4B, 0xE0, 0xCB}, {0xE0, 0x4B, 0xE0, 0xCB}},
        {"left and right Ctrl are different keys", {0x1D, 0xE0, 0x9D, 0x9D}, {0x1D, 0x9D}},
        {"a held key repeats its press", {0x1E, 0x1E, 0x1E, 0x9E}, {0x1E, 0x1E, 0x1E, 0x9E}},
        {"a second release has no press left", {0x1E, 0x9E, 0x9E}, {0x1E, 0x9E}},
        {"Pause passes whole", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}},
    };
    for (const Case& c : cases) {
        // A new filter is made for each case, so presses from one case cannot match releases in
        // the next.
        vm::NewKeyFilter filter;
        EXPECT_EQ(feedAll(filter, c.in), c.out) << c.name;
    }

    vm::NewKeyFilter filter;
    EXPECT_EQ(feedAll(filter, {0x1E}), Bytes{0x1E});
    // Reset forgets the press of 0x1E, so its later release is dropped.
    filter.Reset();
    EXPECT_EQ(feedAll(filter, {0x9E}), Bytes{}) << "pressed before the new start";
}
