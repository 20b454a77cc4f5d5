/*
 * Checks Set2ToSet1, which turns a set 2 scan code stream into the set 1 bytes one input byte at a
 * time. Feed returns zero or more bytes per call, so the loop gathers them in order.
 */
#include "core/editor/set2toset1.h"

#include <gtest/gtest.h>

using namespace vm;

TEST(Set2ToSet1, TurnsWhatTheKeyboardSendsIntoWhatThePcReads)
{
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Set2;
        std::vector<std::uint8_t> Set1;
    };
    const Case cases[] = {
        {"make and break", {0x1C, 0xF0, 0x1C}, {0x1E, 0x9E}},
        {"shifted letter", {0x12, 0x1C, 0xF0, 0x1C, 0xF0, 0x12}, {0x2A, 0x1E, 0x9E, 0xAA}},
        {"extended key", {0xE0, 0x75, 0xE0, 0xF0, 0x75}, {0xE0, 0x48, 0xE0, 0xC8}},
        {"F7 above 0x7F", {0x83, 0xF0, 0x83}, {0x41, 0xC1}},
        {"Pause key", {0xE1, 0x14, 0x77, 0xE1, 0xF0, 0x14, 0xF0, 0x77}, {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}},
        {"unknown code dropped, break not carried over", {0xF0, 0x02, 0x1C}, {0x1E}},
    };
    for (const Case& c : cases) {
        // A new translator for each case, so a pending F0 or E0 cannot carry into the next case.
        Set2ToSet1 translation;
        std::vector<std::uint8_t> out;
        for (std::uint8_t b : c.Set2)
            for (std::uint8_t s : translation.Feed(b))
                out.push_back(s);
        EXPECT_EQ(out, c.Set1) << c.Name;
    }
}
