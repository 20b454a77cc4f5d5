/*
 * Checks the main window frame that TfmMain builds. It covers each action's caption, shortcut,
 * enabled state and size tag; the order of the menu bar and its menus; six toolbars of icon-only
 * buttons with distinct hints; the four status panels and the progress bar inside panel zero at
 * many window widths; Qt's own Russian texts; the title, minimum size and icons; and a web item
 * that depends on a file in the program folder. Each test builds a fresh window through
 * makeWindow, so it reads only the fixture's temporary settings. Tests that measure geometry show
 * the window and wait until it is exposed.
 */
#include "mainwindowfixture.h"

#include "ui/common/qtrussiantexts.h"
#include "ui/shell/tmainactions.h"
#include "ui/shell/tstatuspanel.h"

#include <QAction>
#include <QRegularExpression>
#include <QSet>
#include <QIcon>
#include <QImage>
#include <QMdiSubWindow>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTranslator>

namespace {

// One row of expectations per action: the object name looked up through Actions()->get, the
// caption with '&' before the mnemonic letter, the shortcut as QKeySequence text, and whether the
// action is enabled right after UpdateActions with no layout open.
struct ActionCase {
    const char* name;
    const char* caption;
    const char* shortcut;
    // Read only after UpdateActions has run, so it states the rule for an empty MDI area and not
    // the state left by construction.
    bool enabledWithoutLayouts;
};

// Captions as the program shows them: some carry a Latin letter that looks Cyrillic.
const ActionCase kActionCases[] = {
    {"acExtNew", "Созд&ать", "Ctrl+N", true},
    {"acNew", "Создать", "", true},
    {"acOpen", "&O\u0442\u043a\u0440\u044b\u0442\u044c", "Ctrl+O", true},
    {"acClose", "&Закрыть", "", false},
    {"acCloseAll", "Зак&рыть все", "", false},
    {"acSave", "&C\u043e\u0445\u0440\u0430\u043d\u0438\u0442\u044c", "Ctrl+S", false},
    {"acSaveAs", "Сохранить &как...", "", false},
    {"acExit", "&Выход", "", true},
    {"acUndo", "&Отменить", "Ctrl+Z", false},
    {"acCut", "&Вырезать", "Ctrl+X", false},
    {"acCopy", "&Копировать", "Ctrl+C", false},
    {"acPaste", "Вст&авить", "Ctrl+V", false},
    {"acSpecialPaste", "Сп&ециальная вставка...", "Ctrl+W", false},
    {"acLayers", "Коп&ировать на уровень...", "Ctrl+L", false},
    {"acClear", "О&чистить", "", false},
    {"acSelect12", "12 (4x3)", "", false},
    {"acSelect176", "176 (22x8)", "", false},
    {"acSelectAll", "В&ыделить все", "Ctrl+A", false},
    {"acGroup", "С&группировать", "Ctrl+Alt+G", false},
    {"acDegroup", "&Разгруппировать", "Ctrl+Alt+D", false},
    {"acGroup2Ver", "Д&войная вертикальная  клавиша", "", false},
    {"acGroup4", "&Четверная  клавиша", "", false},
    {"acGroupMoveMaster", "&Переместить мастер-клавишу", "", false},
    {"acGoto", "Пе&рейти к закладке...", "Ctrl+G", false},
    {"acMarkAdd", "&Добавить/изменить", "Ctrl+M", false},
    {"acNoteAdd", "&Добавить/изменить", "Ctrl+T", false},
    {"acViewLayersAll", "&Все", "Shift+F5", false},
    {"acViewLayers0", "&0", "Shift+F1", false},
    {"acViewLayers3", "&3", "Shift+F4", false},
    {"acViewNormal", "&Нормальная", "Ctrl+F1", false},
    {"acViewSuper", "&Высокая", "Ctrl+F2", false},
    {"acViewWindows", "&O\u043a\u043d\u0430", "", true},
    {"acInfo", "Информ&ация", "F3", true},
    {"acDownLoad", "&Загрузка", "F5", false},
    {"acUpload", "&Чтение", "", false},
    {"acDeviceClear", "&Очистка памяти", "", true},
    {"acDeviceCompare", "&Сравнить с устройством", "", false},
    {"acIBD", "&Интервал", "F6", true},
    {"acWizard", "&Мастер раскладки", "", true},
    {"acServiceCheck", "П&роверка раскладки", "Ctrl+F5", false},
    {"acParameters", "&Параметры", "", true},
    {"acWindowTest", "&Тестирование", "", true},
    {"acKeyInput", "&Программирование клавиши", "Ctrl+K", false},
    {"acCardInput", "Пр&ограммирование считывателя магнитных карт", "Ctrl+R", false},
    {"acCellInfo", "И&нформация о клавише", "", true},
    {"acArrange", "&Расположить", "", false},
    {"acHelp", "&Справочная система", "F1", true},
    {"acExAbout", "&Дополнительная информация", "", true},
    {"acTipOfDay", "C\u006f&вет дня...", "", true},
    {"acAbout", "&О программе...", "", true},
};

TEST_F(MainWindowTest, ActionsHaveTheirCaptionsShortcutsAndRulesWithoutLayouts)
{
    auto window = makeWindow();
    // Applies the enable rules before any state is read; the rows below expect the result for a
    // window with no layout window.
    window->UpdateActions();
    for (const ActionCase& c : kActionCases) {
        // One test covers every row, so each failure is tagged with the action's name.
        SCOPED_TRACE(c.name);
        QAction* action = window->Actions()->get(c.name);
        // The literals are UTF-8, and the compared text includes the '&' mnemonic markers, so
        // moving a mnemonic letter fails the check.
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
        // An empty string gives an empty QKeySequence, so rows with "" assert that the action has
        // no shortcut at all.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
        EXPECT_EQ(action->isEnabled(), c.enabledWithoutLayouts);
    }
}

TEST_F(MainWindowTest, FieldActionsCarryTheirSizeTags)
{
    auto window = makeWindow();
    // The tags are compared as given. acSaveAs and acSelect64 both expect 1, so a tag is not
    // unique across all actions.
    const std::pair<const char*, int> tags[] = {{"acSelect12", 7}, {"acSelect32", 6}, {"acSelect60", 8},
                                                {"acSelect64", 1}, {"acSelect80", 9}, {"acSelect105", 4},
                                                {"acSelect128", 3}, {"acSelect176", 10}, {"acSaveAs", 1}};
    for (const auto& [name, tag] : tags)
        EXPECT_EQ(vm::TMainActions::tag(window->Actions()->get(name)), tag) << name;
}

// Collects each top-level menu's text in bar order, mnemonics included.
QStringList menuTitles(const QMenuBar* bar)
{
    QStringList titles;
    for (QAction* action : bar->actions())
        titles << action->text();
    return titles;
}

// Separators are dropped. A submenu is named by its caption, because its menu action has no object
// name to compare, and a plain command is named by its objectName, so one list mixes "ac..." names
// with captions such as "&Закладка".
QStringList itemNames(const QMenu* menu)
{
    QStringList names;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            names << (action->menu() ? action->text() : action->objectName());
    return names;
}

TEST_F(MainWindowTest, MenusHoldTheCommandsInOrder)
{
    auto window = makeWindow();
    const QMenuBar* bar = window->menuBar();
    EXPECT_EQ(menuTitles(bar), (QStringList{"&Файл", "&Правка", "&Вид", "&Устройство", "&Сервис",
                                            QString::fromUtf8("&O\u043a\u043d\u043e"), "&?"}));
    // The menus are taken by position in the order checked above, so reordering the bar breaks
    // every check that follows, not only the titles.
    const QList<QAction*> menus = bar->actions();
    EXPECT_EQ(itemNames(menus[0]->menu()), (QStringList{"acExtNew", "acOpen", "&Последнее редактирование", "acClose",
                                                        "acCloseAll", "acSave", "acSaveAs", "acImportJson",
                                                        "acExportJson", "acExportPicture", "acPrintLegends",
                                                        "acExit"}));
    EXPECT_EQ(itemNames(menus[1]->menu()),
              (QStringList{"acUndo", "acCut", "acCopy", "acPaste", "acSpecialPaste", "acLayers", "acClear",
                           "Выделит&ь поле", "acSelectAll", "&Группировать", "acGoto", "&Закладка", "&Примечание"}));
    EXPECT_EQ(itemNames(menus[2]->menu()),
              (QStringList{"&Отображаемые уровни", "&Панели инструментов", "&Детализация"}));
    EXPECT_EQ(itemNames(menus[3]->menu()),
              (QStringList{"acInfo", "acDownLoad", "acUpload", "acDeviceClear", "acDeviceCompare", "acEmulator",
                           "acIBD"}));
    EXPECT_EQ(itemNames(menus[4]->menu()), (QStringList{"acWizard", "acServiceCheck", "acParameters"}));
    EXPECT_EQ(itemNames(menus[5]->menu()),
              (QStringList{"acWindowTest", "acKeyInput", "mmCardInput", "acCellInfo", "acArrange"}));
    EXPECT_EQ(itemNames(menus[6]->menu()), (QStringList{"acHelp", "acExAbout", "acTipOfDay", "acWWW", "acAbout"}));

    // The third item of this menu is its own action, named mmCardInput, and not acCardInput. Its
    // caption has a double space, unlike the acCardInput caption in kActionCases, so the two
    // actions are checked separately.
    const QAction* cardItem = menus[5]->menu()->actions()[2];
    EXPECT_EQ(cardItem->text(), QStringLiteral("Пр&ограммирование считывателя  магнитных карт"));
}

TEST_F(MainWindowTest, SixToolbarsOfGlyphButtonsFollowTheirToggles)
{
    auto window = makeWindow();
    // Visibility and the toolbar toggles only mean something on a shown window, so the window is
    // shown and exposed before anything is read.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QList<QToolBar*>& toolbars = window->Toolbars();
    QStringList captions;
    for (QToolBar* toolbar : toolbars) {
        captions << toolbar->windowTitle();
        EXPECT_EQ(window->toolBarArea(toolbar), Qt::TopToolBarArea);
        EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        for (QAction* action : toolbar->actions()) {
            if (!action->isSeparator()) {
                EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(captions, (QStringList{"Стандартная", "Раскладка", "Устройство", "Окна", "Помощь", "Группирование"}));

    QAction* toggle = window->Actions()->get("acViewDevice");
    // The toolbars come in the same order as the captions list, so index 2 is the "Устройство"
    // toolbar that acViewDevice controls.
    QToolBar* device = toolbars[2];
    EXPECT_TRUE(toggle->isChecked());
    // Triggering the checkable action hides the toolbar and clears the check.
    toggle->trigger();
    EXPECT_FALSE(device->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    // Showing the toolbar directly sets the check again, which proves the link works in both
    // directions.
    device->show();
    EXPECT_TRUE(toggle->isChecked());
}

// A glyph-only button explains itself by its hint: words, not a bare digit, and no two alike.
TEST_F(MainWindowTest, EveryToolbarButtonHasAHintOfItsOwn)
{
    auto window = makeWindow();
    // Unicode properties make Cyrillic letters count as \w. A hint needs four word characters in a
    // row, so "2" fails and "Показывать уровень 2" passes.
    const QRegularExpression word(QStringLiteral("\\w{4,}"), QRegularExpression::UseUnicodePropertiesOption);
    QSet<QString> hints;
    for (QToolBar* toolbar : window->Toolbars()) {
        for (QAction* action : toolbar->actions()) {
            if (action->isSeparator())
                continue;
            const QString hint = action->toolTip();
            SCOPED_TRACE(action->objectName().toStdString() + ": " + hint.toStdString());
            EXPECT_TRUE(hint.contains(word));
            // A '&' would mean the menu caption's mnemonic marker reached the tooltip.
            EXPECT_FALSE(hint.contains(QLatin1Char('&')));
            // The check runs before the insert, so the first use of a hint passes and any later
            // equal hint on any toolbar fails.
            EXPECT_FALSE(hints.contains(hint));
            hints.insert(hint);
        }
    }
    // acViewLayers2 is checked by its exact hint as one worked case.
    EXPECT_EQ(window->Actions()->get("acViewLayers2")->toolTip(), QStringLiteral("Показывать уровень 2"));
}

TEST_F(MainWindowTest, StatusBarHasFourPanelsAndAHiddenFileProgressInPanelZero)
{
    auto window = makeWindow();
    // At 1000 pixels every panel has room for its designed width, which the checks below assume.
    window->resize(1000, 600);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The designed widths, wider only where the longest text a panel shows needs it.
    const int widths[4] = {250, 100, 170, 50};
    // The longest text each panel shows; panel 3 has none, so only its width is checked.
    const char* longest[4] = {"Сохранение функций кнопок", "Клавиши (255,255)-(255,255)",
                              "(255,255)(255,255) в (255,255)(255,255)", ""};
    for (int i = 0; i < 4; ++i) {
        QLabel* panel = window->StatusPanel(i);
        EXPECT_GE(panel->width(), widths[i]) << i;
        // Panel 0 keeps 80 pixels free for the progress bar, which is 80 wide. For example, a
        // panel with a 250-pixel content area must fit its longest text into 170.
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(QString::fromUtf8(longest[i])),
                  panel->contentsRect().width() - (i == 0 ? 80 : 0))
            << "cut: " << longest[i];
    }
    // Panel 3 must be exactly 50, not just at least 50.
    EXPECT_EQ(window->StatusPanel(3)->width(), 50);
    QProgressBar* progress = window->FileProgress();
    // The progress bar is a child of panel 0, so its geometry below is in panel 0's coordinates.
    EXPECT_EQ(progress->parentWidget(), window->StatusPanel(0));
    EXPECT_FALSE(progress->isVisible());
    progress->show();
    // Lets the panel lay out the bar once it is shown, before its size and position are read.
    QApplication::processEvents();
    EXPECT_EQ(progress->width(), 80);
    // QRect::right() is left + width − 1, so a panel 250 wide puts the bar's right edge at 249,
    // flush with the panel's end.
    EXPECT_EQ(progress->geometry().right(), window->StatusPanel(0)->width() - 1) << "at the panel's right end";
}

// From the smallest window up, the panels lie side by side inside the bar and the file step stops
// short of the progress bar.
TEST_F(MainWindowTest, StatusPanelsNeverOverlapAtAnySizeTheWindowAllows)
{
    auto window = makeWindow();
    // Start is what shows this window; the exposure wait comes after it.
    window->Start({});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QStatusBar* bar = window->statusBar();
    QProgressBar* progress = window->FileProgress();
    // The longest texts are set in each panel so that squeezing is measured against real content.
    window->StatusPanel(0)->setText(QStringLiteral("Сохранение функций кнопок"));
    window->StatusPanel(1)->setText(QStringLiteral("Клавиши (255,255)-(255,255)"));
    window->StatusPanel(2)->setText(QStringLiteral("(255,255)(255,255) в (255,255)(255,255)"));
    // Every width is tried with the progress bar hidden and with it shown, because the shown bar
    // takes room inside panel 0.
    for (const bool progressShown : {false, true}) {
        progress->setVisible(progressShown);
        for (const int width : {400, 500, 600, 700, 800, 1000, 1280}) {
            SCOPED_TRACE(QStringLiteral("%1 pixels, progress %2").arg(width).arg(progressShown).toStdString());
            window->resize(width, 400);
            QApplication::processEvents();
            // The minimum size could clamp a resize. A window that is not exactly at the intended
            // width would make the checks below meaningless, so the test stops here.
            ASSERT_EQ(window->width(), width);
            // Stays empty for panel 0; only panels 1 to 3 are compared with it.
            QRect previous;
            for (int i = 0; i < 4; ++i) {
                const QLabel* panel = window->StatusPanel(i);
                // Maps the panel's rectangle into status bar coordinates, so containment and order
                // are judged in one frame.
                const QRect at(panel->mapTo(bar, QPoint(0, 0)), panel->size());
                EXPECT_TRUE(bar->rect().contains(at)) << "panel " << i << " inside the bar";
                EXPECT_GT(at.width(), 0) << i;
                EXPECT_EQ(panel->contentsMargins(), window->StatusPanel(3)->contentsMargins()) << "framed alike: " << i;
                if (i > 0) {
                    // right() is the last pixel column, so a strict "greater than" means
                    // neighbouring panels share no column.
                    EXPECT_GT(at.left(), previous.right()) << "panel " << i << " after panel " << i - 1;
                }
                previous = at;
            }
            if (progressShown) {
                const QLabel* panel = window->StatusPanel(0);
                EXPECT_TRUE(panel->rect().contains(progress->geometry()));
                // TextRect is the area the panel draws text in; it must end left of the bar so no
                // text lies under it.
                EXPECT_LT(window->StatusPanel(0)->TextRect().right(), progress->geometry().left())
                    << "text runs under the bar";
            }
            // However narrow, a single key's name and the save state stay readable.
            const vm::TStatusPanel* keys = window->StatusPanel(1);
            // Even at 400 pixels, panel 1 must fit the name of a single key.
            EXPECT_GE(keys->TextRect().width(), keys->fontMetrics().horizontalAdvance(QStringLiteral("Клавиша (255,255)")));
            const vm::TStatusPanel* state = window->StatusPanel(0);
            // When the bar is shown, its width is added back, because it may cover part of the
            // panel that would otherwise hold text.
            EXPECT_GE(state->TextRect().width() + (progressShown ? progress->width() : 0),
                      state->fontMetrics().horizontalAdvance(QStringLiteral("Не сохранен")));
            // With room, every panel has its full width.
            if (width >= 1000) {
                EXPECT_EQ(window->StatusPanel(3)->width(), 50);
            }
        }
    }
}

TEST(QtTexts, QtsOwnTextsAreRussian)
{
    // Installs the translator on the application. A null result means no Russian Qt translation
    // was found, and the ASSERT stops the test before any cleanup is needed.
    QTranslator* texts = vm::InstallQtRussianTexts(*QCoreApplication::instance());
    ASSERT_NE(texts, nullptr) << "the Russian translation of Qt is installed with the program's packages";
    // "&Undo" in QLineEdit's context is the probe: without a translation, translate returns the
    // source text unchanged.
    const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
    // The translator is removed and deleted before the check, so a failing EXPECT still leaves
    // later tests with Qt's untranslated texts.
    QCoreApplication::removeTranslator(texts);
    delete texts;
    EXPECT_NE(undo, QStringLiteral("&Undo"));
}

TEST_F(MainWindowTest, WindowCannotBeSmallerThan400By300)
{
    auto window = makeWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vormatic AT"));
    EXPECT_EQ(window->minimumSize(), QSize(400, 300));
    EXPECT_NE(window->MdiArea(), nullptr);
}

// The frame and each layout window show the program's own pictures, not the platform's default.
TEST_F(MainWindowTest, FrameAndLayoutWindowsCarryTheirOwnIcons)
{
    auto window = makeWindow();
    // NewLayout opens a layout subwindow, whose icon is compared with the frame's icon.
    window->NewLayout();
    ASSERT_NE(window->MdiArea()->currentSubWindow(), nullptr);
    const QIcon icons[] = {window->windowIcon(), window->MdiArea()->currentSubWindow()->windowIcon()};
    for (const QIcon& icon : icons) {
        // Both icons are rendered at 16×16, so the pixel counts below compare the same area.
        const QImage picture = icon.pixmap(16, 16).toImage();
        ASSERT_FALSE(picture.isNull());
        int painted = 0;
        // Counts the pixels with any alpha at all.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                painted += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
        // 16 * 16 / 3 is 85, so more than 85 of the 256 pixels must be painted.
        EXPECT_GT(painted, 16 * 16 / 3) << "a picture fills a good part of its square";
    }
    // The subwindow must not reuse the frame's icon: the cache keys and the rendered images must
    // both differ.
    EXPECT_NE(icons[0].cacheKey(), icons[1].cacheKey());
    EXPECT_NE(icons[0].pixmap(16, 16).toImage(), icons[1].pixmap(16, 16).toImage());
}

TEST_F(MainWindowTest, WebItemShowsOnlyWhenTheProgramFolderNamesAnAddress)
{
    {
        auto window = makeWindow();
        window->UpdateActions();
        EXPECT_FALSE(window->Actions()->get("acWWW")->isVisible());
    }
    // Written into the fixture's program folder, which makeWindow passes to the window.
    writeProgramFile("contacts.ini", "[Contacts]\nWeb=www.example.org\nEMail=help@example.org\n");
    auto window = makeWindow();
    window->UpdateActions();
    QAction* web = window->Actions()->get("acWWW");
    EXPECT_TRUE(web->isVisible());
    // The item's caption is the Web value from the file.
    EXPECT_EQ(web->text(), QStringLiteral("www.example.org"));
}

} // namespace
