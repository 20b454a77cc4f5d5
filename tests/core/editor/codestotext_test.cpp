#include "core/editor/codestotext.h"

#include "core/text/cp1251.h"
#include "hexbytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vm;

namespace {
std::string utf8(const std::string& cp1251)
{
    return cp1251ToUtf8(cp1251);
}
} // namespace

TEST(CodesToText, NamesOfPressesInTheLayoutLanguage)
{
    struct Case {
        const char* codes;
        int language;
        const char* want; // UTF-8
    };
    const Case cases[] = {
        {"", 0, ""},
        {"12 1C F0 1C F0 12", 0, "LShiftA"},
        {"58 F0 58 1C", 0, "CapsA"},
        {"58 F0 58 12 1C F0 1C F0 12 1C", 0, "CapsLShiftaA"},
        {"59 16 F0 16 F0 59", 0, "RShift1"},
        {"58 F0 58 58 F0 58 1C", 0, "CapsCapsa"},
        {"77 F0 77 1C", 0, "Numa"},
        {"15 1D 24", 1, "йцу"},
        {"5B 1B", 1, "ъы"},
        {"5B 1B", 2, "їі"},
        {"58 5B 1B", 2, "CapsЇІ"},
        {"12 15", 1, "LShiftЙ"},
        {"5A 0D 76 05 78", 0, "EnterTabEscF1F11"},
        {"29 4A", 0, " /"},
        {"29 4A", 1, " ."},
        // extended codes use their own names whatever the language
        {"E0 6B E0 F0 6B", 0, "LeftArrow"},
        {"E0 6B E0 F0 6B", 1, "LeftArrow"},
        {"E0 6B E0 F0 6B", 2, "LeftArrow"},
        {"6B", 0, "<4>"},
        {"E0 5A E0 4A E0 14 E0 11", 1, "<Enter></>RControlRAlt"},
        {"14 11 F0 11 F0 14", 0, "LControlLAlt"},
        // fake shifts carry no key and leave the case alone
        {"E0 12 E0 6B E0 F0 6B E0 F0 12", 0, "LeftArrow"},
        {"12 E0 F0 12 1C", 0, "LShiftA"},
        {"E0 12 1C", 0, "a"},
        {"E0 59 F0 1C 1C", 0, "a"},
        // a release of Shift ends the capitals
        {"12 1C F0 12 1C", 0, "LShiftAa"},
        // pause items: the value byte is never a key
        {"1C FF 5A F0 1C 32", 0, "ab"},
        {"FF 1C 32", 0, "b"},
        {"FF", 0, ""},
        {"1C FF", 0, "a"},
        // codes that the table does not know contribute nothing
        {"1C 02 85 32", 0, "ab"},
        {"F0 1C E0 F0 6B", 0, ""},
        {"1C E0", 0, "a"},
        // the Pause key has no name and toggles nothing
        {"E1 14 77 E1 F0 14 F0 77 1C", 0, "a"},
        {"12 E1 14 77 E1 F0 14 F0 77 1C", 0, "LShiftA"},
        // the byte 0 is no key and does not use up a prefix
        {"E0 00 6B", 0, "LeftArrow"},
        {"00 1C", 0, "a"},
        // an unknown language falls back to the Latin names
        {"15", 7, "q"},
        {"15", -1, "q"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(CodesToText(hexBytes(c.codes), c.language)), c.want) << c.codes << " language " << c.language;
}

TEST(CodesToText, CutAndFilteredVariants)
{
    const std::string shiftA = hexBytes("12 1C F0 1C F0 12");
    EXPECT_EQ(CodesToTextCut(shiftA, 3, 0), "LSh");
    EXPECT_EQ(CodesToTextCut(shiftA, 7, 0), "LShiftA");
    EXPECT_EQ(CodesToTextCut(shiftA, 20, 0), "LShiftA");
    EXPECT_EQ(CodesToTextCut(shiftA, 0, 0), "");

    struct Case {
        const char* codes;
        std::size_t max;
        int language;
        bool names;
        const char* want; // UTF-8
    };
    const Case cases[] = {
        {"12 1C F0 1C F0 12", 255, 0, false, "A"},
        {"12 1C F0 1C F0 12", 255, 0, true, "LShiftA"},
        {"12 5A F0 5A F0 12", 255, 0, false, ""},
        {"12 5A F0 5A F0 12", 255, 0, true, "LShiftEnter"},
        {"05 1C 29 32 E0 6B", 255, 0, false, "a b"},
        {"1C 32 21 23", 2, 0, false, "ab"},
        {"12 1C 32 21", 4, 0, true, "LShi"},
        {"58 1C 32", 255, 1, false, "ФИ"},
        {"E0 4A", 255, 0, false, ""},
        {"4A", 255, 0, false, "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(CodesToTextFiltered(hexBytes(c.codes), c.max, c.language, c.names)), c.want)
            << c.codes << " max " << c.max << " names " << c.names;
}

TEST(WalkKeyPresses, ReportsEachPressWithItsPlace)
{
    // Pause item, fake shift and extended prefix before the presses; releases are not reported.
    const std::string codes = hexBytes("FF 55 1C F0 1C E0 12 E0 6B E0 F0 6B E0 F0 12 12 32");
    struct Seen { std::size_t offset; int code; bool extended; std::string name; };
    std::vector<Seen> seen;
    WalkKeyPresses(codes, NameRussian, [&](const KeyPress& p) {
        seen.push_back({p.Offset, p.Code, p.Extended, cp1251ToUtf8(p.Name)});
    });
    const std::vector<Seen> want = {
        {2, 0x1C, false, "ф"}, {8, 0x6B, true, "LeftArrow"}, {15, 0x12, false, "LShift"}, {16, 0x32, false, "И"}};
    ASSERT_EQ(seen.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i].offset, want[i].offset) << i;
        EXPECT_EQ(seen[i].code, want[i].code) << i;
        EXPECT_EQ(seen[i].extended, want[i].extended) << i;
        EXPECT_EQ(seen[i].name, want[i].name) << i;
    }
}
