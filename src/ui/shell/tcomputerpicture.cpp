/*
 * Draws the two wizard pictures with QPainter in a fixed 150 x 110 drawing space, which paintEvent
 * scales and centres in the widget. paintEvent picks paintWorkstation or paintPortable by the kind
 * fixed at construction. Both shared helpers, PaintScreen and PaintKeyboard, place their details
 * as fractions of the rectangle they are given, so each part resizes with its own rectangle. The
 * three colours below are shared by every part so the cases, outlines and keys match across both
 * pictures.
 */
#include "ui/shell/tcomputerpicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vm {

namespace {

const QColor kCase(0xE4, 0xE2, 0xDC);
const QColor kOutline(0x4A, 0x4A, 0x4A);
const QColor kKeys(0xB8, 0xB6, 0xB0);

// A screen with a blue glass and the faint rows of a key layout on it.
void PaintScreen(QPainter& painter, const QRectF& glass)
{
    QLinearGradient gradient(glass.topLeft(), glass.bottomRight());
    gradient.setColorAt(0, QColor(0x3C, 0x78, 0xC8));
    gradient.setColorAt(1, QColor(0x12, 0x36, 0x78));
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(gradient);
    painter.drawRect(glass);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    // The glass is split into eighths, and the six columns start at the second eighth. With an 80
    // wide glass, cell is 10 and the marks run from 10 to 67.5, leaving 10 on the left and 12.5 on
    // the right.
    const double cell = glass.width() / 8;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 6; ++column) {
            // The rows start at 0.2, 0.42 and 0.64 of the glass height and are 0.15 tall, so the
            // last one ends at 0.79 and stays on the glass.
            painter.drawRect(QRectF(glass.left() + cell * (column + 1), glass.top() + glass.height() * (0.2 + 0.22 * row),
                                    cell * 0.75, glass.height() * 0.15));
        }
    }
}

// A keyboard seen slightly from above: a case with rows of keys.
void PaintKeyboard(QPainter& painter, const QRectF& box)
{
    QPainterPath outline;
    // The top edge is 6% narrower on each side than the bottom, which gives the tilted trapezoid
    // of the case.
    outline.moveTo(box.left() + box.width() * 0.06, box.top());
    outline.lineTo(box.right() - box.width() * 0.06, box.top());
    outline.lineTo(box.right(), box.bottom());
    outline.lineTo(box.left(), box.bottom());
    outline.closeSubpath();
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(kCase);
    painter.drawPath(outline);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kKeys);
    const int rows = 3;
    const int columns = 12;
    for (int row = 0; row < rows; ++row) {
        const double y = box.top() + box.height() * (0.18 + 0.27 * row);
        // The inset shrinks by 2.5% of the width per row (10%, 7.5%, 5%), so lower rows are wider.
        // With a 100 wide box, row 0 has keys about 6.67 wide and row 2 keys 7.5 wide.
        const double inset = box.width() * (0.1 - 0.025 * row);
        const double width = (box.width() - 2 * inset) / columns;
        // Each key starts 0.5 into its slot and is 1.5 narrower than the slot, which leaves a 1.5
        // gap between neighbouring keys.
        for (int column = 0; column < columns; ++column)
            painter.drawRect(QRectF(box.left() + inset + width * column + 0.5, y, width - 1.5, box.height() * 0.18));
    }
}

} // namespace

TComputerPicture::TComputerPicture(Kind kind, QWidget* parent)
    : QWidget(parent)
    , mKind(kind)
{
    setMinimumSize(120, 90);
    setAccessibleName(kind == Kind::Workstation ? QStringLiteral("Рабочая станция")
                                                : QStringLiteral("Портативный компьютер"));
}

void TComputerPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn in a 150 x 110 box, centred and scaled to the widget.
    const double scale = std::min(width() / 150.0, height() / 110.0);
    // The translation comes before the scale so that the centring offset is measured in widget
    // pixels, not in drawing units.
    painter.translate((width() - 150 * scale) / 2, (height() - 110 * scale) / 2);
    painter.scale(scale, scale);
    const QRectF box(0, 0, 150, 110);
    if (mKind == Kind::Workstation)
        paintWorkstation(painter, box);
    else
        paintPortable(painter, box);
}

void TComputerPicture::paintWorkstation(QPainter& painter, const QRectF&) const
{
    // System unit standing to the right of the monitor.
    painter.setPen(QPen(kOutline, 1.2));
    painter.setBrush(kCase);
    painter.drawRoundedRect(QRectF(108, 12, 34, 78), 2, 2);
    painter.setBrush(kKeys);
    painter.drawRect(QRectF(113, 20, 24, 5));
    painter.drawRect(QRectF(113, 29, 24, 5));
    painter.setBrush(QColor(0x30, 0xB0, 0x40));
    painter.drawEllipse(QPointF(125, 78), 2.5, 2.5);

    // Monitor on its stand.
    painter.setBrush(kCase);
    painter.drawRoundedRect(QRectF(8, 6, 94, 66), 3, 3);
    PaintScreen(painter, QRectF(15, 12, 80, 52));
    painter.setBrush(kCase);
    painter.drawRect(QRectF(48, 72, 14, 8));
    painter.drawRoundedRect(QRectF(32, 80, 46, 6), 2, 2);

    // The keyboard reaches y = 106, inside the 110 high drawing space, and passes under the system
    // unit's left edge at 108.
    PaintKeyboard(painter, QRectF(14, 90, 100, 16));
}

void TComputerPicture::paintPortable(QPainter& painter, const QRectF&) const
{
    // The opened lid.
    painter.setPen(QPen(kOutline, 1.2));
    painter.setBrush(kCase);
    painter.drawRoundedRect(QRectF(30, 8, 90, 62), 4, 4);
    PaintScreen(painter, QRectF(37, 14, 76, 50));

    // The base with its keyboard and touch pad, seen from above at an angle.
    QPainterPath base;
    base.moveTo(30, 70);
    base.lineTo(120, 70);
    base.lineTo(140, 100);
    base.lineTo(10, 100);
    base.closeSubpath();
    painter.setBrush(kCase);
    painter.drawPath(base);
    PaintKeyboard(painter, QRectF(32, 73, 86, 15));
    // The touch pad uses a thinner pen, and the pen goes back to 1.2 for the base's front edge
    // below.
    painter.setPen(QPen(kOutline, 0.8));
    painter.setBrush(kKeys);
    painter.drawRoundedRect(QRectF(62, 90, 26, 7), 1.5, 1.5);
    painter.setPen(QPen(kOutline, 1.2));
    // These three lines hang 3 units below the base and give it a visible thickness.
    painter.drawLine(QPointF(10, 100), QPointF(10, 103));
    painter.drawLine(QPointF(140, 100), QPointF(140, 103));
    painter.drawLine(QPointF(10, 103), QPointF(140, 103));
}

} // namespace vm
