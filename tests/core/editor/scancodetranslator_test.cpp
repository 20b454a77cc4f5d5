#include "core/editor/scancodetranslator.h"

#include "hexbytes.h"

#include <gtest/gtest.h>

#include <string>

using namespace vm;

namespace {

struct Recorder {
    std::string out;
    ScanCodeTranslator translator{[this](std::uint8_t b) { out += static_cast<char>(b); }};

    void feed(const char* set1)
    {
        for (char b : hexBytes(set1))
            translator.Feed(static_cast<std::uint8_t>(b));
    }
};

} // namespace

TEST(ScanCodeTranslator, Set1StreamsBecomeSet2)
{
    struct Case {
        const char* set1;
        const char* set2;
    };
    const char* pause = "E1 14 77 E1 F0 14 F0 77";
    const Case cases[] = {
        {"1E 9E", "1C F0 1C"},
        // auto-repeat of a held key is passed on once
        {"1E 1E 1E 9E", "1C F0 1C"},
        {"1E 9E 1E 9E", "1C F0 1C 1C F0 1C"},
        {"1E 30 1E", "1C 32 1C"},
        // the release of another key does not end the repeat of the held one
        {"1E B0 1E", "1C F0 32"},
        {"E0 4B E0 CB", "E0 6B E0 F0 6B"},
        {"E0 4B E0 4B E0 CB", "E0 6B E0 F0 6B"},
        // left and right Ctrl share a code but not the E0 flag
        {"1D E0 1D E0 1D", "14 E0 14"},
        {"1D E0 9D 1D", "14 E0 F0 14"},
        // Print Screen with its fake shift, and Alt+Print Screen
        {"E0 2A E0 37 E0 B7 E0 AA", "E0 12 E0 7C E0 F0 7C E0 F0 12"},
        {"54 D4", "84 F0 84"},
        // the Pause key's set 1 sequence gives the fixed set 2 sequence, once
        {"E1 1D 45 E1 9D C5", pause},
        {"E1 1D 45 E1 9D C5 1E", "E1 14 77 E1 F0 14 F0 77 1C"},
        {"1E E1 1D 45 E1 9D C5 1E", "1C E1 14 77 E1 F0 14 F0 77 1C"},
        // acknowledge, resend and overrun bytes are no keys and keep a pending E0
        {"FA 1E FE FF", "1C"},
        {"E0 FA 4B", "E0 6B"},
        // a code that the table does not know comes out as 0
        {"55 D5", "00 F0 00"},
    };
    for (const Case& c : cases) {
        Recorder r;
        r.feed(c.set1);
        EXPECT_EQ(r.out, hexBytes(c.set2)) << c.set1;
    }
}

TEST(ScanCodeTranslator, ForgetLastKeyAndReset)
{
    Recorder forget;
    forget.feed("1E");
    forget.translator.ForgetLastKey();
    forget.feed("1E");
    EXPECT_EQ(forget.out, hexBytes("1C 1C"));

    Recorder reset;
    reset.feed("1E E0");
    reset.translator.Reset();
    reset.feed("1E 4B");
    EXPECT_EQ(reset.out, hexBytes("1C 1C 6B"));

    Recorder midPause;
    midPause.feed("E1 1D");
    midPause.translator.Reset();
    midPause.feed("1E");
    EXPECT_EQ(midPause.out, hexBytes("E1 14 77 E1 F0 14 F0 77 1C"));
}
