/*
 * Assembles the main window's menu bar and six top toolbars from the named actions of
 * TMainActions, fetching each with get(), so a wrong name aborts at start. The same QAction
 * objects sit in menus and toolbars, so enabled state, ticks and shortcuts agree everywhere. Build
 * links each toolbar to its toggle action through a dynamic property, which ToolbarOf reads back.
 * DockMenu reuses those toggles for the docks' context menu. ToolbarOf finds a toolbar only after
 * Build has run, since only Build sets the property.
 */
#include "ui/shell/tmainmenus.h"

#include "ui/shell/tmainactions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace vm {

namespace {

// Each nullptr in names becomes a separator, so a list reads like the menu it makes.
void addActions(QMenu* menu, const TMainActions& actions, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (name == nullptr)
            menu->addSeparator();
        else
            menu->addAction(actions.get(name));
    }
}

// One toolbar: its object name, window caption, the name of its toggle action, and its buttons,
// where nullptr means a separator.
struct ToolbarRow {
    const char* objectName;
    const char* caption;
    const char* toggle;
    std::initializer_list<const char*> actions;
};

// Property on a toggle action that holds its toolbar as a QObject pointer.
const char* const kToolbarProperty = "vmToolbar";

// The toggles in menu order, shared by the View menu and DockMenu so both list the same actions.
const char* const kToolbarToggles[] = {"acViewStandart", "acViewDevice", "acViewWindows",
                                       "acViewHelp", "acViewLayout", "acViewGroup"};

} // namespace

// Null when the action carries no toolbar property: an empty QVariant converts to a null QObject
// pointer, and qobject_cast passes null through.
QToolBar* TMainMenus::ToolbarOf(const QAction* toggle)
{
    return qobject_cast<QToolBar*>(toggle->property(kToolbarProperty).value<QObject*>());
}

TMainMenus::Built TMainMenus::Build(QMainWindow& window, const TMainActions& actions)
{
    Built built;
    QMenuBar* bar = window.menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    addActions(file, actions, {"acExtNew", "acOpen"});
    // Created here and returned empty, for the recent-file list to fill.
    built.Recent = file->addMenu(QStringLiteral("&Последнее редактирование"));
    built.Recent->setObjectName(QStringLiteral("mmRecent"));
    addActions(file, actions, {nullptr, "acClose", "acCloseAll", nullptr, "acSave", "acSaveAs", nullptr, "acImportJson",
                               "acExportJson", "acExportPicture", nullptr, "acPrintLegends", nullptr, "acExit"});

    QMenu* edit = bar->addMenu(QStringLiteral("&Правка"));
    addActions(edit, actions, {"acUndo", nullptr, "acCut", "acCopy", "acPaste", "acSpecialPaste", "acLayers",
                               "acClear", nullptr});
    QMenu* select = edit->addMenu(QStringLiteral("Выделит&ь поле"));
    addActions(select, actions, {"acSelect12", "acSelect32", "acSelect60", "acSelect64", "acSelect80",
                                 "acSelect105", "acSelect128", "acSelect176"});
    addActions(edit, actions, {"acSelectAll", nullptr});
    QMenu* group = edit->addMenu(QStringLiteral("&Группировать"));
    addActions(group, actions, {"acGroup", "acDegroup", nullptr, "acGroup2Hor", "acGroup2Ver", "acGroup4", nullptr,
                                "acGroupMoveMaster"});
    addActions(edit, actions, {nullptr, "acGoto"});
    QMenu* mark = edit->addMenu(QStringLiteral("&Закладка"));
    addActions(mark, actions, {"acMarkAdd", "acMarkDelete"});
    QMenu* note = edit->addMenu(QStringLiteral("&Примечание"));
    addActions(note, actions, {"acNoteAdd", "acNoteDelete"});

    QMenu* view = bar->addMenu(QStringLiteral("&Вид"));
    QMenu* levels = view->addMenu(QStringLiteral("&Отображаемые уровни"));
    addActions(levels, actions, {"acViewLayersAll", "acViewLayers0", "acViewLayers1", "acViewLayers2",
                                 "acViewLayers3"});
    QMenu* toolbars = view->addMenu(QStringLiteral("&Панели инструментов"));
    for (const char* toggle : kToolbarToggles)
        toolbars->addAction(actions.get(toggle));
    QMenu* detail = view->addMenu(QStringLiteral("&Детализация"));
    addActions(detail, actions, {"acViewNormal", "acViewSuper"});

    QMenu* device = bar->addMenu(QStringLiteral("&Устройство"));
    addActions(device, actions, {"acInfo", nullptr, "acDownLoad", "acUpload", "acDeviceClear", "acDeviceCompare", nullptr, "acEmulator", nullptr, "acIBD"});

    QMenu* service = bar->addMenu(QStringLiteral("&Сервис"));
    addActions(service, actions, {"acWizard", "acServiceCheck", nullptr, "acParameters"});

    built.Window = bar->addMenu(QStringLiteral("&Oкно"));
    built.Window->setObjectName(QStringLiteral("mmWindow"));
    addActions(built.Window, actions, {"acWindowTest", "acKeyInput"});
    // The menu item of the card reader command reads a little differently from its caption.
    QAction* cardItem = built.Window->addAction(QStringLiteral("Пр&ограммирование считывателя  магнитных карт"));
    QAction* cardInput = actions.get("acCardInput");
    cardItem->setObjectName(QStringLiteral("mmCardInput"));
    cardItem->setShortcut(cardInput->shortcut());
    // Limits the copied shortcut to the menu widget, so it does not compete with acCardInput's
    // identical shortcut in the window; Qt treats two such shortcuts as ambiguous and fires
    // neither.
    cardItem->setShortcutContext(Qt::WidgetShortcut);
    cardItem->setIcon(cardInput->icon());
    QObject::connect(cardItem, &QAction::triggered, cardInput, &QAction::trigger);
    // Mirrors enabled and visible state on each change of acCardInput, so the rule applied to
    // acCardInput also greys or hides this item.
    QObject::connect(cardInput, &QAction::changed, cardItem, [cardItem, cardInput] {
        cardItem->setEnabled(cardInput->isEnabled());
        cardItem->setVisible(cardInput->isVisible());
    });
    addActions(built.Window, actions, {"acCellInfo", nullptr, "acArrange"});

    QMenu* help = bar->addMenu(QStringLiteral("&?"));
    addActions(help, actions, {"acHelp", nullptr, "acExAbout", "acTipOfDay", "acWWW", nullptr, "acAbout"});

    const ToolbarRow rows[] = {
        {"tbStandart", "Стандартная", "acViewStandart",
         {"acNew", "acOpen", "acSave", nullptr, "acUndo", nullptr, "acCut", "acCopy", "acPaste"}},
        {"tbLayout", "Раскладка", "acViewLayout",
         {"acViewLayersAll", "acViewLayers0", "acViewLayers1", "acViewLayers2", "acViewLayers3", nullptr, "acLayers",
          "acServiceCheck", nullptr, "acNoteAdd", "acMarkAdd", "acGoto"}},
        {"tbDevice", "Устройство", "acViewDevice", {"acDownLoad", "acUpload", nullptr, "acInfo", "acIBD", nullptr, "acEmulator"}},
        {"tbWindows", "Окна", "acViewWindows", {"acKeyInput", "acCardInput", "acCellInfo"}},
        {"tbHelp", "Помощь", "acViewHelp", {"acHelp", "acTipOfDay"}},
        {"tbGroup", "Группирование", "acViewGroup",
         {"acGroup", "acDegroup", nullptr, "acGroup2Hor", "acGroup2Ver", "acGroup4", nullptr, "acGroupMoveMaster"}},
    };
    for (const ToolbarRow& row : rows) {
        auto* toolbar = new QToolBar(QString::fromUtf8(row.caption), &window);
        toolbar->setObjectName(QString::fromLatin1(row.objectName));
        toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        toolbar->setIconSize(QSize(20, 20));
        for (const char* name : row.actions) {
            if (name == nullptr)
                toolbar->addSeparator();
            else
                toolbar->addAction(actions.get(name));
        }
        // Two rows, so that every button shows in the default 600-pixel-wide window.
        if (toolbar->objectName() == QLatin1String("tbDevice"))
            window.addToolBarBreak(Qt::TopToolBarArea);
        // Added after the break, so tbStandart and tbLayout form the first row and tbDevice
        // through tbGroup the second.
        window.addToolBar(Qt::TopToolBarArea, toolbar);
        QAction* toggle = actions.get(row.toggle);
        // Each toolbar starts visible, so its toggle starts ticked.
        toggle->setChecked(true);
        toggle->setProperty(kToolbarProperty, QVariant::fromValue<QObject*>(toolbar));
        // triggered passes the new checked state, which becomes the toolbar's visibility.
        QObject::connect(toggle, &QAction::triggered, toolbar, &QToolBar::setVisible);
        // Keeps the tick right when the toolbar is hidden some other way. isVisibleTo(&window)
        // asks only whether it shows within the window, so minimising or hiding the whole window
        // does not untick the toggles.
        QObject::connect(toolbar, &QToolBar::visibilityChanged, toggle, [toggle, toolbar, &window] {
            toggle->setChecked(toolbar->isVisibleTo(&window));
        });
        built.Toolbars << toolbar;
    }
    return built;
}

// Builds a new menu, owned by parent, on each call. Its toolbar toggles are the same actions as in
// the View menu, so their ticks agree in both places.
QMenu* TMainMenus::DockMenu(QWidget* parent, const TMainActions& actions)
{
    auto* menu = new QMenu(parent);
    QMenu* toolbars = menu->addMenu(QStringLiteral("&Панели инструментов"));
    for (const char* toggle : kToolbarToggles)
        toolbars->addAction(actions.get(toggle));
    QMenu* windows = menu->addMenu(QStringLiteral("&Окна программы"));
    QAction* notepad = windows->addAction(QStringLiteral("&Блокнот"));
    notepad->setEnabled(false);
    windows->addAction(actions.get("acKeyInput"));
    windows->addAction(actions.get("acCardInput"));
    return menu;
}

} // namespace vm
