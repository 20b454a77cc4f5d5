/*
 * Tests helpers used for the program's folders and settings. readExePath prefers a non-empty
 * stored ExePath over the executable's folder and always adds a trailing separator.
 * defaultLayoutsFolder picks the program folder when it is writable and the documents folder
 * otherwise, without the trailing separator. Integer and boolean setting texts are parsed
 * strictly, with anything unexpected giving no value.
 */
#include "core/shell/exepath.h"
#include "core/shell/memorysettingsstore.h"
#include "core/shell/settingsstore.h"

#include <gtest/gtest.h>

#include <optional>

TEST(ExePath, StoredFolderWinsOverTheExecutablesAndAlwaysEndsWithSeparator)
{
    struct Case {
        std::optional<std::string> stored;
        std::string expected;
    } cases[] = {
        {std::nullopt, "/opt/vm/"},
        {"", "/opt/vm/"},
        {"/srv/vormatic", "/srv/vormatic/"},
        {"/srv/vormatic/", "/srv/vormatic/"},
    };
    for (const Case& c : cases) {
        vm::MemorySettingsStore store;
        // nullopt stores nothing, while "" stores an empty value; both fall back to the
        // executable's folder.
        if (c.stored)
            store.writeString("", "ExePath", *c.stored);
        EXPECT_EQ(vm::readExePath(store, "/opt/vm"), c.expected) << c.stored.value_or("(none)");
    }
    // An empty path stays empty instead of becoming a lone separator.
    EXPECT_EQ(vm::withTrailingSeparator(""), "");
}

TEST(ExePath, LayoutsGoToThePortableProgramFolderElseToTheDocuments)
{
    struct Case {
        const char* programFolder;
        bool writable;
        const char* expected;
    } cases[] = {
        {"/home/kate/vormatic/", true, "/home/kate/vormatic"},     // a portable copy the user may write in
        {"/usr/share/vormatic/", false, "/home/kate/Documents"},    // installed: never the shipped templates
        {"/", true, "/"},
    };
    // A writable root folder stays "/", so stripping stops short of an empty path.
    for (const Case& c : cases)
        EXPECT_EQ(vm::defaultLayoutsFolder(c.programFolder, c.writable, "/home/kate/Documents/"), c.expected)
            << c.programFolder;
    // Every trailing separator is removed, not just the last one.
    EXPECT_EQ(vm::withoutTrailingSeparator("/a/b//"), "/a/b");
    EXPECT_EQ(vm::withoutTrailingSeparator(""), "");
}

TEST(SettingsText, IntegersAndBooleansParseStrictly)
{
    // One leading sign is accepted; spaces, a decimal point, hex and values outside 32-bit int
    // give no value.
    const std::pair<const char*, std::optional<std::int32_t>> integers[] = {
        {"0", 0}, {"17", 17}, {"-5", -5}, {"+5", 5}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt}, {"", std::nullopt}, {"1.5", std::nullopt}, {" 1", std::nullopt},
        {"1 ", std::nullopt}, {"abc", std::nullopt}, {"+-1", std::nullopt}, {"++1", std::nullopt}, {"0x10", std::nullopt}};
    for (const auto& [text, value] : integers)
        EXPECT_EQ(vm::parseSettingInteger(text), value) << text;

    // Words are matched without regard to case, and any nonzero number counts as true.
    const std::pair<const char*, std::optional<bool>> booleans[] = {
        {"true", true}, {"FALSE", false}, {"True", true}, {"1", true}, {"0", false}, {"2", true},
        {"", std::nullopt}, {"yes", std::nullopt}};
    for (const auto& [text, value] : booleans)
        EXPECT_EQ(vm::parseSettingBool(text), value) << text;
}
