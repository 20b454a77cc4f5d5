/*
 * Computes top-left points for tool windows that are not shown yet, from the owner's work area and
 * the screens' available geometry, adding a fixed frame estimate. InCorner and BesideOwner fall
 * back to Centred when the owner is missing or hidden. Every result except BesideOwner's two
 * beside-the-frame points passes through OnScreen. Restore and Store keep the size and place in
 * four settings keys.
 */
#include "ui/common/twindowplace.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace vm {

namespace {

// An empty rectangle, when there is no owner or it is hidden, tells the callers that there is no
// work area.
QRect WorkArea(const QWidget& window)
{
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (owner == nullptr || !owner->isVisible())
        return {};
    const QWidget* area = owner;
    if (const auto* main = qobject_cast<const QMainWindow*>(owner); main && main->centralWidget())
        area = main->centralWidget();
    return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
}

// Picks the screen with the largest overlap; ties keep the earlier screen, and no overlap at all
// leaves the primary screen, which is null when there are no screens.
QScreen* ScreenFor(const QRect& rect)
{
    QScreen* best = QGuiApplication::primaryScreen();
    int bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(rect);
        const int area = common.width() * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

} // namespace

QPoint TWindowPlace::Centred(const QWidget& window)
{
    // The frame estimate is added, so a 400x300 window counts as 416x340.
    const QSize outer = window.size() + QSize(2 * kFrameWidth, kTitleHeight + kFrameWidth);
    QRect area = WorkArea(window);
    if (area.isEmpty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    }
    // QRect::center rounds down by half a pixel, which the +1 offsets. In an 800x600 area, the
    // centre becomes (400,300), and a 416x340 outer size gives (192,130), with 192 pixels left on
    // each side.
    return OnScreen(window, area.center() + QPoint(1, 1) - QPoint(outer.width() / 2, outer.height() / 2));
}

QPoint TWindowPlace::InCorner(const QWidget& window, Qt::Corner corner)
{
    const QSize outer = window.size() + QSize(2 * kFrameWidth, kTitleHeight + kFrameWidth);
    const QRect area = WorkArea(window);
    if (area.isEmpty())
        return Centred(window);
    const bool right = corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner;
    const bool bottom = corner == Qt::BottomLeftCorner || corner == Qt::BottomRightCorner;
    // right()+1 is the first column past the area: an area at x=0 that is 1000 wide, with an outer
    // width of 416, gives x = 1000 - 8 - 416 = 576.
    const int x = right ? area.right() + 1 - kMargin - outer.width() : area.left() + kMargin;
    // Below the title bar of a maximised layout window, whose buttons stay in sight.
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const int y = bottom ? area.bottom() + 1 - kMargin - outer.height() : area.top() + titleBar + kMargin;
    return OnScreen(window, QPoint(x, y));
}

QPoint TWindowPlace::BesideOwner(const QWidget& window)
{
    const QSize outer = window.size() + QSize(2 * kFrameWidth, kTitleHeight + kFrameWidth);
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    const QRect area = WorkArea(window);
    if (owner == nullptr || area.isEmpty())
        return Centred(window);
    const QRect frame = owner->frameGeometry();
    const QScreen* screen = ScreenFor(frame);
    if (screen == nullptr)
        return InCorner(window, Qt::BottomRightCorner);
    const QRect available = screen->availableGeometry();
    // The work area's top is raised as far as needed to keep the window's bottom on the screen,
    // but never above the screen's top.
    const int top = std::max(available.top(), std::min(area.top(), available.bottom() + 1 - outer.height()));
    // The right side is tried first, then the left; these points are returned as they are, because
    // their top is already clamped.
    if (frame.right() + 1 + outer.width() <= available.right() + 1)
        return QPoint(frame.right() + 1, top);
    if (frame.left() - outer.width() >= available.left())
        return QPoint(frame.left() - outer.width(), top);
    // No room: at the screen's right edge, as far as it can be from where the owner's content starts.
    return OnScreen(window, QPoint(available.right() + 1 - outer.width(), top));
}

QPoint TWindowPlace::OnScreen(const QWidget& window, QPoint wanted)
{
    const QSize outer = window.size() + QSize(2 * kFrameWidth, kTitleHeight + kFrameWidth);
    const QScreen* screen = ScreenFor(QRect(wanted, outer));
    if (screen == nullptr)
        return wanted;
    const QRect available = screen->availableGeometry();
    // A window larger than the screen keeps its title bar on the screen.
    const int x = std::max(available.left(), std::min(wanted.x(), available.right() + 1 - outer.width()));
    const int y = std::max(available.top(), std::min(wanted.y(), available.bottom() + 1 - outer.height()));
    return {x, y};
}

bool TWindowPlace::Visible(QPoint topLeft)
{
    // The title bar's corner must be on a screen, or the user could not move the window back.
    return QGuiApplication::screenAt(topLeft + QPoint(20, 20)) != nullptr;
}

bool TWindowPlace::Restore(QWidget& window, const QSettings& settings, QSize size)
{
    // Both coordinates default to -1, meaning no place is stored. The size is applied even when
    // the place is then rejected.
    const QPoint stored(settings.value(QStringLiteral("left"), -1).toInt(), settings.value(QStringLiteral("top"), -1).toInt());
    size = QSize(settings.value(QStringLiteral("width"), size.width()).toInt(),
                 settings.value(QStringLiteral("height"), size.height()).toInt());
    window.resize(size.expandedTo(window.minimumSize()));
    // A place that is no longer on any screen (a screen removed since) is not used.
    if (stored.x() < 0 || stored.y() < 0 || !Visible(stored))
        return false;
    window.move(stored);
    return true;
}

void TWindowPlace::Store(const QWidget& window, QSettings& settings)
{
    // For a top-level window, x() and y() are the frame's top-left, which is what move() takes
    // back in Restore.
    settings.setValue(QStringLiteral("left"), window.x());
    settings.setValue(QStringLiteral("top"), window.y());
    settings.setValue(QStringLiteral("width"), window.width());
    settings.setValue(QStringLiteral("height"), window.height());
}

} // namespace vm
