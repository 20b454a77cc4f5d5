/*
 * Runs ParseTips over a table of raw file texts. Blank-line runs separate tips, and a tip's lines
 * are trimmed and joined by single spaces. '#' lines vanish without ending a tip, and a byte order
 * mark and CR are ignored. Text that is not valid UTF-8, even by a cut-off last sequence, is read
 * as code page 1251.
 */
#include "core/shell/tipsfile.h"

#include <gtest/gtest.h>

namespace {

using Tips = std::vector<std::string>;

TEST(TipsFile, ParagraphsBecomeTipsAndCommentsAndBlankRunsAreSkipped)
{
    const struct {
        const char* name;
        std::string bytes;
        Tips expected;
    } cases[] = {
        {"empty", "", {}},
        {"only comments", "# a\n#b\n\n", {}},
        {"joined lines", "one\n  two  \n\nthree", {"one two", "three"}},
        {"crlf and byte order mark", "\xEF\xBB\xBFone\r\n\r\n\r\ntwo\r\n", {"one", "two"}},
        {"comment inside a tip", "one\n# note\ntwo\n", {"one two"}},
        {"utf-8 kept", "Совет\n", {"Совет"}},
        {"code page 1251 read", std::string("\xD1\xEE\xE2\xE5\xF2\n"), {"Совет"}},
        {"cut utf-8 sequence is code page text", std::string("a\xD0"), {"a\xD0\xA0"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vm::ParseTips(c.bytes), c.expected) << c.name;
}

} // namespace
