/*
 * Draws one status-bar label with a fixed preferred width and a smaller minimum width. It paints
 * its own text, elided into TextRect, on top of the frame QFrame draws. SetTextEnd narrows that
 * rectangle from the right so a child widget at the panel's end is never overdrawn.
 */
#include "ui/shell/tstatuspanel.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace vm {

namespace {

// The floor for the least width: with leastWidth 0 and designedWidth 120, the clamp gives 16.
constexpr int kSmallestWidth = 16;

} // namespace

TStatusPanel::TStatusPanel(int designedWidth, int leastWidth, QWidget* parent)
    : QLabel(parent)
    , mDesignedWidth(designedWidth)
    , mLeastWidth(std::clamp(leastWidth, kSmallestWidth, designedWidth))
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setTextFormat(Qt::PlainText);
    setMaximumWidth(designedWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize TStatusPanel::sizeHint() const
{
    return QSize(mDesignedWidth, QLabel::sizeHint().height());
}

QSize TStatusPanel::minimumSizeHint() const
{
    return QSize(mLeastWidth, QLabel::minimumSizeHint().height());
}

void TStatusPanel::SetTextEnd(int reservedRight)
{
    // Repaints only when the reserved strip actually changes.
    if (reservedRight == mReservedRight)
        return;
    mReservedRight = reservedRight;
    update();
}

QRect TStatusPanel::TextRect() const
{
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // Example: width 200 and reserved 40 end the text at x 159, unless the margins already end it
    // sooner.
    area.setRight(std::min(area.right(), width() - 1 - mReservedRight));
    return area;
}

void TStatusPanel::paintEvent(QPaintEvent* event)
{
    // The frame as any label draws it; the text cut to what the panel holds.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = TextRect();
    // Elides with the label's own font to the clipped width, so long text stops short of the
    // reserved strip.
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown,
                          foregroundRole());
}

} // namespace vm
