/*
 * Tests how RecentFileList treats letter case. After setIgnoreCase(false), paths are kept as given
 * and only exact matches count as equal. The default ignores case, stores ASCII letters raised and
 * leaves other letters, such as Cyrillic, as they are.
 */
#include "core/shell/recentfilelist.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::string>;

TEST(RecentFileListCase, CaseSensitiveFileSystemsKeepAndCompareThePathsAsGiven)
{
    vm::RecentFileList list;
    list.setIgnoreCase(false);
    list.add("/home/u/Shop.vmd");
    list.add("/home/u/shop.vmd");
    list.add("/home/u/Shop.vmd");
    EXPECT_EQ(list.entries(), (Entries{"/home/u/Shop.vmd", "/home/u/shop.vmd"}));
    // A path that differs only in case matches nothing here, so the count stays 2.
    list.remove("/HOME/U/SHOP.VMD");
    EXPECT_EQ(list.count(), 2);
    list.remove("/home/u/shop.vmd");
    EXPECT_EQ(list.entries(), Entries{"/home/u/Shop.vmd"});
}

TEST(RecentFileListCase, CaseBlindFileSystemsRaiseAsciiLettersOnly)
{
    vm::RecentFileList list;
    EXPECT_TRUE(list.ignoresCase());
    list.add("c:\\Раскладки\\shop.vmd");
    list.add("C:\\Раскладки\\SHOP.VMD");
    // The second add counts as equal to the first, so it replaces it at the front in raised form.
    EXPECT_EQ(list.entries(), Entries{"C:\\Раскладки\\SHOP.VMD"});
}

} // namespace
