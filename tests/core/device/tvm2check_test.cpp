/*
 * Tests TVM2Check, which scans a layout and reports each finding as a numbered line. It reports
 * content on levels above MaxLevel, switches to such levels, levels holding data that no switch
 * reaches, and reached levels with no data. Run covers either the whole grid or a clipped
 * rectangle, wraps its scan in one busy-cursor begin and end, and selects the first line.
 * SelectedCell and the static CellOfRemark read a cell reference back out of a line's text. Key
 * builds the test keys from a function code and a list of filled levels.
 */
#include "core/device/tvm2check.h"

#include "core/model/tvm2document.h"
#include "core/shell/busycursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vm;

namespace {

// A key with the given function; `fill` lists the levels that hold something, and what.
enum class Fill { Codes, Release, Repeat, Click, Note };

// Each Fill kind sets a different field of its level: a press code, a release code, repeat, click
// or a note. This lets the rules show that any one of them counts as content.
KeyPtr Key(std::uint8_t func, std::vector<std::pair<int, Fill>> fill = {})
{
    KeyPtr key = NewKey();
    key->Func = func;
    for (const auto& [level, what] : fill) {
        TMacros& m = key->Levels[level];
        switch (what) {
        case Fill::Codes: m.Codes[0] = "\x1C"; break;
        case Fill::Release: m.Codes[1] = "\xF0\x1C"; break;
        case Fill::Repeat: m.Repeat = 1; break;
        case Fill::Click: m.Click = 3; break;
        case Fill::Note: m.Note = "x"; break;
        }
    }
    return key;
}

// Counts the busy-cursor calls, so the test can require exactly one begin and one end per Run.
struct CountingCursor : BusyCursor {
    int begins = 0;
    int ends = 0;
    void BeginBusy() override { ++begins; }
    void EndBusy() override { ++ends; }
};

// The two cell-remark texts; the expected lines in the tests are built from them.
const char* const kUnloaded = "Содержится информация в незагружаемых уровнях";
const char* const kLinkUnloaded = "Ссылка на незагружаемые уровни";

} // namespace

TEST(TVM2Check, EmptyLayoutHasNoRemarks)
{
    TVM2Document doc;
    TVM2Check check(doc);
    EXPECT_EQ(check.Run(), 0);
    EXPECT_TRUE(check.Lines().empty());
    // With nothing to report, no line is selected: ItemIndex is -1 and there is no cell.
    EXPECT_EQ(check.ItemIndex(), -1);
    EXPECT_FALSE(check.SelectedCell().has_value());
}

TEST(TVM2Check, RemarkLinesOfEachRule)
{
    struct Case {
        const char* what;
        int maxLevel;
        std::vector<std::tuple<int, int, std::uint8_t, std::vector<std::pair<int, Fill>>>> keys;
        std::vector<std::string> lines;
    };
    const std::string u = kUnloaded;
    const std::string l = kLinkUnloaded;
    // Cell lines read "[n] (column:row) text (levels)". Going by these cases, funcs 10 and 6
    // switch to level 3, 5 and 9 reach level 2, and 2 moves a level up or down. Cell lines are
    // ordered by column, then row, with the unloaded remark before the link remark, and level
    // remarks last.
    const std::vector<Case> cases = {
        {"note on level 3 and codes on 2 and 3 above MaxLevel 1", 1,
         {{2, 3, 0, {{3, Fill::Note}}}, {1, 5, 0, {{2, Fill::Codes}, {3, Fill::Release}}}},
         {"[1] (1:5) " + u + " (2, 3)", "[2] (2:3) " + u + " (3)"}},
        {"every kind of level content counts", 0,
         {{1, 1, 0, {{1, Fill::Repeat}, {2, Fill::Click}, {3, Fill::Note}}}},
         {"[1] (1:1) " + u + " (1, 2, 3)"}},
        {"temporary switch to an unloaded level", 1, {{4, 4, 10, {}}}, {"[1] (4:4) " + l + " (3)"}},
        {"permanent switch to an unloaded level", 2, {{7, 1, 6, {}}}, {"[1] (7:1) " + l + " (3)"}},
        {"switches within MaxLevel", 2, {{7, 1, 5, {}}, {7, 2, 9, {}}, {1, 1, 0, {{2, Fill::Codes}}}}, {}},
        {"data on an unreached level", 3, {{9, 9, 0, {{2, Fill::Codes}}}},
         {"[1] Уровень 2 содержит данные, но раскладка не имеет клавиши перехода на этот уровень"}},
        {"level up or down anywhere silences unreached levels", 3,
         {{9, 9, 0, {{2, Fill::Codes}}}, {200, 200, 2, {}}}, {}},
        {"a reached level without data", 3, {{3, 3, 1, {}}, {5, 5, 5, {}}},
         {"[1] Раскладка содержит переход на уровень 2, но уровень не имеет запрограммированных макросов"}},
        {"data on a level switch key counts as data", 3, {{5, 5, 5, {{2, Fill::Note}}}}, {}},
        {"a blank key is no content", 3, {{5, 5, kFuncNone, {}}}, {}},
        {"cell remarks column by column, then level remarks", 2,
         {{3, 1, 0, {{3, Fill::Repeat}}},
          {1, 9, 6, {{1, Fill::Note}, {3, Fill::Codes}}},
          {1, 2, 9, {}}},
         {"[1] (1:9) " + u + " (3)", "[2] (1:9) " + l + " (3)", "[3] (3:1) " + u + " (3)",
          "[4] Уровень 1 содержит данные, но раскладка не имеет клавиши перехода на этот уровень",
          "[5] Раскладка содержит переход на уровень 2, но уровень не имеет запрограммированных макросов"}},
    };
    for (const Case& c : cases) {
        TVM2Document doc;
        doc.SetMaxLevel(static_cast<std::uint8_t>(c.maxLevel));
        for (const auto& [column, row, func, fill] : c.keys)
            doc.PutKey(column, row, Key(func, fill));
        TVM2Check check(doc);
        EXPECT_EQ(check.Run(), static_cast<int>(c.lines.size())) << c.what;
        EXPECT_EQ(check.Lines(), c.lines) << c.what;
    }
}

TEST(TVM2Check, RectangleChecksOnlyItsCells)
{
    TVM2Document doc;
    doc.SetMaxLevel(1);
    doc.PutKey(1, 1, Key(0, {{1, Fill::Codes}}));       // level 1 data, unreached when alone
    doc.PutKey(2, 2, Key(0, {{3, Fill::Codes}}));       // above MaxLevel
    doc.PutKey(2, 6, Key(8, {}));                       // reaches level 1
    doc.PutKey(9, 9, Key(0, {{2, Fill::Note}}));        // above MaxLevel, outside the rectangles

    TVM2Check check(doc);
    // The rectangle spans columns 2 to 3 and rows 1 to 5. It takes (2,2) but neither (1,1) nor the
    // switch at (2,6), so only the unloaded line comes out.
    EXPECT_EQ(check.Run(2, 1, 3, 5), 1);
    EXPECT_EQ(check.Lines(), std::vector<std::string>{"[1] (2:2) " + std::string(kUnloaded) + " (3)"});

    EXPECT_EQ(check.Run(1, 1, 1, 1), 1);
    EXPECT_EQ(check.Lines(), std::vector<std::string>{
        "[1] Уровень 1 содержит данные, но раскладка не имеет клавиши перехода на этот уровень"});

    // With (2,6) inside, level 1 is reached, which leaves only the unloaded line of (2,2).
    EXPECT_EQ(check.Run(1, 1, 2, 6), 1); // the switch at (2,6) now reaches level 1

    // a rectangle past the grid's edges is clipped; the whole run sees the same
    EXPECT_EQ(check.Run(-5, 0, 300, 999), 2);
    const std::vector<std::string> clipped = check.Lines();
    EXPECT_EQ(check.Run(), 2);
    EXPECT_EQ(check.Lines(), clipped);
    // Numbering restarts at 1 on each Run, so (9,9) is the second line here.
    EXPECT_EQ(check.Lines()[1], "[2] (9:9) " + std::string(kUnloaded) + " (2)");
}

TEST(TVM2Check, FirstLineIsSelectedAndNamesItsCell)
{
    TVM2Document doc;
    doc.SetMaxLevel(0);
    doc.PutKey(12, 34, Key(0, {{1, Fill::Codes}}));
    doc.PutKey(12, 40, Key(4, {}));
    CountingCursor cursor;
    doc.SetBusyCursor(&cursor);

    TVM2Check check(doc);
    ASSERT_EQ(check.Run(), 2);
    EXPECT_EQ(cursor.begins, 1);
    EXPECT_EQ(cursor.ends, 1);
    EXPECT_EQ(check.ItemIndex(), 0);
    ASSERT_TRUE(check.SelectedCell().has_value());
    EXPECT_EQ(check.SelectedCell()->Column, 12);
    EXPECT_EQ(check.SelectedCell()->Row, 34);

    // Selecting the second line moves the cell to row 40. Index 2 is past both lines, so it resets
    // the selection to -1 with no cell.
    check.SetItemIndex(1);
    EXPECT_EQ(check.SelectedCell()->Row, 40);
    check.SetItemIndex(2);
    EXPECT_EQ(check.ItemIndex(), -1);
    EXPECT_FALSE(check.SelectedCell().has_value());

    doc.TakeKey(12, 34);
    doc.TakeKey(12, 40);
    // A rerun with nothing to report also drops the old selection.
    EXPECT_EQ(check.Run(), 0);
    EXPECT_EQ(check.ItemIndex(), -1);
    // The document was given the cursor's address, so it is detached before the cursor leaves
    // scope.
    doc.SetBusyCursor(nullptr);
}

TEST(TVM2Check, CellReferenceReadBackFromALine)
{
    struct Case {
        const char* line;
        int column; // 0: no reference
        int row;
    };
    // Only a reference written as (column:row), with plain digits from 1 to 255, is read back.
    // Zero, 256, letters, signs, spaces, a third number, a missing bracket or a stray ')' before
    // it all give no cell.
    const Case cases[] = {
        {"[1] (2:3) Содержится информация в незагружаемых уровнях (2, 3)", 2, 3},
        {"[17] (255:1) Ссылка на незагружаемые уровни (3)", 255, 1},
        {"(1:255)", 1, 255},
        {"[4] Уровень 1 содержит данные, но раскладка не имеет клавиши перехода на этот уровень", 0, 0},
        {"", 0, 0},
        {"(0:5)", 0, 0},
        {"(256:1)", 0, 0},
        {"(a:1)", 0, 0},
        {"(1:2", 0, 0},
        {") (1:2)", 0, 0},
        {"(12)", 0, 0},
        {"(1 :2)", 0, 0},
        {"(+1:2)", 0, 0},
        {"(-1:2)", 0, 0},
        {"(1:2:3)", 0, 0},
    };
    for (const Case& c : cases) {
        const auto cell = TVM2Check::CellOfRemark(c.line);
        if (c.column == 0) {
            EXPECT_FALSE(cell.has_value()) << c.line;
        } else {
            ASSERT_TRUE(cell.has_value()) << c.line;
            EXPECT_EQ(cell->Column, c.column) << c.line;
            EXPECT_EQ(cell->Row, c.row) << c.line;
        }
    }
}
