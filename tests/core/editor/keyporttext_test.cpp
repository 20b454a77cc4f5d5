/*
 * Tests KeyPortText, which turns scan code set 1 bytes, fed one at a time, into display text in
 * one of three modes. The decimal and hex modes show every byte as a zero-padded decimal number or
 * a 0x-prefixed hex number, each followed by a space. The names mode shows key names, and a held
 * key's repeats and every release show nothing there. In that mode the text follows the Shift and
 * Caps Lock state that earlier bytes set, and the Pause sequence is swallowed without breaking the
 * naming of later keys. The state, with NumLock starting on, is read back through State.
 */
#include "core/editor/keyporttext.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using vm::KeyPortText;

// Joins what each byte yields; a byte may yield nothing, as releases do in Names mode.
std::string feed(KeyPortText& text, const std::vector<int>& bytes, int mode)
{
    std::string out;
    for (int b : bytes)
        out += text.Feed(static_cast<std::uint8_t>(b), mode);
    return out;
}

struct Case {
    const char* what;
    std::vector<int> bytes;  // scan code set 1, as the keyboard sends them
    int mode;
    std::string shown;
};

// gtest uses this to print a parameter in failure messages, so only the description shows instead
// of the byte list.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

class KeyPortTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(KeyPortTextTest, ShowsWhatTheKeyboardSent)
{
    // A fresh KeyPortText is made for each case, so no Caps Lock or Shift state carries over
    // between cases.
    KeyPortText text;
    EXPECT_EQ(feed(text, GetParam().bytes, GetParam().mode), GetParam().shown);
}

// a = 1E/9E, Left Shift = 2A/AA, Caps Lock = 3A/BA, Enter = 1C/9C; Pause = E1 1D 45 E1 9D C5.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyPortTextTest,
    ::testing::Values(
        Case{"decimal", {0x1E, 0x9E}, KeyPortText::Decimal, "030 158 "},
        Case{"hexadecimal", {0x1E, 0x9E}, KeyPortText::Hexadecimal, "0x1e 0x9e "},
        Case{"a held shows every repeat as numbers", {0x1E, 0x1E, 0x1E, 0x9E}, KeyPortText::Decimal,
             "030 030 030 158 "},
        Case{"a held shows its press once by name", {0x1E, 0x1E, 0x1E, 0x9E}, KeyPortText::Names, "a "},
        Case{"caps lock makes letters upper case", {0x3A, 0xBA, 0x1E, 0x9E}, KeyPortText::Names, "Caps A "},
        Case{"shift with caps lock gives lower case", {0x3A, 0xBA, 0x2A, 0x1E, 0x9E, 0xAA}, KeyPortText::Names,
             "Caps LShift a "},
        Case{"shift alone gives upper case", {0x2A, 0x1E, 0x9E, 0xAA, 0x1E, 0x9E}, KeyPortText::Names,
             "LShift A a "},
        Case{"pause shows nothing by name", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, KeyPortText::Names, ""},
        Case{"pause shows every byte as numbers", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, KeyPortText::Hexadecimal,
             "0xe1 0x1d 0x45 0xe1 0x9d 0xc5 "},
        Case{"a key after pause is named again", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5, 0x1C, 0x9C},
             KeyPortText::Names, "Enter "}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Test names may hold only letters, digits and underscores, so every other character of
        // what becomes _, as in a_held_shows_every_repeat_as_numbers.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(KeyPortText, NumLockFollowsTheKeyboard)
{
    KeyPortText text;
    // NumLock starts on, and one press and release of 0x45 turns it off without touching Caps
    // Lock.
    EXPECT_TRUE(text.State().NumLock);
    feed(text, {0x45, 0xC5}, KeyPortText::Names);
    EXPECT_FALSE(text.State().NumLock);
    EXPECT_FALSE(text.State().CapsLock);
}

} // namespace
