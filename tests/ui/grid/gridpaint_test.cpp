/*
 * Checks how the grid paints cells by grabbing the viewport and reading pixels. A table of
 * PaintCase rows feeds one parameterised test. Each row fills the fresh document, sets detail and
 * view level, then compares one pixel at an offset inside a cell with either a fixed colour or a
 * palette role. The GridText tests count pixels that pass a colour test inside a rectangle,
 * because glyph shapes depend on the font.
 */
#include "gridfixture.h"

#include <functional>

using namespace vm;
using namespace vm::test;

namespace {

// Fixed colours expected whatever the palette. Colours that depend on the style are read from the
// grid's palette in each case.
const QColor kLightGreen(157, 255, 182);
const QColor kBlue(0, 0, 255);
const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kDarkGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);

// Column and Row are grid coordinates: row 0 and column 0 are the headers, and 0,0 is the corner.
struct PaintCase {
    const char* Name;
    std::function<void(TVM2Document&)> Setup;
    // Level 4 is the all-levels view, and 0 to 3 show a single level.
    int ViewLevel;
    // 0 is the normal cell size and 1 the high-detail size.
    int Detail;
    int Column;
    int Row;
    QPoint Offset;  // from the cell's top-left corner
    // A function of the palette, so expected colours such as Base or Highlight follow the platform
    // style.
    std::function<QColor(const QPalette&)> Expected;
};

// Wraps a fixed colour as an Expected function that ignores the palette.
auto is(const QColor& colour)
{
    return [colour](const QPalette&) { return colour; };
}

// The default levels {0} give the key codes on level 0 only. MakeKey stores the codes whatever
// func is.
void key(TVM2Document& d, int column, int row, std::uint8_t func, std::initializer_list<int> levels = {0})
{
    d.PutKey(column, row, MakeKey(func, levels));
}

class GridPaint : public GridFixture, public ::testing::WithParamInterface<PaintCase>
{
};

TEST_P(GridPaint, PaintsThePixel)
{
    const PaintCase& c = GetParam();
    // Setup is null for rows that paint an empty document.
    if (c.Setup)
        c.Setup(*document);
    // Detail and view level are set after the document is filled; the pixel read grabs the
    // viewport afresh, so it sees both.
    grid->SetDetail(c.Detail);
    grid->SetViewLevel(c.ViewLevel);
    const QColor expected = c.Expected(grid->palette());
    // Comparing name() strings compares #rrggbb without alpha and prints readable colours on
    // failure. The case name identifies the failing row.
    EXPECT_EQ(pixel(c.Column, c.Row, c.Offset.x(), c.Offset.y()).name(), expected.name()) << c.Name;
}

// A fresh grid has cell 1,1 selected, so rows on 1,1 test the highlight colour and the
// selected-cell variants. Offsets 0 and 24 are the first and last pixels of a 25-pixel cell. For
// the group 2,2 to 3,3, the outer edges are therefore the left of 2,2, the top of 3,2, the right
// of 3,3 and the bottom of 2,3, while the right of 2,2 lies inside the group and keeps Base.
const PaintCase kPaintCases[] = {
    {"empty cell has the window colour", nullptr, 4, 0, 2, 2, {12, 12},
     [](const QPalette& p) { return p.color(QPalette::Base); }},
    {"selected cell has the highlight colour", nullptr, 4, 0, 1, 1, {20, 20},
     [](const QPalette& p) { return p.color(QPalette::Highlight); }},
    {"header cell has the fixed colour", nullptr, 4, 0, 3, 0, {20, 20},
     [](const QPalette& p) { return p.color(QPalette::Button); }},
    {"header bevel is white on the left edge", nullptr, 4, 0, 3, 0, {0, 20}, is(kWhite)},
    {"corner is red while one level is viewed", nullptr, 2, 0, 0, 0, {3, 3}, is(kRed)},
    {"corner keeps the fixed colour with all levels", nullptr, 4, 0, 0, 0, {3, 3},
     [](const QPalette& p) { return p.color(QPalette::Button); }},
    {"key is light green on a single level", [](TVM2Document& d) { key(d, 2, 2, 0); }, 0, 0, 2, 2, {22, 22},
     is(kLightGreen)},
    {"key with the viewed level empty is still light green", [](TVM2Document& d) { key(d, 2, 2, 0, {1}); }, 0,
     0, 2, 2, {22, 22}, is(kLightGreen)},
    {"no light green with all levels viewed", [](TVM2Document& d) { key(d, 2, 2, 0); }, 4, 0, 2, 2, {22, 22},
     [](const QPalette& p) { return p.color(QPalette::Base); }},
    {"level up is a blue arrow", [](TVM2Document& d) { key(d, 2, 2, 1); }, 4, 0, 2, 2, {12, 10}, is(kBlue)},
    {"level down is the arrow upside down", [](TVM2Document& d) { key(d, 2, 2, 2); }, 4, 0, 2, 2, {12, 16},
     is(kBlue)},
    {"level down leaves the tip of the up arrow empty", [](TVM2Document& d) { key(d, 2, 2, 2); }, 4, 0, 2, 2,
     {12, 4}, [](const QPalette& p) { return p.color(QPalette::Base); }},
    {"go to level is a lime arrow", [](TVM2Document& d) { key(d, 2, 2, 4); }, 4, 0, 2, 2, {12, 10}, is(kLime)},
    {"temporary switch: foot as it stands", [](TVM2Document& d) { key(d, 2, 2, 8); }, 4, 0, 2, 2, {4, 14},
     is(kRed)},
    {"temporary switch: mirrored foot", [](TVM2Document& d) { key(d, 2, 2, 8); }, 4, 0, 2, 2, {13, 12},
     is(kRed)},
    {"figures double in high detail", [](TVM2Document& d) { key(d, 2, 2, 1); }, 4, 1, 2, 2, {24, 20},
     is(kBlue)},
    {"function figure on a selected cell", [](TVM2Document& d) { key(d, 1, 1, 1); }, 4, 0, 1, 1, {12, 10},
     is(kBlue)},
    {"group: left edge line", [](TVM2Document& d) { d.CreateGroup(2, 2, 3, 3); }, 4, 0, 2, 2, {0, 12},
     is(kBlack)},
    {"group: top edge line", [](TVM2Document& d) { d.CreateGroup(2, 2, 3, 3); }, 4, 0, 3, 2, {12, 0},
     is(kBlack)},
    {"group: right edge line", [](TVM2Document& d) { d.CreateGroup(2, 2, 3, 3); }, 4, 0, 3, 3, {24, 12},
     is(kBlack)},
    {"group: bottom edge line", [](TVM2Document& d) { d.CreateGroup(2, 2, 3, 3); }, 4, 0, 2, 3, {12, 24},
     is(kBlack)},
    {"group: no line inside the group", [](TVM2Document& d) { d.CreateGroup(2, 2, 3, 3); }, 4, 0, 2, 2,
     {24, 12}, [](const QPalette& p) { return p.color(QPalette::Base); }},
    {"group edge is white on a selected cell", [](TVM2Document& d) { d.CreateGroup(1, 1, 2, 2); }, 4, 0, 1, 1,
     {0, 12}, is(kWhite)},
    {"master mark", [](TVM2Document& d) { d.CreateGroup(2, 2, 3, 3); }, 4, 0, 2, 2, {11, 3}, is(kDarkGrey)},
    {"master mark only on the master", [](TVM2Document& d) { d.CreateGroup(2, 2, 3, 3); }, 4, 0, 3, 3,
     {11, 3}, [](const QPalette& p) { return p.color(QPalette::Base); }},
    {"note mark", [](TVM2Document& d) { PutNote(d, 2, 2, "n"); }, 4, 0, 2, 2, {1, 3}, is(kDarkGrey)},
    {"bookmark mark", [](TVM2Document& d) { PutNote(d, 2, 2, "", "m"); }, 4, 0, 2, 2, {7, 3}, is(kDarkGrey)},
    {"bookmark alone has no note mark", [](TVM2Document& d) { PutNote(d, 2, 2, "", "m"); }, 4, 0, 2, 2, {1, 3},
     [](const QPalette& p) { return p.color(QPalette::Base); }},
    {"note mark is silver on a selected cell", [](TVM2Document& d) { PutNote(d, 1, 1, "n"); }, 4, 0, 1, 1,
     {1, 3}, is(kSilver)},
};

// ValuesIn turns each table row into its own test under the Cells prefix.
INSTANTIATE_TEST_SUITE_P(Cells, GridPaint, ::testing::ValuesIn(kPaintCases));

// Pixels of a colour inside a part of a cell.
int countPixels(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& match)
{
    // Both bounds are inclusive because QRect's right and bottom are the last column and row
    // inside it. An empty rectangle counts 0.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += match(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

bool dark(const QColor& c)
{
    // Loose thresholds count near-black pixels as ink, not only pure black, whatever shade the
    // font renders.
    return c.red() < 80 && c.green() < 80 && c.blue() < 80;
}

bool reddish(const QColor& c)
{
    // Strongly red with little green or blue. Black or grey text fails this test, so it separates
    // the red level line from the others.
    return c.red() > 180 && c.green() < 90 && c.blue() < 90;
}

using GridText = GridFixture;

TEST_F(GridText, MacroShowsAbcOnlyWhereTheViewedLevelHasContent)
{
    // Only level 0 holds codes.
    document->PutKey(2, 2, MakeKey(0, {0}));
    const QRect cell = grid->CellRect(2, 2);
    struct {
        int Level;
        bool Text;
    } cases[] = {{4, true}, {0, true}, {1, false}};
    for (const auto& c : cases) {
        grid->SetViewLevel(c.Level);
        // Each pass grabs a new image after the level change.
        EXPECT_EQ(countPixels(shot(), cell, dark) > 0, c.Text) << "level " << c.Level;
    }
}

TEST_F(GridText, HighDetailDrawsOneLinePerLevelWithTheViewedOneRed)
{
    // Levels 0 and 2 hold "A" (1C); the line of level 2 is red when level 2 is viewed.
    document->PutKey(2, 2, MakeKey(0, {0, 2}, "\x1C", "\xF0\x1C"));
    // In high detail the cell is split into horizontal bands, one per level.
    grid->SetDetail(1);
    grid->SetViewLevel(2);
    const QRect cell = grid->CellRect(2, 2);
    // Band n starts 1 + 13·n pixels below the cell top and is 12 pixels high. Level 2, for
    // example, covers rows 27 to 38 of the cell.
    auto band = [&](int level) { return QRect(cell.left(), cell.top() + 1 + 13 * level, cell.width(), 12); };
    const QImage image = shot();
    EXPECT_GT(countPixels(image, band(0), dark), 0);
    // Level 0 is not the viewed level, so its line is dark and not red.
    EXPECT_EQ(countPixels(image, band(0), reddish), 0);
    // Level 1 has no codes, so its band has neither kind of ink.
    EXPECT_EQ(countPixels(image, band(1), dark) + countPixels(image, band(1), reddish), 0);
    EXPECT_GT(countPixels(image, band(2), reddish), 0);
    EXPECT_EQ(countPixels(image, band(3), dark) + countPixels(image, band(3), reddish), 0);
}

TEST_F(GridText, LevelDigitOfAGoToKeyIsInTheTopRightCorner)
{
    document->PutKey(2, 2, MakeKey(5));
    const QRect cell = grid->CellRect(2, 2);
    // cell.right() is the last pixel column, so right() - 7 starts a box 8 columns wide at the
    // right edge, 12 rows high.
    const QRect corner(cell.right() - 7, cell.top(), 8, 12);
    // The leftmost 4 columns must stay free of ink.
    const QRect left(cell.left(), cell.top(), 4, 12);
    EXPECT_GT(countPixels(shot(), corner, dark), 0);
    EXPECT_EQ(countPixels(shot(), left, dark), 0);
}

TEST_F(GridText, HeaderShowsColumnAndRowNumbers)
{
    // The header of column 1 and of row 1 both carry "1"; column 12's carries two digits, wider.
    const QImage image = shot();
    // Scans inside a 2-pixel margin to skip bevels and grid lines, and returns the span from the
    // leftmost to the rightmost dark pixel. With no ink, left stays at the right edge and right at
    // the left, giving a negative width that the check below catches.
    auto inkWidth = [&](const QRect& r) {
        int left = r.right(), right = r.left();
        for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
            for (int x = r.left() + 2; x < r.right() - 1; ++x)
                if (dark(image.pixelColor(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left + 1;
    };
    const int one = inkWidth(grid->CellRect(1, 0));
    EXPECT_GT(one, 0);
    // The row header of row 1 must show ink as wide as the column header of column 1.
    EXPECT_EQ(inkWidth(grid->CellRect(0, 1)), one);
    // Two digits must be more than 2 pixels wider than one.
    EXPECT_GT(inkWidth(grid->CellRect(12, 0)), one + 2);
}

TEST_F(GridText, DetailChangesTheCellSizeButNotTheHeaders)
{
    // Data cells are 25 pixels square at detail 0 and 55 at detail 1. The header column's width
    // and the header row's height stay 25.
    EXPECT_EQ(grid->CellRect(1, 1).size(), QSize(25, 25));
    grid->SetDetail(1);
    EXPECT_EQ(grid->CellRect(1, 1).size(), QSize(55, 55));
    EXPECT_EQ(grid->CellRect(0, 1).width(), 25);
    EXPECT_EQ(grid->CellRect(1, 0).height(), 25);
}

} // namespace
