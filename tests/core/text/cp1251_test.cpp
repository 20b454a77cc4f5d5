/*
 * Checks the code page 1251 helpers: a UTF-8 round trip of every byte value, and known letters
 * both ways. It also checks rejection of text the code page cannot hold or that is not valid
 * UTF-8, and upper-casing of single bytes and of ASCII letters only.
 */
#include "core/text/cp1251.h"

#include <gtest/gtest.h>

using namespace vm;

TEST(Cp1251, EveryByteSurvivesRoundTripThroughUtf8)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // All 256 values must come back, so the conversion loses no byte in either direction.
    const auto back = utf8ToCp1251(cp1251ToUtf8(all));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(Cp1251, KnownCharacters)
{
    struct Case { const char* utf8; std::string bytes; };
    const Case cases[] = {
        {"Раскладка", "\xD0\xE0\xF1\xEA\xEB\xE0\xE4\xEA\xE0"},
        {"Ёё№", "\xA8\xB8\xB9"},
        {"ЇїІіЄєҐґ", "\xAF\xBF\xB2\xB3\xAA\xBA\xA5\xB4"},
        {"A z", "A z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToCp1251(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(cp1251ToUtf8(c.bytes), c.utf8) << c.utf8;
    }
}

TEST(Cp1251, RejectsCharactersOutsideTheCodePageAndBrokenUtf8)
{
    EXPECT_FALSE(utf8ToCp1251("日本").has_value());
    EXPECT_FALSE(utf8ToCp1251("\xF0\x9F\x98\x80").has_value());
    EXPECT_FALSE(utf8ToCp1251("\xD0").has_value());
    EXPECT_FALSE(utf8ToCp1251("\xD0\x41").has_value());
}

TEST(Cp1251, UpperCase)
{
    EXPECT_EQ(cp1251ToUpper('a'), 'A');
    EXPECT_EQ(cp1251ToUpper(0xE0), 0xC0); // а → А
    EXPECT_EQ(cp1251ToUpper(0xFF), 0xDF); // я → Я
    EXPECT_EQ(cp1251ToUpper(0xB8), 0xA8); // ё → Ё
    EXPECT_EQ(cp1251ToUpper(0xB3), 0xB2); // і → І
    EXPECT_EQ(cp1251ToUpper('1'), '1');
    // asciiUpper changes ASCII letters only; the Cyrillic UTF-8 bytes pass through unchanged.
    EXPECT_EQ(asciiUpper("c:\\Вася\\a.vmd"), "C:\\Вася\\A.VMD");
}
