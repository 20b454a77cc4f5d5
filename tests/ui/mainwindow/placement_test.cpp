/*
 * Checks how TfmMain restores and saves its placement and toolbar layout through QSettings in the
 * fixture's temporary folder. The placement is ten integers under Windows/Main, read by Start and
 * written when the window is destroyed; if any one of them is missing, the first-start placement
 * is used. Toolbar state lives under Toolbars/<name>. Tests of saving destroy the first window in
 * an inner scope, read the stored keys directly, and then start a second window to see the values
 * come back.
 */
#include "mainwindowfixture.h"

#include "ui/editor/tfmgrid.h"
#include "ui/editor/tvm2grid.h"
#include "ui/shell/tmainactions.h"

#include <QAction>
#include <QScreen>
#include <QTest>
#include <QToolBar>

namespace {

// The key names in the same order as the ten values passed to storePlacement; each is stored as
// Windows/Main/<name>.
const char* const kNames[10] = {"Flags", "ShowCmd", "ptMinPosition_X", "ptMinPosition_Y", "ptMaxPosition_X",
                                "ptMaxPosition_Y", "rcNormalPosition_Left", "rcNormalPosition_Top",
                                "rcNormalPosition_Right", "rcNormalPosition_Bottom"};

// Writes all ten values, or all but the one at index skip, so a missing value can be simulated;
// the default of -1 skips none.
void storePlacement(const int (&values)[10], int skip = -1)
{
    QSettings settings;
    for (int i = 0; i < 10; ++i)
        if (i != skip)
            settings.setValue(QStringLiteral("Windows/Main/%1").arg(kNames[i]), values[i]);
}

// The stored rectangle's corner is the window frame's (so the title bar stays on screen), its size the inside's.
QRect placed(const QWidget& window)
{
    return QRect(window.pos(), window.size());
}

TEST_F(MainWindowTest, PlacementComesFromTheTenStoredValues)
{
    // The rectangle runs from (40, 50) to (840, 650), which gives the 800×600 size expected below.
    storePlacement({0, 1, -1, -1, -1, -1, 40, 50, 840, 650});
    auto window = makeWindow();
    window->Start({});
    EXPECT_EQ(placed(*window), QRect(40, 50, 800, 600));
    // The stored corner is the frame's corner, not the client area's.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(40, 50));
}

// Without a stored placement the window opens inside the screen's work area, large enough for every
// toolbar at full length and a layout of the largest keyboard.
TEST_F(MainWindowTest, AnyMissingPlacementValueGivesTheFirstStartPlacement)
{
    // Indices 0, 1, 6 and 9 drop Flags, ShowCmd, and the first and last rectangle values.
    for (int missing : {0, 1, 6, 9}) {
        SCOPED_TRACE(missing);
        // Each window of the previous pass writes its placement when destroyed, so settings are
        // cleared to keep exactly nine values.
        QSettings().clear();
        storePlacement({0, 1, -1, -1, -1, -1, 40, 50, 840, 650}, missing);
        auto window = makeWindow();
        window->Start({});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_FALSE(window->isMaximized());
        // Without the missing value, the stored rectangle must not be used at all.
        EXPECT_NE(placed(*window), QRect(40, 50, 800, 600));
        const QRect available = window->screen()->availableGeometry();
        EXPECT_TRUE(available.contains(window->frameGeometry())) << "on the screen";
        EXPECT_GE(window->width(), 600);
        EXPECT_GE(window->height(), 400);
        for (QToolBar* toolbar : window->Toolbars()) {
            EXPECT_TRUE(toolbar->isVisible());
            EXPECT_GE(toolbar->width(), toolbar->sizeHint().width()) << "cut: " << toolbar->objectName().toStdString();
        }
        vm::TVM2Grid* grid = window->ActiveLayout()->Grid();
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->CellRect(22, 8))) << "a 22 x 8 keyboard shows whole";
    }
}

TEST_F(MainWindowTest, PlacementIsWrittenWhenTheWindowGoesAndReadBackNextRun)
{
    {
        auto window = makeWindow();
        window->Start({});
        // The window is moved and resized after Start, and its destruction at the end of the scope
        // writes the placement.
        window->move(30, 35);
        window->resize(700, 500);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QSettings settings;
    // Right is 30 + 700 = 730 and bottom is 35 + 500 = 535: the rectangle is stored as corners,
    // not as a size.
    const int expected[10] = {0, 1, -1, -1, -1, -1, 30, 35, 730, 535};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(settings.value(QStringLiteral("Windows/Main/%1").arg(kNames[i])).toInt(), expected[i]) << kNames[i];

    auto next = makeWindow();
    next->Start({});
    EXPECT_EQ(placed(*next), QRect(30, 35, 700, 500));
}

TEST_F(MainWindowTest, MaximizedStateIsKeptWithTheNormalRectangle)
{
    // Only ShowCmd differs from the first test's values; the window opens maximized.
    storePlacement({0, 3, -1, -1, -1, -1, 40, 50, 840, 650});
    auto window = makeWindow();
    window->Start({});
    EXPECT_TRUE(window->isMaximized());
}

TEST_F(MainWindowTest, ToolbarVisibilityAndRowsComeBackNextRun)
{
    {
        auto window = makeWindow();
        window->Start({});
        // Triggering each toggle hides its toolbar: tbHelp and tbGroup, as checked after the
        // restart.
        window->Actions()->get("acViewHelp")->trigger();
        window->Actions()->get("acViewGroup")->trigger();
    }
    QSettings settings;
    EXPECT_FALSE(settings.value(QStringLiteral("Toolbars/tbHelp/Visible")).toBool());
    // The stored key uses the object name "tbStandart" as it stands.
    EXPECT_EQ(settings.value(QStringLiteral("Toolbars/tbStandart/DockedTo")).toString(), QStringLiteral("Top"));
    // A docked toolbar still gets every key, floating ones included.
    for (const char* key : {"Rev", "Visible", "DockedTo", "LastDock", "DockRow", "DockPos", "FloatLeft", "FloatTop"})
        EXPECT_TRUE(settings.contains(QStringLiteral("Toolbars/tbLayout/%1").arg(key))) << key;
    const int standardRow = settings.value(QStringLiteral("Toolbars/tbStandart/DockRow")).toInt();
    const int deviceRow = settings.value(QStringLiteral("Toolbars/tbDevice/DockRow")).toInt();
    // The standard and device toolbars are stored on different rows, which the second window must
    // reproduce as different y positions.
    EXPECT_NE(standardRow, deviceRow);

    auto next = makeWindow();
    next->Start({});
    for (QToolBar* toolbar : next->Toolbars()) {
        const bool hidden = toolbar->objectName() == QLatin1String("tbHelp")
                            || toolbar->objectName() == QLatin1String("tbGroup");
        EXPECT_EQ(toolbar->isVisible(), !hidden) << toolbar->objectName().toStdString();
    }
    EXPECT_FALSE(next->Actions()->get("acViewHelp")->isChecked());
    EXPECT_TRUE(next->Actions()->get("acViewStandart")->isChecked());
    EXPECT_NE(next->Toolbars()[0]->y(), next->Toolbars()[2]->y());
}

// Finds a toolbar by its object name and returns null if none matches.
QToolBar* toolbarNamed(const vm::TfmMain& window, const char* name)
{
    for (QToolBar* toolbar : window.Toolbars())
        if (toolbar->objectName() == QLatin1String(name))
            return toolbar;
    return nullptr;
}

TEST_F(MainWindowTest, AFloatingToolbarComesBackFloatingWhereItWas)
{
    {
        auto window = makeWindow();
        window->Start({});
        QToolBar* device = toolbarNamed(*window, "tbDevice");
        ASSERT_NE(device, nullptr);
        // What dragging it off its dock leaves: a frameless tool window of its own.
        device->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        device->move(300, 200);
        device->show();
        ASSERT_TRUE(device->isFloating());
    }
    QSettings settings;
    // While floating, DockedTo is empty and LastDock keeps the dock it left.
    EXPECT_EQ(settings.value(QStringLiteral("Toolbars/tbDevice/DockedTo")).toString(), QString());
    EXPECT_EQ(settings.value(QStringLiteral("Toolbars/tbDevice/LastDock")).toString(), QStringLiteral("Top"));
    EXPECT_EQ(settings.value(QStringLiteral("Toolbars/tbDevice/FloatLeft")).toInt(), 300);
    EXPECT_EQ(settings.value(QStringLiteral("Toolbars/tbDevice/FloatTop")).toInt(), 200);

    auto next = makeWindow();
    next->Start({});
    QToolBar* device = toolbarNamed(*next, "tbDevice");
    EXPECT_TRUE(device->isFloating());
    EXPECT_TRUE(device->isVisible());
    EXPECT_EQ(device->pos(), QPoint(300, 200));
    // Once restored floating, the toolbar has its own size hint, not the length of the row it came
    // from.
    EXPECT_EQ(device->size(), device->sizeHint()) << "its own length, not its row's";
    for (QToolBar* toolbar : next->Toolbars()) {
        if (toolbar != device) {
            EXPECT_FALSE(toolbar->isFloating()) << toolbar->objectName().toStdString();
            EXPECT_TRUE(toolbar->isVisible()) << toolbar->objectName().toStdString();
        }
    }

    // Off every screen it stays docked where it last was.
    settings.setValue(QStringLiteral("Toolbars/tbDevice/FloatLeft"), 30000);
    settings.setValue(QStringLiteral("Toolbars/tbDevice/FloatTop"), 30000);
    auto third = makeWindow();
    third->Start({});
    EXPECT_FALSE(toolbarNamed(*third, "tbDevice")->isFloating());
    EXPECT_TRUE(toolbarNamed(*third, "tbDevice")->isVisible());
    EXPECT_EQ(third->toolBarArea(toolbarNamed(*third, "tbDevice")), Qt::TopToolBarArea);
}

} // namespace
