/*
 * Loads the model library from the source data folder, then reads each model's decoding table at
 * that model's width and height. Per model it checks the size range, the key count, the about text
 * and that every position resolves to a key. Across all models it requires each offered matrix,
 * exactly check types and numerations 0 and 1, and at least one table that moves some key.
 */
#include "core/shell/filekbdesc.h"

#include <gtest/gtest.h>

#include <set>

// The models shipped in data/ all load, with their decoding tables, and cover
// the matrices the program offers.
TEST(ShippedModels, EveryModelAndDecodingTableLoads)
{
    vm::FileKbDesc lib(VM_SOURCE_DIR "/data/");
    lib.Initialization("Vormatic");
    // The streamed message is only evaluated when the check fails, so front() is never taken from
    // an empty list.
    ASSERT_TRUE(lib.problems().empty()) << lib.problems().front();

    std::set<std::pair<int, int>> matrices;
    std::set<int> checkTypes, numerations;
    int rewired = 0;
    for (const vm::KeyboardModel& m : lib.catalog().models()) {
        SCOPED_TRACE(m.id);
        const vm::KbDesc::WidthHeight wh = lib.GetWidthHeight(m.id);
        ASSERT_TRUE(lib.ReadTranslateFile(VM_SOURCE_DIR "/data/" + lib.GetTranslateFile(m.id), wh.column, wh.row))
            << lib.translateFileError();
        EXPECT_GE(m.size, 2048);
        EXPECT_LE(m.size, 32768);
        EXPECT_LE(m.keyCount, m.columns * m.rows);
        EXPECT_FALSE(lib.GetAbout(m.id).empty());
        matrices.insert({m.columns, m.rows});
        checkTypes.insert(m.checkType);
        numerations.insert(m.numeration);
        bool identity = true;
        for (int x = 0; x <= wh.column; ++x)
            for (int y = 0; y <= wh.row; ++y) {
                const auto k = lib.GetRealKey(x, y);
                ASSERT_TRUE(k);
                identity = identity && k->dCol == x && k->dRow == y;
            }
        rewired += identity ? 0 : 1;
    }
    const std::set<std::pair<int, int>> offered = {{4, 3}, {4, 8}, {8, 8}, {12, 5}, {15, 7}, {16, 5}, {16, 8}, {22, 8}};
    for (const auto& m : offered)
        EXPECT_TRUE(matrices.count(m)) << m.first << "x" << m.second;
    EXPECT_EQ(checkTypes, (std::set<int> {0, 1}));
    EXPECT_EQ(numerations, (std::set<int> {0, 1}));
    EXPECT_GE(rewired, 1);
}
