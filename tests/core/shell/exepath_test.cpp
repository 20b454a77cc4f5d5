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
        if (c.stored)
            store.writeString("", "ExePath", *c.stored);
        EXPECT_EQ(vm::readExePath(store, "/opt/vm"), c.expected) << c.stored.value_or("(none)");
    }
    EXPECT_EQ(vm::withTrailingSeparator(""), "");
}

TEST(SettingsText, IntegersAndBooleansParseStrictly)
{
    const std::pair<const char*, std::optional<std::int32_t>> integers[] = {
        {"0", 0}, {"17", 17}, {"-5", -5}, {"+5", 5}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt}, {"", std::nullopt}, {"1.5", std::nullopt}, {" 1", std::nullopt},
        {"1 ", std::nullopt}, {"abc", std::nullopt}, {"+-1", std::nullopt}, {"++1", std::nullopt}, {"0x10", std::nullopt}};
    for (const auto& [text, value] : integers)
        EXPECT_EQ(vm::parseSettingInteger(text), value) << text;

    const std::pair<const char*, std::optional<bool>> booleans[] = {
        {"true", true}, {"FALSE", false}, {"True", true}, {"1", true}, {"0", false}, {"2", true},
        {"", std::nullopt}, {"yes", std::nullopt}};
    for (const auto& [text, value] : booleans)
        EXPECT_EQ(vm::parseSettingBool(text), value) << text;
}
