/*
 * Draws the program's icons in code instead of loading image files. paint draws each glyph on a 16
 * by 16 unit canvas, and render scales that canvas to a requested pixel size on a transparent
 * pixmap. icon collects renders at 16, 24, 32, 48 and 64 pixels into one QIcon, so Qt can pick the
 * closest size for each use. Small helpers draw the shapes that several glyphs share, using one
 * palette and a rounded pen.
 */
#include "ui/shell/tglyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// The palette shared by all glyphs. kCell is the fill of grid cells and of keys that are not
// highlighted.
const QColor kInk(40, 44, 52);
const QColor kPaper(255, 255, 255);
const QColor kBlue(45, 110, 200);
const QColor kGreen(40, 150, 70);
const QColor kRed(200, 50, 45);
const QColor kYellow(245, 200, 70);
const QColor kCell(225, 232, 242);

// Round joins and caps make strokes of 2 units or more end in rounded tips instead of square
// corners.
QPen inkPen(qreal width = 1.0, const QColor& colour = kInk)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A sheet whose top-right corner is cut off by 3 units, then a small L for the fold. For New, r =
// (3, 1, 10, 14) has a right edge of 13, so the cut runs from (10, 1) to (13, 4).
void page(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(inkPen());
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 3, r.top()), QPointF(r.right() - 3, r.top() + 3));
    p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.right(), r.top() + 3));
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    p.setPen(inkPen(2.0, colour));
    p.drawLine(from, to);
    const QPointF d = to - from;
    // The lower bound on the length avoids a division by zero when from equals to; the head then
    // collapses to almost a point.
    const qreal len = std::max(0.001, std::hypot(d.x(), d.y()));
    // u is the unit direction and n is its perpendicular. The head's tip lies 1.5 beyond the end
    // and its base 2.5 behind it, 3 to each side, so the head is 4 units long and 6 wide.
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    QPolygonF head;
    head << to + u * 1.5 << to - u * 2.5 + n * 3 << to - u * 2.5 - n * 3;
    p.setPen(inkPen(1.0, colour));
    p.setBrush(colour);
    p.drawPolygon(head);
}

void badgeText(QPainter& p, const QRectF& r, const QColor& fill, const QString& text)
{
    // The border uses the fill darkened by a factor of 1.4, so it shows the badge's own colour.
    p.setPen(inkPen(1.0, fill.darker(140)));
    p.setBrush(fill);
    p.drawRoundedRect(r, 2.5, 2.5);
    QFont f = p.font();
    f.setBold(true);
    // Text is 80% of the badge height. A 13-unit badge gives 10.4, which rounds to 10.
    f.setPixelSize(qRound(r.height() * 0.8));
    p.setFont(f);
    p.setPen(kPaper);
    p.drawText(r, Qt::AlignCenter, text);
}

// A grid of cells with some of them merged into one key outline.
void cells(QPainter& p, int columns, int rows, const QRectF& merged, bool splitMerged = false)
{
    // Cell size is 14 divided by the larger side, and the grid is centred in the 1..15 square. A 3
    // by 3 grid gets cells of about 4.67 starting at (1, 1); a 2 by 2 grid gets cells of 7.
    const qreal size = 14.0 / std::max(columns, rows);
    const QPointF origin(1 + (14 - size * columns) / 2, 1 + (14 - size * rows) / 2);
    p.setPen(inkPen(0.8, QColor(120, 130, 150)));
    p.setBrush(kCell);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            p.drawRect(QRectF(origin.x() + c * size, origin.y() + r * size, size, size));
    if (merged.isEmpty())
        return;
    // merged is given in cell units. Group's (0, 0, 2, 2) on a 3 by 3 grid becomes a key from (1,
    // 1) that is about 9.33 units wide and high.
    const QRectF key(origin.x() + merged.left() * size, origin.y() + merged.top() * size, merged.width() * size,
                     merged.height() * size);
    // For the split form, a red cross through the middle of the merged area replaces the outline.
    if (splitMerged) {
        p.setPen(inkPen(1.6, kRed));
        p.setBrush(Qt::NoBrush);
        p.drawLine(key.center() - QPointF(0, key.height() / 2), key.center() + QPointF(0, key.height() / 2));
        p.drawLine(key.center() - QPointF(key.width() / 2, 0), key.center() + QPointF(key.width() / 2, 0));
        return;
    }
    p.setPen(inkPen(1.6, kBlue));
    p.setBrush(QColor(190, 210, 245));
    // Inset by half a unit, so the 1.6-unit pen stays over the merged cells.
    p.drawRoundedRect(key.adjusted(0.5, 0.5, -0.5, -0.5), 1.5, 1.5);
}

void keyCap(QPainter& p, const QRectF& r, const QString& label)
{
    p.setPen(inkPen());
    p.setBrush(QColor(235, 235, 235));
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(kPaper);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(r.adjusted(1.5, 1, -1.5, -3), 1.5, 1.5);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(qRound(r.height() * 0.55));
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(r.adjusted(1.5, 1, -1.5, -3), Qt::AlignCenter, label);
}

void bookmark(QPainter& p, const QRectF& r)
{
    QPolygonF flag;
    // The notch point rises from the bottom by half the width, so an 8-wide flag is notched 4
    // units deep.
    flag << r.topLeft() << r.topRight() << r.bottomRight() << QPointF(r.center().x(), r.bottom() - r.width() / 2)
         << r.bottomLeft();
    p.setPen(inkPen(1.0, kRed.darker(130)));
    p.setBrush(kRed);
    p.drawPolygon(flag);
}

void circleText(QPainter& p, const QColor& fill, const QString& text)
{
    p.setPen(inkPen(1.0, fill.darker(140)));
    p.setBrush(fill);
    // A fixed 14-unit circle at (1, 1). The 11-pixel font is set in canvas units, so it scales
    // along with the icon.
    p.drawEllipse(QRectF(1, 1, 14, 14));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(kPaper);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, text);
}

// Every coordinate here is in 16-unit canvas space. A glyph value with no case leaves the pixmap
// transparent.
void paint(QPainter& p, TGlyphs::Glyph glyph)
{
    switch (glyph) {
    case TGlyphs::New:
        page(p, QRectF(3, 1, 10, 14));
        break;
    case TGlyphs::Open: {
        p.setPen(inkPen(1.0, QColor(170, 120, 20)));
        p.setBrush(kYellow.darker(110));
        p.drawRect(QRectF(1, 3, 13, 11));
        p.setBrush(kYellow);
        QPolygonF front;
        // The back of the folder is drawn first, then a slanted front face that overlaps it.
        front << QPointF(3, 7) << QPointF(15, 7) << QPointF(13, 14) << QPointF(1, 14);
        p.drawPolygon(front);
        break;
    }
    case TGlyphs::Save:
        p.setPen(inkPen(1.0, kBlue.darker(150)));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
        p.setBrush(kPaper);
        // The white shutter at the top and the grey label at the bottom sit over the blue disk
        // body.
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(4, 9, 8, 5.5));
        break;
    case TGlyphs::Undo: {
        QPainterPath path;
        path.moveTo(4, 6);
        // The curve runs from (4, 6) around to (12, 13), and the arrow head at its start points
        // back to the left.
        path.cubicTo(9, 2, 16, 6, 12, 13);
        p.setPen(inkPen(2.0, kBlue));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        QPolygonF head;
        head << QPointF(1, 7) << QPointF(6, 2.5) << QPointF(7, 8.5);
        p.setPen(inkPen(1.0, kBlue));
        p.setBrush(kBlue);
        p.drawPolygon(head);
        break;
    }
    case TGlyphs::Cut:
        p.setPen(inkPen(1.4));
        p.drawLine(QPointF(4, 1), QPointF(10.5, 11));
        p.drawLine(QPointF(12, 1), QPointF(5.5, 11));
        p.setBrush(Qt::NoBrush);
        p.setPen(inkPen(1.6, kRed));
        p.drawEllipse(QRectF(2, 10.5, 4.5, 4.5));
        p.drawEllipse(QRectF(9.5, 10.5, 4.5, 4.5));
        break;
    case TGlyphs::Copy:
        page(p, QRectF(1.5, 1.5, 8.5, 10));
        page(p, QRectF(6, 5, 8.5, 10));
        break;
    case TGlyphs::Paste:
        p.setPen(inkPen(1.0, QColor(120, 80, 30)));
        p.setBrush(QColor(190, 140, 80));
        p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12.5), 1.5, 1.5);
        p.setBrush(QColor(160, 160, 170));
        p.drawRect(QRectF(4, 1, 5, 3));
        page(p, QRectF(7, 6, 7.5, 9));
        break;
    case TGlyphs::LevelsAll: {
        // The same four level colours as the Level0..Level3 badges, in the same order.
        const QColor colours[4] = {kBlue, kGreen, QColor(220, 140, 20), kRed};
        for (int i = 0; i < 4; ++i) {
            p.setPen(inkPen(1.0, colours[i].darker(140)));
            p.setBrush(colours[i]);
            // i % 2 gives the column and i / 2 the row, so i = 3 lands at (8.5, 8.5).
            p.drawRoundedRect(QRectF(1 + (i % 2) * 7.5, 1 + (i / 2) * 7.5, 6.5, 6.5), 1.5, 1.5);
        }
        break;
    }
    case TGlyphs::Level0:
        badgeText(p, QRectF(1.5, 1.5, 13, 13), kBlue, QStringLiteral("0"));
        break;
    case TGlyphs::Level1:
        badgeText(p, QRectF(1.5, 1.5, 13, 13), kGreen, QStringLiteral("1"));
        break;
    case TGlyphs::Level2:
        badgeText(p, QRectF(1.5, 1.5, 13, 13), QColor(220, 140, 20), QStringLiteral("2"));
        break;
    case TGlyphs::Level3:
        badgeText(p, QRectF(1.5, 1.5, 13, 13), kRed, QStringLiteral("3"));
        break;
    case TGlyphs::CopyToLevels:
        // Sheets are drawn from the bottom up, so the yellow top sheet (i = 0) is painted last,
        // over the others.
        for (int i = 2; i >= 0; --i) {
            QPolygonF sheet;
            const qreal y = 3 + i * 3.5;
            sheet << QPointF(1, y + 2) << QPointF(6, y) << QPointF(11, y + 2) << QPointF(6, y + 4);
            p.setPen(inkPen(1.0, kBlue.darker(130)));
            p.setBrush(i == 0 ? kYellow : QColor(190, 210, 245));
            p.drawPolygon(sheet);
        }
        arrow(p, QPointF(13.5, 1.5), QPointF(13.5, 11.5), kGreen);
        break;
    case TGlyphs::Check:
        // An empty merged rectangle gives a plain grid with no key outline.
        cells(p, 3, 3, QRectF());
        p.setPen(inkPen(2.6, kGreen));
        p.drawPolyline(QPolygonF() << QPointF(3, 8) << QPointF(6.5, 12) << QPointF(14, 3));
        break;
    case TGlyphs::Note:
        p.setPen(inkPen(1.0, QColor(170, 140, 30)));
        p.setBrush(QColor(255, 235, 130));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(inkPen(1.0, QColor(130, 110, 40)));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(4, 4.5 + i * 2.5), QPointF(i == 3 ? 9 : 12, 4.5 + i * 2.5));
        break;
    case TGlyphs::Mark:
        bookmark(p, QRectF(4, 1, 8, 14));
        break;
    case TGlyphs::GotoMark:
        bookmark(p, QRectF(1.5, 1, 6.5, 12));
        arrow(p, QPointF(7, 11), QPointF(13.5, 11), kGreen);
        break;
    case TGlyphs::Download:
        // Download has an arrow pointing down into the key; Upload, below, has one pointing up out
        // of it.
        keyCap(p, QRectF(1, 9, 14, 6.5), QString());
        arrow(p, QPointF(8, 0.5), QPointF(8, 6.5), kGreen);
        break;
    case TGlyphs::Upload:
        keyCap(p, QRectF(1, 9, 14, 6.5), QString());
        arrow(p, QPointF(8, 7), QPointF(8, 2), kBlue);
        break;
    case TGlyphs::DeviceInfo:
        circleText(p, kBlue, QStringLiteral("i"));
        break;
    case TGlyphs::Interval:
        p.setPen(inkPen(1.2));
        p.setBrush(kPaper);
        p.drawEllipse(QRectF(1.5, 2.5, 13, 13));
        // The crown and its stem on top of the dial, then a red hand and an ink hand from the
        // centre at (8, 9).
        p.drawLine(QPointF(8, 2.5), QPointF(8, 1));
        p.drawLine(QPointF(6, 1), QPointF(10, 1));
        p.setPen(inkPen(1.6, kRed));
        p.drawLine(QPointF(8, 9), QPointF(11, 5.5));
        p.setPen(inkPen(1.2));
        p.drawLine(QPointF(8, 9), QPointF(8, 4.5));
        break;
    case TGlyphs::Emulator: {
        // A keyboard on the screen with one key down, and the sign of running it.
        p.setPen(inkPen(1.0, kInk));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(0.5, 1, 15, 10), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 4; ++column) {
                // Only the key in row 1, column 1 is filled blue, as the key held down.
                p.setBrush(row == 1 && column == 1 ? kBlue : kCell);
                p.drawRect(QRectF(2 + column * 3.2, 2.8 + row * 3.6, 2.6, 2.8));
            }
        QPolygonF play;
        play << QPointF(8.5, 9) << QPointF(15.5, 12.5) << QPointF(8.5, 16);
        p.setPen(inkPen(1.0, kGreen.darker(140)));
        p.setBrush(kGreen);
        p.drawPolygon(play);
        break;
    }
    case TGlyphs::KeyInput:
        keyCap(p, QRectF(1, 2, 14, 12), QStringLiteral("A"));
        break;
    case TGlyphs::CardInput:
        p.setPen(inkPen(1.0, kBlue.darker(150)));
        p.setBrush(QColor(120, 170, 230));
        p.drawRoundedRect(QRectF(0.5, 3, 15, 10), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRect(QRectF(0.5, 5, 15, 2.5));
        p.setBrush(kYellow);
        p.drawRect(QRectF(2.5, 9, 3.5, 2.5));
        break;
    case TGlyphs::CellInfo:
        keyCap(p, QRectF(0.5, 3, 11, 11), QString());
        p.setPen(inkPen(1.0, kBlue.darker(140)));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(7.5, 0.5, 8, 8));
        {
            QFont f = p.font();
            f.setBold(true);
            f.setPixelSize(7);
            p.setFont(f);
            p.setPen(kPaper);
            p.drawText(QRectF(7.5, 0.5, 8, 8), Qt::AlignCenter, QStringLiteral("i"));
        }
        break;
    case TGlyphs::Help:
        circleText(p, kGreen, QStringLiteral("?"));
        break;
    case TGlyphs::TipOfDay:
        p.setPen(inkPen(1.0, QColor(170, 130, 20)));
        p.setBrush(kYellow);
        p.drawEllipse(QRectF(3, 1, 10, 10));
        p.setBrush(QColor(150, 150, 160));
        p.setPen(inkPen(1.0, QColor(90, 90, 100)));
        p.drawRect(QRectF(5.5, 10.5, 5, 4));
        p.drawLine(QPointF(5.5, 12.5), QPointF(10.5, 12.5));
        break;
    case TGlyphs::Group:
        cells(p, 3, 3, QRectF(0, 0, 2, 2));
        break;
    case TGlyphs::Degroup:
        cells(p, 2, 2, QRectF(0, 0, 2, 2), true);
        break;
    case TGlyphs::Group2Hor:
        cells(p, 2, 2, QRectF(0, 0, 2, 1));
        break;
    case TGlyphs::Group2Ver:
        cells(p, 2, 2, QRectF(0, 0, 1, 2));
        break;
    case TGlyphs::Group4:
        cells(p, 2, 2, QRectF(0, 0, 2, 2));
        break;
    case TGlyphs::MoveMaster:
        cells(p, 3, 3, QRectF(0, 0, 3, 3));
        p.setPen(inkPen(1.0, kRed.darker(130)));
        p.setBrush(kRed);
        p.drawEllipse(QRectF(2, 2, 3.5, 3.5));
        arrow(p, QPointF(5, 5), QPointF(11.5, 11.5), kRed);
        break;
    case TGlyphs::Program: {
        // A keyboard body with three rows of keys, one of them a wide programmed key.
        p.setPen(inkPen(1.0, kInk));
        p.setBrush(QColor(70, 78, 92));
        p.drawRoundedRect(QRectF(0.5, 3, 15, 10.5), 2, 2);
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column) {
                const QRectF key(2 + column * 3.1, 4.5 + row * 2.9, 2.5, 2.3);
                // The programmed key covers columns 1 and 2 of the middle row. It is drawn once at
                // column 1, widened by one 3.1-unit step, and column 2 is skipped.
                const bool programmed = row == 1 && column >= 1 && column <= 2;
                p.setBrush(programmed ? kYellow : QColor(230, 234, 240));
                if (programmed && column == 2)
                    continue;
                p.drawRect(programmed ? key.adjusted(0, 0, 3.1, 0) : key);
            }
        break;
    }
    case TGlyphs::Layout:
        page(p, QRectF(1.5, 1, 13, 14));
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                // Cells on the diagonal, where the row equals the column, are blue and the rest
                // are plain.
                p.setBrush(row == column ? kBlue : kCell);
                p.drawRect(QRectF(3.5 + column * 3.3, 5 + row * 3.2, 2.7, 2.6));
            }
        break;
    }
}

QPixmap render(TGlyphs::Glyph glyph, int size)
{
    QPixmap pixmap(size, size);
    // Filled transparent, so only the drawn shapes cover whatever lies behind the icon.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Maps the 16-unit canvas onto the pixmap; for 24 pixels the scale is 1.5.
    p.scale(size / 16.0, size / 16.0);
    paint(p, glyph);
    return pixmap;
}

} // namespace

QIcon TGlyphs::icon(Glyph glyph)
{
    QIcon icon;
    // One render for each listed size, so each size is drawn sharp rather than scaled from another
    // bitmap.
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(render(glyph, size));
    return icon;
}

} // namespace vm
