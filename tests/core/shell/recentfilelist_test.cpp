/*
 * Tests RecentFileList with its default case handling. A new path goes to the front with its ASCII
 * letters raised, and any equal entry already in the list is dropped. The list holds at most ten
 * paths.
 */
#include "core/shell/recentfilelist.h"

#include <gtest/gtest.h>

using vm::RecentFileList;
using Entries = std::vector<std::string>;

TEST(RecentFileList, AddRaisesAsciiPutsFirstAndDropsEqualEntries)
{
    RecentFileList list;
    list.add("/data/a.vmd");
    list.add("/data/Раскладка.vmd");
    list.add("/DATA/A.vmd");
    EXPECT_EQ(list.entries(), (Entries {"/DATA/A.VMD", "/DATA/Раскладка.VMD"}));

    // The later add drops the assigned lower-case entry as equal and takes the front.
    list.assign({"/data/b.vmd", "/X.VMD"});
    list.add("/DATA/B.VMD");
    EXPECT_EQ(list.entries(), (Entries {"/DATA/B.VMD", "/X.VMD"}));
}

TEST(RecentFileList, NeverHoldsMoreThanTenTheOldestFallsOff)
{
    RecentFileList list;
    for (int i = 1; i <= 12; ++i)
        list.add("f" + std::to_string(i));
    ASSERT_EQ(list.count(), 10);
    EXPECT_EQ(list.entries().front(), "F12");
    EXPECT_EQ(list.entries().back(), "F3");

    // assign also cuts the list to ten, but it does not merge equal entries: eleven copies of x
    // leave ten.
    list.assign(Entries(11, "x"));
    EXPECT_EQ(list.count(), 10);
}

TEST(RecentFileList, RemoveTakesTheFirstEqualEntryInAnyCase)
{
    RecentFileList list;
    list.assign({"A", "b", "B", "C"});
    // Only the first match is removed, so B, which also matches b, stays.
    list.remove("b");
    EXPECT_EQ(list.entries(), (Entries {"A", "B", "C"}));
    list.remove("missing");
    EXPECT_EQ(list.count(), 3);
}

TEST(RecentFileList, RemoveEmptyDropsOnlyEmptyEntries)
{
    RecentFileList list;
    list.assign({"", "A", "", "B", ""});
    list.removeEmpty();
    EXPECT_EQ(list.entries(), (Entries {"A", "B"}));
}
