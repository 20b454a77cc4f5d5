/*
 * Checks how TLegendSheet fits key-note text into a legend and how it paints legend pages. FitText
 * is given the text room of a 15 x 12 mm legend less padding. expectInside then checks each result
 * against that room, measuring with FontAt at the fitted point size. The painting tests build a
 * document and lay it out with LayoutLegends. They paint the first page into a white image at 10
 * pixels per millimetre and look for ink at chosen pixels.
 */
#include "core/model/tvm2document.h"
#include "ui/paint/tlegendsheet.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

using vm::TLegendSheet;

// Every fitting and measuring call uses this one family, so expectInside measures lines with the
// same font the tests pass to FitText.
const QString kFamily = QStringLiteral("DejaVu Sans");

// A 15 x 12 mm legend's text room, in hundredths of a millimetre.
const QRectF kRoom(0, 0, 1500 - 2 * TLegendSheet::kPadding, 1200 - 2 * TLegendSheet::kPadding);

// Checks a fitted result three ways: its bounds lie in the room with half a unit of slack, each
// line's advance at the fitted size is no wider than the room, and the line count times the line
// spacing is no taller; the 0.01 allowances absorb rounding in the font metrics.
void expectInside(const vm::TFittedText& fitted, const QRectF& room)
{
    EXPECT_TRUE(room.adjusted(-0.5, -0.5, 0.5, 0.5).contains(fitted.bounds))
        << fitted.bounds.x() << "," << fitted.bounds.y() << " " << fitted.bounds.width() << "x"
        << fitted.bounds.height();
    const QFontMetricsF metrics(TLegendSheet::FontAt(kFamily, fitted.pointSize));
    for (const QString& line : fitted.lines)
        EXPECT_LE(metrics.horizontalAdvance(line), room.width() + 0.01) << line.toStdString();
    EXPECT_LE(fitted.lines.size() * metrics.lineSpacing(), room.height() + 0.01);
}

TEST(LegendText, ShortTextKeepsTheChosenSizeOnOneCentredLine)
{
    // Итог fits at the requested 10 points, so the size is kept, nothing is cut, and the single
    // line is centred to within one unit both ways.
    const vm::TFittedText fitted = TLegendSheet::FitText(QStringLiteral("Итог"), kRoom, kFamily, 10);
    EXPECT_EQ(fitted.lines, QStringList{QStringLiteral("Итог")});
    EXPECT_EQ(fitted.pointSize, 10);
    EXPECT_FALSE(fitted.cut);
    EXPECT_NEAR(fitted.bounds.center().x(), kRoom.center().x(), 1);
    EXPECT_NEAR(fitted.bounds.center().y(), kRoom.center().y(), 1);
    expectInside(fitted, kRoom);
}

TEST(LegendText, LongerTextWrapsAndShrinksButNeverLeavesTheLegend)
{
    // shrinks means the fitted size must end below the requested 10; cut means the text did not
    // all fit even after shrinking, so the last line must end in an ellipsis.
    struct Case {
        const char* text;
        bool shrinks;
        bool cut;
    } cases[] = {
        {"Итог чека", false, false},
        {"Промежуточный итог покупки со скидкой", true, false},
        {"Сверхдлинноесловобезпробеловкотороененапечатать", true, false},
        {"Очень длинное примечание клавиши, в котором слов гораздо больше, чем поместится на надписи размером "
         "пятнадцать на двенадцать миллиметров даже самым мелким шрифтом, какой только можно прочитать, и ещё "
         "немного слов сверху, чтобы наверняка",
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const vm::TFittedText fitted = TLegendSheet::FitText(QString::fromUtf8(c.text), kRoom, kFamily, 10);
        ASSERT_FALSE(fitted.lines.isEmpty());
        // Compares bool with bool, so a case that must keep its size fails if the size dropped,
        // and one that must shrink fails if it did not.
        EXPECT_EQ(fitted.pointSize < 10, c.shrinks) << fitted.pointSize;
        // Shrinking stops at kMinPointSize; past that the text is cut instead, as the longest case
        // expects.
        EXPECT_GE(fitted.pointSize, TLegendSheet::kMinPointSize);
        EXPECT_EQ(fitted.cut, c.cut);
        expectInside(fitted, kRoom);
        if (c.cut) {
            EXPECT_TRUE(fitted.lines.last().endsWith(QStringLiteral("…"))) << fitted.lines.last().toStdString();
        }
    }
}

TEST(LegendText, AWordShrinksBeforeItIsBrokenInTwo)
{
    // A 12 mm legend: "K10_1" is too wide at 10 points but whole at a smaller size.
    const QRectF room(0, 0, 1200 - 2 * TLegendSheet::kPadding, 1200 - 2 * TLegendSheet::kPadding);
    // Wrapping would split the single word in two; the test expects one whole line at a smaller
    // size, so a smaller size is tried before any break.
    const vm::TFittedText fitted = TLegendSheet::FitText(QStringLiteral("K10_1"), room, kFamily, 10);
    EXPECT_EQ(fitted.lines, QStringList{QStringLiteral("K10_1")});
    EXPECT_LT(fitted.pointSize, 10);
    expectInside(fitted, room);
}

TEST(LegendText, LinesOfTheLevelsStayLines)
{
    // An explicit newline gives two lines of their own rather than one line that is wrapped.
    const vm::TFittedText fitted = TLegendSheet::FitText(QStringLiteral("Кофе\nЧай"), kRoom, kFamily, 10);
    EXPECT_EQ(fitted.lines, (QStringList{QStringLiteral("Кофе"), QStringLiteral("Чай")}));
}

// The page painted at 10 pixels per millimetre, white where nothing is drawn.
QImage paintFirstPage(const TLegendSheet& sheet, const QSize& pageMm = QSize(190, 277))
{
    // At 10 pixels per millimetre the default 190 x 277 mm page becomes a 1900 x 2770 image.
    QImage image(pageMm * 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The sheet paints in hundredths of a millimetre; scaling by 0.1 turns 100 of them, one
    // millimetre, into 10 pixels.
    painter.scale(0.1, 0.1);
    const std::vector<vm::LegendPage> pages = sheet.Pages(pageMm);
    EXPECT_FALSE(pages.empty());
    if (!pages.empty())
        sheet.PaintPage(painter, pages.front(), 1, int(pages.size()));
    return image;
}

bool inked(const QImage& image, int x, int y)
{
    // Anything darker than gray level 230 counts as ink, so the anti-aliased edges of thin cut
    // lines still register.
    return qGray(image.pixel(x, y)) < 230;
}

TEST(LegendPainting, CutLinesAtTheKeySizeInMillimetresAndNoneInsideAGroup)
{
    vm::TVM2Document document;
    document.CreateGroup(2, 1, 3, 1);
    vm::LegendOptions options;
    // Three columns by two rows of legends, matching the cut lines checked below at x = 0 to 450
    // and y = top to top + 240.
    options.area = {1, 1, 3, 2};
    options.keySize = {150, 120};
    const TLegendSheet sheet(vm::LayoutLegends(document, options), options, {}, QStringLiteral("test"));
    const QImage page = paintFirstPage(sheet);
    // kHeaderHeight is in hundredths of a millimetre; divided by 10 it becomes pixels, the y where
    // the first row of legends starts.
    const int top = int(TLegendSheet::kHeaderHeight / 10);  // 7 mm of caption
    // Vertical cut lines every 15 mm in row 2; in row 1 the group's legend has none at 30 mm.
    for (int x : {0, 150, 300, 450})
        EXPECT_TRUE(inked(page, x, top + 120 + 60)) << x;
    // x = 150 is a boundary in row 1 that the group does not cover, so a line is there; x = 300
    // falls inside the group's legend, so none is.
    EXPECT_TRUE(inked(page, 150, top + 60));
    EXPECT_FALSE(inked(page, 300, top + 60));
    // Horizontal ones every 12 mm; nothing past the block.
    for (int y : {top, top + 120, top + 240})
        EXPECT_TRUE(inked(page, 75, y)) << y;
    // top + 260 lies below the last horizontal line at top + 240, and x = 470 lies right of the
    // last vertical line at 450.
    EXPECT_FALSE(inked(page, 75, top + 260));
    EXPECT_FALSE(inked(page, 470, top + 60));
}

TEST(LegendPainting, TextStaysInsideItsLegendAndTheFrameIsAnOption)
{
    vm::TVM2Document document;
    // 150 W's cannot fit a 15 mm legend at 30 points, so fitting must shrink and cut; any ink that
    // escaped would land in the empty second legend.
    document.PutNote(1, 1, std::make_unique<vm::TCellNote>(vm::TCellNote{std::string(150, 'W'), {}}));
    vm::LegendOptions options;
    options.area = {1, 1, 2, 1};
    options.keySize = {150, 150};
    vm::TLegendStyle style;
    style.pointSize = 30;
    const QImage plain = paintFirstPage(TLegendSheet(vm::LayoutLegends(document, options), options, style, "t"));
    const int top = int(TLegendSheet::kHeaderHeight / 10);
    // Much text on the first legend, none on the second: nothing inked inside the second.
    int inkInFirst = 0;
    for (int y = top + 5; y < top + 145; ++y)
        for (int x = 5; x < 145; ++x)
            inkInFirst += inked(plain, x, y);
    EXPECT_GT(inkInFirst, 100);
    // The scan keeps 2 pixels clear of the cut lines at x = 150 and x = 300 and of the row's
    // edges, so only stray text could ink it.
    for (int y = top + 2; y < top + 148; ++y)
        for (int x = 152; x < 298; ++x)
            ASSERT_FALSE(inked(plain, x, y)) << x << "," << y;

    style.frame = true;
    const QImage framed = paintFirstPage(TLegendSheet(vm::LayoutLegends(document, options), options, style, "t"));
    // The frame lies 0.4 mm inside the second legend's edge.
    EXPECT_TRUE(inked(framed, 225, top + 4));
    // The same pixel stays white in the unframed image, so the ink comes from the frame alone.
    EXPECT_FALSE(inked(plain, 225, top + 4));
}

} // namespace
