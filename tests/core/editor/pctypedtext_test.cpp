#include "core/editor/pctypedtext.h"

#include "core/text/cp1251.h"
#include "hexbytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace vm;

namespace {
std::string typed(const std::string& hex, int language)
{
    PcTypedText pc(language);
    for (char byte : hexBytes(hex))
        pc.Feed(static_cast<std::uint8_t>(byte));
    return pc.Text();
}
} // namespace

TEST(PcTypedText, TypesWhatAPcWouldFromTheBytes)
{
    struct Case {
        const char* codes;
        int language; // 0 English, 1 Russian, 2 Ukrainian
        const char* want; // UTF-8
    };
    const Case cases[] = {
        // letters on press, nothing on release, in the layout language
        {"1C F0 1C 32 F0 32", 0, "ab"},
        {"1C F0 1C 32 F0 32", 1, "фи"},
        {"1B 5B 52 0E", 1, "ыъэё"},
        {"1B 5B 52 0E", 2, "іїєё"},
        {"16 45 4E 55 29", 1, "10-= "},
        // Shift: either one, held until released
        {"12 1C F0 1C F0 12 1C", 0, "Aa"},
        {"59 15 F0 15 1D F0 59 24", 1, "ЙЦу"},
        {"12 59 F0 12 1C", 0, "A"},
        {"F0 12 1C", 0, "a"},
        // Caps Lock toggles on press; letters follow Shift xor Caps Lock, other keys only Shift
        {"58 F0 58 1C", 0, "A"},
        {"58 F0 58 12 1C F0 12 1C", 0, "aA"},
        {"58 F0 58 58 F0 58 1C", 0, "a"},
        {"58 F0 58 16 12 16", 0, "1!"},
        {"58 F0 58 0E 5B 1B", 2, "ЁЇІ"},
        {"58 58 F0 58 1C", 0, "A"}, // a held Caps Lock repeats but toggles once
        // shifted non-letter keys: US layout
        {"12 16 1E 26 25 2E 36 3D 3E 46 45 4E 55 F0 12", 0, "!@#$%^&*()_+"},
        {"54 5B 5D 4C 52 41 49 4A 0E", 0, "[]\\;',./`"},
        {"12 54 5B 5D 4C 52 41 49 4A 0E", 0, "{}|:\"<>?~"},
        // Russian PC layout: its own digit row, and the keys that are letters there give capitals
        {"12 16 1E 26 25 2E 36 3D 3E 46 45 4E 55 F0 12", 1, "!\"№;%:?*()_+"},
        {"5D 4A 12 5D 4A", 1, "\\./,"},
        {"12 54 5B 4C 52 41 49 0E", 1, "ХЪЖЭБЮЁ"},
        // Ukrainian like Russian, with its own letters
        {"12 1E 26 4A 1B 5B 52", 2, "\"№,ІЇЄ"},
        // Enter, keypad Enter, Tab, Space; Backspace takes one character, Cyrillic ones whole
        {"1C 29 32 5A 0D E0 5A", 0, "a b\n\t\n"},
        {"12 29 5A 0D", 0, " \n\t"},
        {"1C 32 66 F0 66", 0, "a"},
        {"15 1D 66", 1, "й"},
        {"12 26 F0 12 66 1C", 1, "ф"},
        {"1C 5A 66 32", 0, "ab"},
        {"66 15 66 66 66 1C", 1, "ф"},
        // Ctrl or Alt held: shortcuts, nothing typed, Backspace included; AltGr counts as Alt
        {"14 21 F0 21 F0 14", 0, ""},
        {"14 21 F0 21 F0 14 21", 0, "c"},
        {"E0 14 21 E0 F0 14 21", 0, "c"},
        {"11 2B F0 2B F0 11 2B", 0, "f"},
        {"E0 11 15 E0 F0 11", 1, ""},
        {"1C 14 66 5A F0 14", 0, "a"},
        {"14 58 F0 58 F0 14 1C", 0, "A"}, // the lock still toggles under Ctrl
        // keypad: digits and . with Num Lock on (as at power-on), nothing with it off; / * - + always
        {"70 69 72 7A 6B 73 74 6C 75 7D 71", 0, "0123456789."},
        {"77 F0 77 69 71 E0 4A 7C 7B 79", 0, "/*-+"},
        {"77 F0 77 77 F0 77 69", 0, "1"},
        {"77 77 F0 77 69", 0, ""}, // a held Num Lock toggles once
        {"12 69 E0 4A 7C F0 12 69", 0, "/*1"}, // Shift makes the digits cursor keys
        {"E0 4A 4A 71", 1, "/.."},
        // auto-repeat: the make code again while held types again
        {"1C 1C 1C F0 1C", 0, "aaa"},
        {"12 12 12 1C 1C", 0, "AA"},
        {"66 66", 0, ""},
        // E0 keys other than keypad / and Enter type nothing, and fake shifts change nothing
        {"E0 6B E0 F0 6B E0 75 E0 74 E0 72 E0 70 E0 71 E0 6C E0 69 E0 7D E0 7A", 0, ""},
        {"E0 1C E0 16 E0 29 E0 66", 0, ""},
        {"E0 12 E0 6B E0 F0 6B E0 F0 12 1C", 0, "a"},
        {"12 E0 F0 12 E0 6B E0 F0 6B E0 12 1C", 0, "A"},
        {"05 F0 05 76 F0 76 78 07 1F 7E", 0, ""},
        // the Pause sequence: neither Ctrl held nor Num Lock toggled
        {"1C E1 14 77 E1 F0 14 F0 77 32", 0, "ab"},
        {"E1 14 77 E1 F0 14 F0 77 69", 0, "1"},
        // garbage types nothing and does not upset what follows
        {"F0 F0 1C 32", 0, "b"},
        {"E0 E0 6B 1C", 0, "a"},
        {"F0 E0 5A 1C", 0, "a"},
        {"85 AA FA FE EE FF 1C", 0, "a"},
        {"F0", 0, ""},
        {"E0", 0, ""},
        {"E1 14", 0, ""},
        {"00 1C", 0, "a"},
        // an unknown language types as English
        {"15 12 26", 7, "q#"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typed(c.codes, c.language), c.want) << c.codes << " language " << c.language;
}

TEST(PcTypedText, ClearKeepsHeldKeysAndResetForgetsThem)
{
    PcTypedText pc(1);
    for (char byte : hexBytes("58 F0 58 12 15"))
        pc.Feed(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(pc.Text(), "й");

    pc.Clear();
    EXPECT_EQ(pc.Text(), "");
    pc.Feed(0x66); // nothing left to take back
    for (char byte : hexBytes("1D 26 F0 12 1D"))
        pc.Feed(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(pc.Text(), "ц№Ц"); // Shift still held, Caps Lock still on

    pc.Reset();
    EXPECT_EQ(pc.Text(), "");
    for (char byte : hexBytes("1D 26 69"))
        pc.Feed(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(pc.Text(), "ц31");
}

TEST(PcTypedText, ArbitraryBytesLeaveWholeCharacters)
{
    // Random bytes, drawn mostly from prefixes, modifiers, Backspace and keys with two- and three-byte
    // characters: never a broken UTF-8 character in the text.
    const std::string alphabet = hexBytes("F0 F0 E0 E1 66 66 66 12 14 11 15 1D 26 0E 58 77 69 00");
    for (int language = 0; language < 3; ++language) {
        PcTypedText pc(language);
        std::uint32_t seed = 12345;
        for (int i = 0; i < 20000; ++i) {
            seed = seed * 1103515245u + 12345u;
            const auto draw = (seed >> 16) % (alphabet.size() + 1);
            const auto byte = draw < alphabet.size() ? static_cast<std::uint8_t>(alphabet[draw])
                                                     : static_cast<std::uint8_t>(seed >> 8);
            pc.Feed(byte);
            ASSERT_TRUE(utf8ToCp1251(pc.Text()).has_value()) << "language " << language << " byte " << i;
        }
    }
}
