/*
 * Checks ParseTemplateList against a table of list texts, each expecting the name=value entries of
 * the first [Templates] section in file order. It also checks that LoadTemplateList gives nothing
 * for a missing folder. Finally it checks that TemplateFilePath places a value under TEMPLATE with
 * a .VMD extension.
 */
#include "core/shell/templatelist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace vm;

namespace {

// A list text and the entries it should give; what names the case in failure output.
struct ParseCase {
    const char* what;
    std::string text;
    std::vector<TemplateEntry> expected;
};

class TemplateListParse : public testing::TestWithParam<ParseCase> {};

TEST_P(TemplateListParse, GivesTheEntriesOfTheTemplatesSection)
{
    // The whole vector is compared, so entry order and count both matter.
    EXPECT_EQ(ParseTemplateList(GetParam().text), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateListParse,
    testing::Values(
        ParseCase {"lines in file order", "[Templates]\nКасса=CASH\nАптека=PHARMACY\n",
                   {{"Касса", "CASH"}, {"Аптека", "PHARMACY"}}},
        ParseCase {"the name ends at the first equals sign", "[Templates]\nA=B=C\n", {{"A", "B=C"}}},
        ParseCase {"other sections are not read",
                   "[Other]\nX=Y\n[Templates]\nA=B\n[More]\nP=Q\n", {{"A", "B"}}},
        ParseCase {"an empty section", "[Templates]\n\n[Other]\nX=Y\n", {}},
        ParseCase {"no such section", "[Other]\nX=Y\n", {}},
        ParseCase {"an empty text", "", {}},
        ParseCase {"section name in any case, blanks and CR LF trimmed",
                   "\xEF\xBB\xBF[ templates ]\r\n  Касса  =  CASH \r\n", {{"Касса", "CASH"}}},
        ParseCase {"comments, blank lines, lines without equals and empty names are not entries",
                   "[Templates]\n; comment=1\n\njust text\n=NONAME\nA=B\n", {{"A", "B"}}},
        ParseCase {"an empty value stays an entry", "[Templates]\nA=\n", {{"A", ""}}},
        ParseCase {"only the first section of the name is read", "[Templates]\nA=B\n[Templates]\nC=D\n",
                   {{"A", "B"}}},
        ParseCase {"a list in code page 1251", std::string("[Templates]\n\xCA\xE0\xF1\xF1\xE0=CASH\n"),
                   {{"Касса", "CASH"}}},
        ParseCase {"a last line without line end", "[Templates]\nA=B", {{"A", "B"}}}));

TEST(TemplateList, MissingFileGivesNoEntries)
{
    EXPECT_TRUE(LoadTemplateList("/nonexistent/folder/").empty());
}

TEST(TemplateList, FilePathIsInTheTemplateFolderWithTheUpperCaseExtension)
{
    // The separator comes from the platform, so the expectations hold on any system.
    const char sep = static_cast<char>(std::filesystem::path::preferred_separator);
    const std::string folder = std::string("/opt/vm") + sep;
    EXPECT_EQ(TemplateFilePath(folder, "B=C"), folder + "TEMPLATE" + sep + "B=C.VMD");
    // A backslash inside the value becomes a folder separator: SHOP\CASH lands in TEMPLATE, then
    // SHOP, as CASH.VMD.
    EXPECT_EQ(TemplateFilePath(folder, "SHOP\\CASH"), folder + "TEMPLATE" + sep + "SHOP" + sep + "CASH.VMD");
}

} // namespace
