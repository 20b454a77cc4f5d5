#pragma once

#include <QList>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace vm {

class TMainActions;

// Builds the main window's menu bar and its six toolbars from its actions.
class TMainMenus
{
public:
    struct Built {
        QMenu* Recent = nullptr;   // "&Последнее редактирование", filled by the recent-file list
        QMenu* Window = nullptr;   // "&Oкно", which also lists the layout windows
        QList<QToolBar*> Toolbars; // Стандартная, Раскладка, Устройство, Окна, Помощь, Группирование
    };

    static Built Build(QMainWindow& window, const TMainActions& actions);
    // The context menu of the docks: the toolbar toggles and the program's windows.
    // The toolbar a toggle action shows and hides.
    static QToolBar* ToolbarOf(const QAction* toggle);
    static QMenu* DockMenu(QWidget* parent, const TMainActions& actions);
};

} // namespace vm
