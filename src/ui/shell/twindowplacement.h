#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

class QMainWindow;
class QSettings;
class QToolBar;

namespace vm {

// The main window's placement and the docking state of its toolbars, kept in the
// settings store under "Windows/Main" and "Toolbars".
//
// Placement is ten integers named after the fields of a window placement record
// ("Flags", "ShowCmd", "ptMinPosition_X", ... "rcNormalPosition_Bottom"); the normal
// rectangle is the window's client area in its normal state (right and bottom
// exclusive), "ShowCmd" 1 normal, 2 minimized, 3 maximized.
class TWindowPlacement
{
public:
    enum ShowCmd { ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3 };

    struct Placement {
        QRect NormalRect;
        int ShowCmd = ShowNormal;
    };

    // Nothing when any of the ten values is missing or unreadable.
    static std::optional<Placement> Read(QSettings& settings);
    static void Write(QSettings& settings, const Placement& placement);

    // Applies a read placement, or the first start's place when there is none,
    // and shows the window.
    static void Restore(QMainWindow& window, QSettings& settings, int roomBeside = 0);
    static void Save(const QMainWindow& window, QSettings& settings);
    // Where the window opens when no placement is stored: 10 pixels inside the corner of the screen's
    // work area, large enough for every toolbar and a useful part of a layout, and wholly on the screen;
    // narrower, down to what it needs, to leave `roomBeside` pixels for a tool window next to it.
    static QRect FirstStart(QMainWindow& window, int roomBeside = 0);

    // A toolbar that floated, and where its frame's corner was.
    struct Floating {
        QToolBar* Toolbar;
        QPoint TopLeft;
    };

    // Per toolbar (a group named after its object name) the values "Rev",
    // "Visible", "DockedTo", "LastDock", "DockRow", "DockPos", "FloatLeft",
    // "FloatTop"; "DockedTo" is empty while the toolbar floats. Toolbars without
    // stored values stay as created.
    static void SaveToolbars(const QMainWindow& window, const QList<QToolBar*>& toolbars, QSettings& settings);
    // Docks every stored toolbar where it was (a floating one where it was last docked) and gives back
    // the visible ones that floated at a place still on a screen, for FloatToolbars once the window shows.
    static QList<Floating> RestoreToolbars(QMainWindow& window, const QList<QToolBar*>& toolbars,
                                           QSettings& settings);
    static void FloatToolbars(const QList<Floating>& floating);
};

} // namespace vm
