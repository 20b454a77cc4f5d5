#include "mainwindowfixture.h"

#include "ui/shell/tmainactions.h"

#include <QAction>
#include <QTest>
#include <QToolBar>

namespace {

const char* const kNames[10] = {"Flags", "ShowCmd", "ptMinPosition_X", "ptMinPosition_Y", "ptMaxPosition_X",
                                "ptMaxPosition_Y", "rcNormalPosition_Left", "rcNormalPosition_Top",
                                "rcNormalPosition_Right", "rcNormalPosition_Bottom"};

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
    storePlacement({0, 1, -1, -1, -1, -1, 40, 50, 840, 650});
    auto window = makeWindow();
    window->Start({});
    EXPECT_EQ(placed(*window), QRect(40, 50, 800, 600));
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(40, 50));
}

TEST_F(MainWindowTest, AnyMissingPlacementValueGivesTheDefaultPlacement)
{
    for (int missing : {0, 1, 6, 9}) {
        SCOPED_TRACE(missing);
        QSettings().clear();
        storePlacement({0, 1, -1, -1, -1, -1, 40, 50, 840, 650}, missing);
        auto window = makeWindow();
        window->Start({});
        EXPECT_EQ(placed(*window), QRect(10, 10, 600, 400));
        EXPECT_FALSE(window->isMaximized());
    }
}

TEST_F(MainWindowTest, PlacementIsWrittenWhenTheWindowGoesAndReadBackNextRun)
{
    {
        auto window = makeWindow();
        window->Start({});
        window->move(30, 35);
        window->resize(700, 500);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QSettings settings;
    const int expected[10] = {0, 1, -1, -1, -1, -1, 30, 35, 730, 535};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(settings.value(QStringLiteral("Windows/Main/%1").arg(kNames[i])).toInt(), expected[i]) << kNames[i];

    auto next = makeWindow();
    next->Start({});
    EXPECT_EQ(placed(*next), QRect(30, 35, 700, 500));
}

TEST_F(MainWindowTest, MaximizedStateIsKeptWithTheNormalRectangle)
{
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
        window->Actions()->get("acViewHelp")->trigger();
        window->Actions()->get("acViewGroup")->trigger();
    }
    QSettings settings;
    EXPECT_FALSE(settings.value(QStringLiteral("Toolbars/tbHelp/Visible")).toBool());
    EXPECT_EQ(settings.value(QStringLiteral("Toolbars/tbStandart/DockedTo")).toString(), QStringLiteral("Top"));
    for (const char* key : {"Rev", "Visible", "DockedTo", "LastDock", "DockRow", "DockPos", "FloatLeft", "FloatTop"})
        EXPECT_TRUE(settings.contains(QStringLiteral("Toolbars/tbLayout/%1").arg(key))) << key;
    const int standardRow = settings.value(QStringLiteral("Toolbars/tbStandart/DockRow")).toInt();
    const int deviceRow = settings.value(QStringLiteral("Toolbars/tbDevice/DockRow")).toInt();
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

} // namespace
