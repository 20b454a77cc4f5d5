/*
 * Tests the pause items inside a key's code string. PausesOf reads the pause before and after a
 * chosen press, and PressCount counts the presses. SetPauses inserts, overwrites or removes pause
 * items, and it reports a refusal when the string would grow too long. Each case is written as
 * hex, turned into bytes by hexBytes and compared, so the reader and the writer are checked on the
 * same byte shapes.
 */
#include "core/editor/pauseitems.h"

#include "hexbytes.h"

#include <gtest/gtest.h>

using namespace vm;

// In these cases a pause item is FF followed by 5n, where n is the pause. FF 55 before press 1
// reads as Before 5, and FF 5F after the make code of press 0 reads as After 15. E0 codes and fake
// shifts belong to the press they surround, and a press index past the end gives zeros.
TEST(PauseItems, ReadsThePausesAroundEachPress)
{
    struct Case { const char* Codes; std::size_t Press; int Before; int After; };
    const Case cases[] = {
        {"1C F0 1C 32 F0 32", 1, 0, 0},
        {"1C F0 1C FF 55 32 F0 32", 1, 5, 0},
        {"1C FF 5F F0 1C", 0, 0, 15},
        {"FF 51 E0 12 E0 6B FF 53 E0 F0 6B E0 F0 12", 0, 1, 3}, // grey key with its fake shift
        {"FF 52 E0 11 F0 11", 0, 2, 0},
        {"12 FF 54 1C F0 1C F0 12", 1, 4, 0},                   // a shift press is a listed key too
        {"1C F0 1C", 3, 0, 0},                                   // no such press
    };
    for (const Case& c : cases) {
        const PressPauses p = PausesOf(hexBytes(c.Codes), c.Press);
        EXPECT_EQ(p.Before, c.Before) << c.Codes;
        EXPECT_EQ(p.After, c.After) << c.Codes;
    }
    // The shift and the letter inside it count as two presses; the trailing E1 Pause sequence adds
    // none.
    EXPECT_EQ(PressCount(hexBytes("12 FF 54 1C F0 1C F0 12 E1 14 77 E1 F0 14 F0 77")), 2u);
}

// A pause of 0 removes its item, and a nonzero pause inserts FF 5n or rewrites the existing item
// in place. A press index past the string leaves the bytes unchanged and is not refused.
TEST(PauseItems, SettingPausesInsertsOverwritesAndRemovesItems)
{
    struct Case { const char* Codes; std::size_t Press; int Before; int After; const char* Result; };
    const Case cases[] = {
        {"1C F0 1C 32 F0 32", 1, 5, 0, "1C F0 1C FF 55 32 F0 32"},
        {"1C F0 1C FF 55 32 F0 32", 1, 0, 0, "1C F0 1C 32 F0 32"},
        {"1C F0 1C FF 55 32 F0 32", 1, 7, 2, "1C F0 1C FF 57 32 FF 52 F0 32"},
        {"1C FF 5F F0 1C", 0, 0, 0, "1C F0 1C"},
        {"E0 12 E0 6B E0 F0 6B E0 F0 12", 0, 1, 1, "FF 51 E0 12 E0 6B FF 51 E0 F0 6B E0 F0 12"},
        {"12 1C F0 1C F0 12", 1, 3, 0, "12 FF 53 1C F0 1C F0 12"},
        {"12 1C F0 1C F0 12", 0, 3, 0, "FF 53 12 1C F0 1C F0 12"},
        {"1C F0 1C", 2, 5, 5, "1C F0 1C"},
    };
    for (const Case& c : cases) {
        const PauseChange change = SetPauses(hexBytes(c.Codes), c.Press, {c.Before, c.After});
        EXPECT_EQ(change.Refused, PauseRefusal::None) << c.Codes;
        EXPECT_EQ(change.Codes, hexBytes(c.Result)) << c.Codes;
    }
}

// Adding the two-byte item before press 0 would lengthen this 253-byte string, so SetPauses
// refuses with Before and returns the bytes unchanged.
TEST(PauseItems, InsertionPastTheLongestSequenceIsRefusedAndChangesNothing)
{
    const CodeString full = hexBytes("1C F0 1C") + CodeString(250, '\x1C');
    ASSERT_EQ(full.size(), 253u);
    PauseChange change = SetPauses(full, 0, {5, 0});
    EXPECT_EQ(change.Refused, PauseRefusal::Before);
    EXPECT_EQ(change.Codes, full);
    // Overwriting needs no room; the pause after the press still does.
    const CodeString paused = hexBytes("FF 51 1C F0 1C") + CodeString(248, '\x1C');
    // Rewriting FF 51 as FF 59 keeps the length, so it is accepted. Adding an after-pause would
    // need two more bytes, so it is refused with After, and the before value is not applied
    // either.
    change = SetPauses(paused, 0, {9, 0});
    EXPECT_EQ(change.Refused, PauseRefusal::None);
    EXPECT_EQ(static_cast<std::uint8_t>(change.Codes[1]), 0x59);
    change = SetPauses(paused, 0, {9, 4});
    EXPECT_EQ(change.Refused, PauseRefusal::After);
    EXPECT_EQ(change.Codes, paused);
}
