#pragma once

#include <QList>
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

    // Applies a read placement, or the default (10, 10, 600 x 400, normal) when
    // there is none, and shows the window.
    static void Restore(QMainWindow& window, QSettings& settings);
    static void Save(const QMainWindow& window, QSettings& settings);

    // Per toolbar (a group named after its object name) the values "Rev",
    // "Visible", "DockedTo", "LastDock", "DockRow", "DockPos", "FloatLeft",
    // "FloatTop". Toolbars without stored values stay as created.
    static void SaveToolbars(const QMainWindow& window, const QList<QToolBar*>& toolbars, QSettings& settings);
    static void RestoreToolbars(QMainWindow& window, const QList<QToolBar*>& toolbars, QSettings& settings);
};

} // namespace vm
