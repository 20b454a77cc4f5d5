/*
 * Tests how key legends are built from a document. LegendText chooses the text for one cell.
 * LayoutLegends turns an area of cells into legends positioned and sized by the key size.
 * PaginateLegends splits those legends into pages of whole columns and rows. LegendArea,
 * ParseLegendLevels, LegendLevelsText and UsedArea supply the area and the chosen levels the
 * layout works from. A GridRect is written as first column, first row, last column, last row, all
 * inclusive.
 */
#include "core/shell/legendlayout.h"

#include "core/model/tvm2document.h"
#include "core/model/usedarea.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using vm::GridRect;
using vm::Legend;
using vm::LegendOptions;

// Makes a macro key with one code and an optional note on a single level; the other levels stay
// empty, which the level checks below rely on.
std::unique_ptr<vm::TMacroButton> macro(int level, const std::string& press, const std::string& note = {})
{
    auto key = std::make_unique<vm::TMacroButton>();
    key->Func = vm::kFuncMacro;
    key->Levels[static_cast<std::size_t>(level)].Codes[0] = press;
    key->Levels[static_cast<std::size_t>(level)].Note = note;
    return key;
}

void note(vm::TVM2Document& document, int column, int row, const std::string& text)
{
    document.PutNote(column, row, std::make_unique<vm::TCellNote>(vm::TCellNote{text, {}}));
}

const Legend* legendAt(const std::vector<Legend>& legends, int column, int row)
{
    for (const Legend& l : legends)
        if (l.column == column && l.row == row)
            return &l;
    return nullptr;
}

TEST(LegendText, KeyNoteThenLevelNotesThenWhatTheGridShows)
{
    vm::TVM2Document document;
    document.PutKey(1, 1, macro(0, "\x1C", "Level A"));  // 1C: the A key
    note(document, 1, 1, "Total");
    document.PutKey(2, 1, macro(0, "\x1C", "Level A"));
    auto both = macro(0, "\x1C", "Zero");
    both->Levels[1].Note = "One";
    document.PutKey(3, 1, std::move(both));
    document.PutKey(4, 1, macro(1, "\x1C"));
    auto up = std::make_unique<vm::TMacroButton>();
    up->Func = 1;
    document.PutKey(5, 1, std::move(up));
    auto temporary = std::make_unique<vm::TMacroButton>();
    temporary->Func = 9;
    document.PutKey(6, 1, std::move(temporary));

    // A true at index i selects level i for the legend.
    const std::array<bool, vm::kLevelCount> level0{true, false, false, false};
    const std::array<bool, vm::kLevelCount> levels01{true, true, false, false};
    // The cell note wins over the key's level note.
    EXPECT_EQ(vm::LegendText(document, 1, 1, level0), "Total");
    EXPECT_EQ(vm::LegendText(document, 2, 1, level0), "Level A");
    // Notes of several chosen levels are joined with a newline, in level order.
    EXPECT_EQ(vm::LegendText(document, 3, 1, levels01), "Zero\nOne");
    EXPECT_EQ(vm::LegendText(document, 3, 1, {false, true, false, false}), "One");
    // Without notes: the codes of the chosen levels; a level not chosen shows nothing.
    EXPECT_EQ(vm::LegendText(document, 4, 1, levels01), "a");
    EXPECT_EQ(vm::LegendText(document, 4, 1, level0), "");
    // Keys that are not macros show a fixed text for their function instead of codes.
    EXPECT_EQ(vm::LegendText(document, 5, 1, level0), "▲");
    EXPECT_EQ(vm::LegendText(document, 6, 1, level0), "⇄ 2");
    // An empty cell gives no text.
    EXPECT_EQ(vm::LegendText(document, 9, 9, level0), "");
}

TEST(LayoutLegends, OneLegendPerKeyAtTheKeySizeAndAGroupAsOneLegendOfItsSize)
{
    vm::TVM2Document document;
    document.CreateGroup(2, 1, 3, 2);  // a double-width, double-height key
    document.SetMaster(3, 2);
    note(document, 3, 2, "Enter");
    LegendOptions options;
    // Columns 1 to 4 and rows 1 to 3 make 12 cells; the group covers four of them and yields one
    // legend, hence 9.
    options.area = {1, 1, 4, 3};
    options.keySize = {150, 120};
    const std::vector<Legend> legends = vm::LayoutLegends(document, options);
    EXPECT_EQ(legends.size(), 12u - 4u + 1u);
    const Legend* single = legendAt(legends, 4, 3);
    ASSERT_NE(single, nullptr);
    // A legend sits at its offset from the area's corner times the key size: column 4 gives (4 -
    // 1) * 150 = 450 and row 3 gives (3 - 1) * 120 = 240.
    EXPECT_EQ(single->x, 450);
    EXPECT_EQ(single->y, 240);
    EXPECT_EQ(single->width, 150);
    EXPECT_EQ(single->height, 120);
    // The group's legend is found at its master cell and carries that cell's note, but it spans
    // from column 2: x = (2 - 1) * 150 = 150, width 2 * 150 = 300, height 2 * 120 = 240.
    const Legend* group = legendAt(legends, 3, 2);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->cells, (GridRect{2, 1, 3, 2}));
    EXPECT_EQ(group->text, "Enter");
    EXPECT_EQ(group->x, 150);
    EXPECT_EQ(group->y, 0);
    EXPECT_EQ(group->width, 300);
    EXPECT_EQ(group->height, 240);
    // The group's other cells get no legend of their own.
    for (const auto& [c, r] : {std::pair{2, 1}, {3, 1}, {2, 2}})
        EXPECT_EQ(legendAt(legends, c, r), nullptr) << c << "," << r;
}

TEST(PaginateLegends, WholeColumnsAndRowsPerPageWithoutCuttingAGroup)
{
    vm::TVM2Document document;
    document.CreateGroup(3, 1, 4, 1);
    LegendOptions options;
    options.area = {1, 1, 6, 2};
    options.keySize = {100, 100};
    const std::vector<Legend> legends = vm::LayoutLegends(document, options);
    // Three columns fit across, but the group at 3..4 would be cut: the first page takes two.
    const std::vector<vm::LegendPage> pages = vm::PaginateLegends(legends, options, 350, 1000);
    ASSERT_EQ(pages.size(), 3u);
    // After the break following column 2, columns 3 to 5 fill 300 of the 350, which leaves column
    // 6 alone; both rows fit within the height of 1000 on every page.
    EXPECT_EQ(pages[0].cells, (GridRect{1, 1, 2, 2}));
    EXPECT_EQ(pages[1].cells, (GridRect{3, 1, 5, 2}));
    EXPECT_EQ(pages[2].cells, (GridRect{6, 1, 6, 2}));
    std::size_t total = 0;
    for (const vm::LegendPage& page : pages) {
        total += page.legends.size();
        // Positions are rebased to each page, so every legend starts at or after 0 and ends inside
        // the page.
        for (const Legend& l : page.legends) {
            EXPECT_LE(l.x + l.width, 350) << l.column << "," << l.row;
            EXPECT_LE(l.y + l.height, 1000);
            EXPECT_GE(l.x, 0);
        }
    }
    EXPECT_EQ(total, legends.size());
}

TEST(PaginateLegends, RowsGoOnFurtherPagesAndOnlyAGroupWiderThanThePageReachesPastIt)
{
    vm::TVM2Document document;
    document.CreateGroup(1, 1, 3, 1);
    LegendOptions options;
    options.area = {1, 1, 3, 3};
    options.keySize = {100, 100};
    // The group over columns 1 to 3 is 300 wide, wider than the 250 page, so it stays whole on the
    // first page and runs past its edge; the height of 200 takes two rows per page.
    const std::vector<vm::LegendPage> pages =
        vm::PaginateLegends(vm::LayoutLegends(document, options), options, 250, 200);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].cells, (GridRect{1, 1, 1, 2}));
    ASSERT_EQ(pages[0].legends.size(), 2u);
    EXPECT_EQ(pages[0].legends[0].width, 300);
    EXPECT_EQ(pages[1].cells, (GridRect{2, 1, 3, 2}));
    EXPECT_EQ(pages[1].legends.size(), 2u);  // row 1 of these columns belongs to the group
    // Row 3 is split at the same column break as rows 1 and 2, and its pages come after theirs.
    EXPECT_EQ(pages[2].cells, (GridRect{1, 3, 1, 3}));
    EXPECT_EQ(pages[3].cells, (GridRect{2, 3, 3, 3}));
}

TEST(LegendArea, TheModelsMatrixFromTheTopLeftCellOrTheCellsThemselves)
{
    vm::KeyboardModel kp64;
    kp64.columns = 8;
    kp64.rows = 8;
    // With a model, the area is the model's matrix starting at the top-left selected cell: 3 + 8 -
    // 1 = 10 and 2 + 8 - 1 = 9.
    EXPECT_EQ(vm::LegendArea({3, 2, 3, 2}, &kp64), (GridRect{3, 2, 10, 9}));
    // The columns would reach 250 + 8 - 1 = 257, so they are cut at 255.
    EXPECT_EQ(vm::LegendArea({250, 1, 250, 1}, &kp64), (GridRect{250, 1, 255, 8}));
    // Without a model, the selected cells are the area.
    EXPECT_EQ(vm::LegendArea({3, 2, 5, 4}, nullptr), (GridRect{3, 2, 5, 4}));
}

TEST(ParseLegendLevels, CommaSeparatedLevelsZeroToThree)
{
    EXPECT_EQ(vm::ParseLegendLevels("0"), (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(vm::ParseLegendLevels("3,1"), (std::array<bool, 4>{false, true, false, true}));
    // Only single digits 0 to 3 joined by single commas parse. Empty text fails, as does a stray
    // comma, another separator, two digits in a row or a sign.
    for (const char* bad : {"", "4", "0,", ",1", "0;1", "01", "-1"})
        EXPECT_FALSE(vm::ParseLegendLevels(bad).has_value()) << bad;
}

TEST(LegendLevelsText, WritesWhatParseLegendLevelsReads)
{
    // The round trip is checked only for sets with at least one level chosen, since the empty text
    // written for no level does not parse.
    for (const std::array<bool, 4>& levels : {std::array<bool, 4>{true, false, false, false},
                                             std::array<bool, 4>{false, true, false, true},
                                             std::array<bool, 4>{true, true, true, true}})
        EXPECT_EQ(vm::ParseLegendLevels(vm::LegendLevelsText(levels)), levels);
    // Levels are written in ascending order, whatever order they were read in.
    EXPECT_EQ(vm::LegendLevelsText({false, true, false, true}), "1,3");
    EXPECT_EQ(vm::LegendLevelsText({}), "");
}

TEST(UsedArea, TheBlockOfKeysNotesAndGroupsWithoutTheCardRecord)
{
    vm::TVM2Document document;
    // An empty document still reports the single cell (1, 1).
    EXPECT_EQ(vm::UsedArea(document), (GridRect{1, 1, 1, 1}));
    document.PutKey(5, 3, macro(0, "\x1C"));
    EXPECT_EQ(vm::UsedArea(document), (GridRect{5, 3, 5, 3}));
    note(document, 2, 7, "x");
    document.CreateGroup(8, 1, 9, 1);
    // The area is the bounding box of the key at (5, 3), the note at (2, 7) and the group on row 1
    // up to column 9: columns 2 to 9, rows 1 to 7.
    EXPECT_EQ(vm::UsedArea(document), (GridRect{2, 1, 9, 7}));
}

} // namespace
