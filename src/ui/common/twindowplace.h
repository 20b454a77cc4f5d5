#pragma once

#include <QPoint>
#include <QSize>
#include <Qt>

class QSettings;
class QWidget;

namespace vm {

// Where a tool window goes the first time it is shown, before the user has chosen a place for it:
// in a corner of its owner's work area, wholly on the owner's screen.
class TWindowPlace
{
public:
    // Room the window manager's frame takes around a window that is not shown yet.
    static constexpr int kFrameWidth = 8;
    static constexpr int kTitleHeight = 32;
    // Distance from the corner of the work area.
    static constexpr int kMargin = 8;

    // The top-left point for `window` in `corner` of its owner's work area (the main window's central
    // widget, or the owner itself), or centred on the screen when it has no owner.
    static QPoint InCorner(const QWidget& window, Qt::Corner corner);
    // The top-left point for `window` beside its owner's frame (right of it, else left of it), level with
    // the top of the owner's work area, when the owner's screen has room there; at the screen's right edge
    // otherwise, over the owner's far side.
    static QPoint BesideOwner(const QWidget& window);
    // The top-left point for `window` centred on that work area (or on the screen).
    static QPoint Centred(const QWidget& window);
    // `wanted` moved as little as needed for the whole window, frame included, to be on the screen
    // that holds most of it.
    static QPoint OnScreen(const QWidget& window, QPoint wanted);
    // True when a point stored earlier lies on one of the screens there are now.
    static bool Visible(QPoint topLeft);

    // The size and place kept in the current group of `settings` ("left", "top", "width", "height"):
    // the size (never below the window's minimum; `size` when none is kept), and the place when one is kept
    // and still on a screen. True when the window was placed.
    static bool Restore(QWidget& window, const QSettings& settings, QSize size);
    static void Store(const QWidget& window, QSettings& settings);
};

} // namespace vm
