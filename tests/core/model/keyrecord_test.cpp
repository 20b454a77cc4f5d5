/*
 * Exercises the key record helpers over KeyPtr: creating keys, the emptiness predicates, equality,
 * and the CopyLevel, ClearLevel, FreeIfEmpty and MoveLevel edits. A null KeyPtr stands for an
 * empty cell, so helpers that take the pointer by reference reset it once the key is left with
 * nothing. kAllLevels used as a level argument means all levels at once. Two local builders make
 * macro keys with given press codes per level, and bare keys that have only a function.
 */
#include "core/model/tmacrobutton.h"

#include <gtest/gtest.h>

using namespace vm;

namespace {

// Each listed level gets one press string in Codes[0]; if a level is listed twice, the later
// string wins.
KeyPtr MacroKey(std::initializer_list<std::pair<int, const char*>> pressByLevel)
{
    KeyPtr key = NewKey();
    key->Func = kFuncMacro;
    for (const auto& [level, codes] : pressByLevel)
        key->Levels[level].Codes[0] = codes;
    return key;
}

// Leaves every level empty, so in the tests below the function alone decides whether the key is
// blank, empty or has nothing.
KeyPtr FunctionKey(std::uint8_t func)
{
    KeyPtr key = NewKey();
    key->Func = func;
    return key;
}

} // namespace

TEST(KeyRecord, NewKeyHasNoFunctionAndEmptyLevels)
{
    const KeyPtr key = NewKey();
    ASSERT_TRUE(key);
    EXPECT_EQ(key->Func, kFuncNone);
    for (int level = 0; level < kLevelCount; ++level)
        EXPECT_TRUE(IsLevelEmpty(key, level)) << level;
    EXPECT_TRUE(IsKeyBlank(key));
    EXPECT_TRUE(IsKeyEmpty(key));
}

TEST(KeyRecord, EveryFieldMakesALevelNonEmpty)
{
    // Each lambda fills exactly one field of a level, so the loop shows that every field counts as
    // content on its own.
    const auto fill = std::initializer_list<void (*)(TMacros&)>{
        [](TMacros& l) { l.Codes[0] = "\x1C"; },
        [](TMacros& l) { l.Codes[1] = "\xF0\x1C"; },
        [](TMacros& l) { l.Repeat = 1; },
        [](TMacros& l) { l.Click = 2; },
        [](TMacros& l) { l.Note = "n"; },
    };
    for (auto f : fill) {
        KeyPtr key = NewKey();
        f(key->Levels[2]);
        EXPECT_FALSE(IsLevelEmpty(key, 2));
        // Level 1 stays empty, so emptiness is judged per level, while kAllLevels sees content on
        // any level.
        EXPECT_TRUE(IsLevelEmpty(key, 1));
        EXPECT_FALSE(IsLevelEmpty(key, kAllLevels));
        EXPECT_FALSE(IsKeyBlank(key));
        EXPECT_FALSE(IsKeyEmpty(key));
    }
}

TEST(KeyRecord, BlankEmptyAndNothingAtByFunction)
{
    struct Case {
        std::uint8_t func;
        bool withLevel1;
        bool blank, empty;
        bool nothingAt0, nothingAt1, nothingAtAll;
    };
    // Only a key with function none and no content is blank. A key is empty when it has no content
    // and its function is macro or none. Functions 3 and 10 have something at every level.
    // Functions none and 12 report nothing at every level even with level 1 filled. An empty macro
    // key still has something at kAllLevels.
    const Case cases[] = {
        {kFuncMacro, false, false, true, true, true, false},
        {kFuncMacro, true, false, false, true, false, false},
        {3, false, false, false, false, false, false},
        {10, false, false, false, false, false, false},
        {kFuncNone, false, true, true, true, true, true},
        {kFuncNone, true, false, false, true, true, true},
        {12, false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        KeyPtr key = FunctionKey(c.func);
        if (c.withLevel1)
            key->Levels[1].Codes[0] = "\x1C";
        SCOPED_TRACE(testing::Message() << "func " << int(c.func) << " level1 " << c.withLevel1);
        EXPECT_EQ(IsKeyBlank(key), c.blank);
        EXPECT_EQ(IsKeyEmpty(key), c.empty);
        EXPECT_EQ(HasNothingAt(key, 0), c.nothingAt0);
        EXPECT_EQ(HasNothingAt(key, 1), c.nothingAt1);
        EXPECT_EQ(HasNothingAt(key, kAllLevels), c.nothingAtAll);
    }
    // A null key has nothing at any level and counts as empty.
    const KeyPtr none;
    EXPECT_TRUE(HasNothingAt(none, 0));
    EXPECT_TRUE(HasNothingAt(none, kAllLevels));
    EXPECT_TRUE(IsKeyEmpty(none));
}

TEST(KeyRecord, KeysEqualComparesEveryFieldByteForByte)
{
    const KeyPtr a = MacroKey({{0, "\x1C"}, {3, "\x1B"}});
    EXPECT_TRUE(KeysEqual(a, MacroKey({{0, "\x1C"}, {3, "\x1B"}})));
    // Each lambda changes one field of a fresh copy, and every single change, including the second
    // code string and a note on level 0, must break equality.
    const auto change = std::initializer_list<void (*)(TMacroButton&)>{
        [](TMacroButton& k) { k.Func = 11; },
        [](TMacroButton& k) { k.Levels[3].Codes[0] = "\x1C"; },
        [](TMacroButton& k) { k.Levels[3].Codes[1] = "\x1B"; },
        [](TMacroButton& k) { k.Levels[1].Repeat = 1; },
        [](TMacroButton& k) { k.Levels[2].Click = 1; },
        [](TMacroButton& k) { k.Levels[0].Note = "x"; },
    };
    for (auto f : change) {
        KeyPtr b = MacroKey({{0, "\x1C"}, {3, "\x1B"}});
        f(*b);
        EXPECT_FALSE(KeysEqual(a, b));
    }
    // A null key equals only another null key.
    EXPECT_FALSE(KeysEqual(a, KeyPtr{}));
    EXPECT_TRUE(KeysEqual(KeyPtr{}, KeyPtr{}));
}

TEST(KeyRecord, CopyLevelReplacesAllLevelsSideByTheOther)
{
    struct Case { int srcLevel, dstLevel, filledLevel; };
    // In the cases with 4 on one side, level 2 is the only one written, and it is read from level
    // 2 of the source. The computation of from below picks the source level the same way.
    const Case cases[] = {{4, 2, 2}, {2, 4, 2}, {1, 3, 3}, {0, 0, 0}};
    for (const Case& c : cases) {
        KeyPtr src = MacroKey({{0, "\x10"}, {1, "\x11"}, {2, "\x12"}});
        KeyPtr dst = MacroKey({{3, "\x33"}});
        CopyLevel(*src, *dst, c.srcLevel, c.dstLevel);
        const int from = c.srcLevel == kAllLevels ? c.dstLevel : c.srcLevel;
        SCOPED_TRACE(testing::Message() << c.srcLevel << "->" << c.dstLevel);
        // Only the chosen level is replaced: the other destination levels keep what they had, so
        // level 3 still holds 33 and the rest stay empty.
        EXPECT_EQ(dst->Levels[c.filledLevel], src->Levels[from]);
        for (int level = 0; level < kLevelCount; ++level) {
            if (level != c.filledLevel) {
                EXPECT_EQ(dst->Levels[level].Codes[0], level == 3 ? "\x33" : "");
            }
        }
    }
    KeyPtr src = FunctionKey(5);
    src->Levels[1].Note = "kept";
    KeyPtr dst = MacroKey({{0, "\x1C"}});
    // With all levels on both sides the function is copied as well, so the destination becomes
    // equal to the source.
    CopyLevel(*src, *dst, kAllLevels, kAllLevels);
    EXPECT_TRUE(KeysEqual(src, dst));
    // A key onto itself, as copying to levels does.
    CopyLevel(*dst, *dst, 1, 2);
    EXPECT_EQ(dst->Levels[2].Note, "kept");
}

TEST(KeyRecord, ClearLevel)
{
    KeyPtr key = MacroKey({{0, "\x1C"}, {2, "\x1B"}});
    // Level 2 still has content, so the key survives clearing level 0.
    ClearLevel(key, 0);
    ASSERT_TRUE(key);
    EXPECT_TRUE(IsLevelEmpty(key, 0));
    EXPECT_FALSE(IsLevelEmpty(key, 2));
    // Clearing the last level with content resets the pointer to null.
    ClearLevel(key, 2);
    EXPECT_FALSE(key) << "the last level's clear releases the key";

    KeyPtr whole = MacroKey({{0, "\x1C"}});
    ClearLevel(whole, kAllLevels);
    EXPECT_FALSE(whole);

    // For functions 1, 6 and none, clearing the already empty level 2 is expected to release the
    // key even though level 1 holds a code.
    for (std::uint8_t func : {std::uint8_t(1), std::uint8_t(6), kFuncNone}) {
        KeyPtr key = FunctionKey(func);
        key->Levels[1].Codes[0] = "\x1C";
        ClearLevel(key, 2);
        EXPECT_FALSE(key) << int(func);
    }
    KeyPtr none;
    // Clearing a level of a null key leaves it null.
    ClearLevel(none, 1);
    EXPECT_FALSE(none);
}

TEST(KeyRecord, FreeIfEmptyReleasesOnlyEmptyMacroOrNoneKeys)
{
    // An empty macro key is released.
    KeyPtr macro = FunctionKey(kFuncMacro);
    FreeIfEmpty(macro);
    EXPECT_FALSE(macro);
    KeyPtr blank = NewKey();
    FreeIfEmpty(blank);
    EXPECT_FALSE(blank);
    KeyPtr level = FunctionKey(4);
    // A key with function 4 and no content is kept, because its function still counts.
    FreeIfEmpty(level);
    EXPECT_TRUE(level);
    KeyPtr withNote = FunctionKey(kFuncMacro);
    withNote->Levels[3].Note = "n";
    // A note alone is content, so this macro key is kept.
    FreeIfEmpty(withNote);
    EXPECT_TRUE(withNote);
}

TEST(KeyRecord, MoveLevel)
{
    // From nothing: the destination level is cleared.
    KeyPtr none;
    KeyPtr dst = MacroKey({{1, "\x1C"}, {2, "\x1B"}});
    // The destination key itself stays, because level 2 still has content.
    MoveLevel(none, dst, 1);
    ASSERT_TRUE(dst);
    EXPECT_TRUE(IsLevelEmpty(dst, 1));
    EXPECT_FALSE(IsLevelEmpty(dst, 2));

    // One level into an empty cell: a macro key holding only that level; the source keeps the rest.
    KeyPtr src = MacroKey({{0, "\x10"}, {1, "\x11"}});
    KeyPtr empty;
    MoveLevel(src, empty, 1);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Func, kFuncMacro);
    EXPECT_EQ(empty->Levels[1].Codes[0], "\x11");
    EXPECT_TRUE(IsLevelEmpty(empty, 0));
    ASSERT_TRUE(src);
    EXPECT_TRUE(IsLevelEmpty(src, 1));
    EXPECT_EQ(src->Levels[0].Codes[0], "\x10");

    // A level switch moves whole, whatever the level.
    KeyPtr sw = FunctionKey(7);
    KeyPtr target = MacroKey({{0, "\x1C"}});
    MoveLevel(sw, target, 2);
    // The switch key leaves its cell whole, and the target's earlier level 0 code is gone.
    EXPECT_FALSE(sw);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Func, 7);
    EXPECT_TRUE(IsLevelEmpty(target, 0));

    // An empty level moved onto nothing leaves nothing behind.
    KeyPtr onlyLevel0 = MacroKey({{0, "\x10"}});
    KeyPtr nothing;
    // Level 3 of the source is empty, so no key is created and the source stays as it was.
    MoveLevel(onlyLevel0, nothing, 3);
    EXPECT_FALSE(nothing);
    EXPECT_TRUE(onlyLevel0);

    // Whole keys.
    KeyPtr whole = MacroKey({{0, "\x10"}, {3, "\x13"}});
    KeyPtr into;
    MoveLevel(whole, into, kAllLevels);
    // Moving all levels empties the source cell completely.
    EXPECT_FALSE(whole);
    ASSERT_TRUE(into);
    EXPECT_TRUE(KeysEqual(into, MacroKey({{0, "\x10"}, {3, "\x13"}})));
}
