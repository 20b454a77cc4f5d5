/*
 * Checks the key name table against a printed reference, row by row, together with the lookups
 * built on it. ScanSet1ToSet2 maps a set 1 scan code to its set 2 code. KeyCodeName gives a set 2
 * code's name in one of four variants (extended, Latin, Russian or Ukrainian), with letter case
 * set by a KeyState. UpcaseKeyChar raises single CP1251 letters. Expected names are written in
 * UTF-8 and converted by cp before comparing, because the table holds CP1251 text. Codes not in
 * the table map to 0 and to an empty name.
 */
#include "core/editor/keynametable.h"

#include "core/text/cp1251.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

using namespace vm;

namespace {

// One printed row: its number, used only in the trace, then the set 1 and set 2 codes and the four
// names in NameVariant order.
struct PrintedRow {
    int row;
    std::uint8_t set1;
    std::uint8_t set2;
    std::array<const char*, 4> names; // UTF-8: extended, Latin, Russian, Ukrainian
};

// Rows follow the table's own order, not code order: 0x56 to 0x58 come before 0x5B to 0x5D, and
// 0x54 comes last. This matters because the test compares entry i with entry i.
const PrintedRow kPrinted[] = {
    {1, 0x01, 0x76, {"Esc", "Esc", "Esc", "Esc"}},
    {2, 0x02, 0x16, {"1", "1", "1", "1"}},
    {3, 0x03, 0x1E, {"2", "2", "2", "2"}},
    {4, 0x04, 0x26, {"3", "3", "3", "3"}},
    {5, 0x05, 0x25, {"4", "4", "4", "4"}},
    {6, 0x06, 0x2E, {"5", "5", "5", "5"}},
    {7, 0x07, 0x36, {"6", "6", "6", "6"}},
    {8, 0x08, 0x3D, {"7", "7", "7", "7"}},
    {9, 0x09, 0x3E, {"8", "8", "8", "8"}},
    {10, 0x0A, 0x46, {"9", "9", "9", "9"}},
    {11, 0x0B, 0x45, {"0", "0", "0", "0"}},
    {12, 0x0C, 0x4E, {"-", "-", "-", "-"}},
    {13, 0x0D, 0x55, {"=", "=", "=", "="}},
    {14, 0x0E, 0x66, {"BackSpace", "BackSpace", "BackSpace", "BackSpace"}},
    {15, 0x0F, 0x0D, {"Tab", "Tab", "Tab", "Tab"}},
    {16, 0x10, 0x15, {"q", "q", "й", "й"}},
    {17, 0x11, 0x1D, {"w", "w", "ц", "ц"}},
    {18, 0x12, 0x24, {"e", "e", "у", "у"}},
    {19, 0x13, 0x2D, {"r", "r", "к", "к"}},
    {20, 0x14, 0x2C, {"t", "t", "е", "е"}},
    {21, 0x15, 0x35, {"y", "y", "н", "н"}},
    {22, 0x16, 0x3C, {"u", "u", "г", "г"}},
    {23, 0x17, 0x43, {"i", "i", "ш", "ш"}},
    {24, 0x18, 0x44, {"o", "o", "щ", "щ"}},
    {25, 0x19, 0x4D, {"p", "p", "з", "з"}},
    {26, 0x1A, 0x54, {"[", "[", "х", "х"}},
    {27, 0x1B, 0x5B, {"]", "]", "ъ", "ї"}},
    {28, 0x1C, 0x5A, {"<Enter>", "Enter", "Enter", "Enter"}},
    {29, 0x1D, 0x14, {"RControl", "LControl", "LControl", "LControl"}},
    {30, 0x1E, 0x1C, {"a", "a", "ф", "ф"}},
    {31, 0x1F, 0x1B, {"s", "s", "ы", "і"}},
    {32, 0x20, 0x23, {"d", "d", "в", "в"}},
    {33, 0x21, 0x2B, {"f", "f", "а", "а"}},
    {34, 0x22, 0x34, {"g", "g", "п", "п"}},
    {35, 0x23, 0x33, {"h", "h", "р", "р"}},
    {36, 0x24, 0x3B, {"j", "j", "о", "о"}},
    {37, 0x25, 0x42, {"k", "k", "л", "л"}},
    {38, 0x26, 0x4B, {"l", "l", "д", "д"}},
    {39, 0x27, 0x4C, {";", ";", "ж", "ж"}},
    {40, 0x28, 0x52, {"'", "'", "э", "є"}},
    {41, 0x29, 0x0E, {"~", "~", "ё", "ё"}},
    {42, 0x2A, 0x12, {"LShift", "LShift", "LShift", "LShift"}},
    {43, 0x2B, 0x5D, {"\\", "\\", "\\", "\\"}},
    {44, 0x2C, 0x1A, {"z", "z", "я", "я"}},
    {45, 0x2D, 0x22, {"x", "x", "ч", "ч"}},
    {46, 0x2E, 0x21, {"c", "c", "с", "с"}},
    {47, 0x2F, 0x2A, {"v", "v", "м", "м"}},
    {48, 0x30, 0x32, {"b", "b", "и", "и"}},
    {49, 0x31, 0x31, {"n", "n", "т", "т"}},
    {50, 0x32, 0x3A, {"m", "m", "ь", "ь"}},
    {51, 0x33, 0x41, {",", ",", "б", "б"}},
    {52, 0x34, 0x49, {".", ".", "ю", "ю"}},
    {53, 0x35, 0x4A, {"</>", "/", ".", "."}},
    {54, 0x36, 0x59, {"RShift", "RShift", "RShift", "RShift"}},
    {55, 0x37, 0x7C, {"PrintScreen", "<*>", "<*>", "<*>"}},
    {56, 0x38, 0x11, {"RAlt", "LAlt", "LAlt", "LAlt"}},
    {57, 0x39, 0x29, {" ", " ", " ", " "}},
    {58, 0x3A, 0x58, {"Caps", "Caps", "Caps", "Caps"}},
    {59, 0x3B, 0x05, {"F1", "F1", "F1", "F1"}},
    {60, 0x3C, 0x06, {"F2", "F2", "F2", "F2"}},
    {61, 0x3D, 0x04, {"F3", "F3", "F3", "F3"}},
    {62, 0x3E, 0x0C, {"F4", "F4", "F4", "F4"}},
    {63, 0x3F, 0x03, {"F5", "F5", "F5", "F5"}},
    {64, 0x40, 0x0B, {"F6", "F6", "F6", "F6"}},
    {65, 0x41, 0x83, {"F7", "F7", "F7", "F7"}},
    {66, 0x42, 0x0A, {"F8", "F8", "F8", "F8"}},
    {67, 0x43, 0x01, {"F9", "F9", "F9", "F9"}},
    {68, 0x44, 0x09, {"F10", "F10", "F10", "F10"}},
    {69, 0x45, 0x77, {"Num", "Num", "Num", "Num"}},
    {70, 0x46, 0x7E, {"Break", "Scroll", "Scroll", "Scroll"}},
    {71, 0x47, 0x6C, {"Home", "<7>", "<7>", "<7>"}},
    {72, 0x48, 0x75, {"UpArrow", "<8>", "<8>", "<8>"}},
    {73, 0x49, 0x7D, {"PgUp", "<9>", "<9>", "<9>"}},
    {74, 0x4A, 0x7B, {"<->", "<->", "<->", "<->"}},
    {75, 0x4B, 0x6B, {"LeftArrow", "<4>", "<4>", "<4>"}},
    {76, 0x4C, 0x73, {"<5>", "<5>", "<5>", "<5>"}},
    {77, 0x4D, 0x74, {"RightArrow", "<6>", "<6>", "<6>"}},
    {78, 0x4E, 0x79, {"<+>", "<+>", "<+>", "<+>"}},
    {79, 0x4F, 0x69, {"End", "<1>", "<1>", "<1>"}},
    {80, 0x50, 0x72, {"DownArrow", "<2>", "<2>", "<2>"}},
    {81, 0x51, 0x7A, {"PgDn", "<3>", "<3>", "<3>"}},
    {82, 0x52, 0x70, {"Ins", "<Ins>", "<Ins>", "<Ins>"}},
    {83, 0x53, 0x71, {"Del", "<Del>", "<Del>", "<Del>"}},
    {84, 0x56, 0x61, {"None", "None", "None", "None"}},
    {85, 0x57, 0x78, {"F11", "F11", "F11", "F11"}},
    {86, 0x58, 0x07, {"F12", "F12", "F12", "F12"}},
    {87, 0x5B, 0x1F, {"LStart", "LStart", "LStart", "LStart"}},
    {88, 0x5C, 0x27, {"RStart", "RStart", "RStart", "RStart"}},
    {89, 0x5D, 0x2F, {"PopupMenu", "PopupMenu", "PopupMenu", "PopupMenu"}},
    {90, 0x54, 0x84, {"PrintScreen", "PrintScreen", "PrintScreen", "PrintScreen"}},
};

// value() is taken without a check, so every string in these tables must have a CP1251 form.
std::string cp(const char* utf8)
{
    return utf8ToCp1251(utf8).value();
}

} // namespace

TEST(KeyNameTable, EveryRowAsPrinted)
{
    // The size check comes first, so the index loop cannot run past either array.
    ASSERT_EQ(std::size(kPrinted), KeyNameTable.size());
    // A default KeyState gives the lower-case names listed, so neither Shift nor Caps Lock is on
    // in it.
    const KeyState fresh;
    for (std::size_t i = 0; i < KeyNameTable.size(); ++i) {
        const PrintedRow& want = kPrinted[i];
        const KeyNameRow& got = KeyNameTable[i];
        SCOPED_TRACE("row " + std::to_string(want.row));
        EXPECT_EQ(got.Set1, want.set1);
        EXPECT_EQ(got.Set2, want.set2);
        // The conversion is checked on the same pairs, so the stored Set2 and the lookup must
        // agree.
        EXPECT_EQ(ScanSet1ToSet2(want.set1), want.set2);
        for (int v = 0; v < 4; ++v) {
            EXPECT_EQ(std::string(got.Names[v]), cp(want.names[v])) << "variant " << v;
            // The int index is cast to NameVariant, which ties variants 0 to 3 to the column order
            // extended, Latin, Russian, Ukrainian.
            EXPECT_EQ(KeyCodeName(want.set2, NameVariant(v), fresh), cp(want.names[v])) << "variant " << v;
        }
    }
}

TEST(KeyNameTable, CodesOutsideTheTable)
{
    // The set 1 values the table skips, 0 among them, all come back as 0, the same value that
    // means no key.
    for (std::uint8_t set1 : {0x00, 0x55, 0x59, 0x5E, 0x7F, 0xE0})
        EXPECT_EQ(ScanSet1ToSet2(set1), 0) << int(set1);
    // Set 2 codes that appear in no row give an empty name in every variant.
    for (std::uint8_t set2 : {0x00, 0x02, 0x08, 0x85, 0xE0, 0xF0, 0xFF})
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(KeyCodeName(set2, NameVariant(v), KeyState{}), "") << int(set2);
}

TEST(KeyCodeName, LetterCaseFollowsShiftAndCapsLock)
{
    struct Case {
        std::uint8_t code;
        NameVariant variant;
        bool left, right, caps;
        const char* want; // UTF-8
    };
    // Upper case comes when exactly one of Shift and Caps Lock is on, with both Shifts counting as
    // one: Shift plus Caps gives a, and so does left plus right Shift plus Caps. Digits, Latin
    // punctuation and names such as LShift stay as they are. Russian and Ukrainian letters on
    // those same keys do change, as 0x5B shows by giving ] in Latin but Ъ in Russian.
    const Case cases[] = {
        {0x1C, NameLatin, false, false, false, "a"},
        {0x1C, NameLatin, false, false, true, "A"},
        {0x1C, NameLatin, true, false, false, "A"},
        {0x1C, NameLatin, false, true, false, "A"},
        {0x1C, NameLatin, true, true, false, "A"},
        {0x1C, NameLatin, true, false, true, "a"},
        {0x1C, NameLatin, true, true, true, "a"},
        {0x1C, NameExtended, false, false, true, "A"},
        {0x1C, NameRussian, true, false, false, "Ф"},
        {0x16, NameLatin, true, false, false, "1"},
        {0x16, NameLatin, false, false, true, "1"},
        {0x5B, NameLatin, false, false, true, "]"},
        {0x5B, NameRussian, false, false, true, "Ъ"},
        {0x5B, NameUkrainian, false, false, true, "Ї"},
        {0x1B, NameRussian, false, true, false, "Ы"},
        {0x1B, NameUkrainian, false, true, false, "І"},
        {0x52, NameUkrainian, false, false, true, "Є"},
        {0x0E, NameRussian, false, false, true, "Ё"},
        {0x1A, NameRussian, false, false, true, "Я"},
        {0x4A, NameRussian, false, false, true, "."},
        {0x29, NameLatin, false, false, true, " "},
        {0x12, NameLatin, false, false, true, "LShift"},
        {0x5A, NameExtended, true, false, false, "<Enter>"},
    };
    for (const Case& c : cases) {
        KeyState state;
        state.LeftShift = c.left;
        state.RightShift = c.right;
        state.CapsLock = c.caps;
        EXPECT_EQ(KeyCodeName(c.code, c.variant, state), cp(c.want))
            << std::hex << int(c.code) << " variant " << c.variant << " " << c.left << c.right << c.caps;
    }
}

TEST(KeyCodeName, NumLockDoesNotChangeNames)
{
    KeyState numOff;
    numOff.NumLock = false;
    // With NumLock off, the keypad code 0x6B keeps its Latin name <4>, not the LeftArrow name of
    // the extended column.
    EXPECT_EQ(KeyCodeName(0x1C, NameLatin, numOff), "a");
    EXPECT_EQ(KeyCodeName(0x6B, NameLatin, numOff), "<4>");
}

TEST(UpcaseKeyChar, LettersOfTheKeysAndNothingElse)
{
    struct Case { const char* from; const char* to; };
    // Only letters that some key's name uses are raised: ґ and ў appear in no row of the table and
    // stay lower case.
    const Case cases[] = {
        {"a", "A"}, {"z", "Z"}, {"а", "А"}, {"я", "Я"}, {"ъ", "Ъ"}, {"і", "І"}, {"ё", "Ё"},
        {"є", "Є"}, {"ї", "Ї"},
        // not key letters, or already capitals: unchanged
        {"ґ", "ґ"}, {"ў", "ў"}, {"A", "A"}, {"Я", "Я"}, {"1", "1"}, {"[", "["}, {"№", "№"},
    };
    for (const Case& c : cases) {
        // Each of these letters is one byte in CP1251, so the first byte is the whole character.
        const unsigned char from = static_cast<unsigned char>(cp(c.from)[0]);
        const unsigned char to = static_cast<unsigned char>(cp(c.to)[0]);
        EXPECT_EQ(UpcaseKeyChar(from), to) << c.from;
    }
}
