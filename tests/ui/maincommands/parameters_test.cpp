// "&Параметры" and the layout properties (Ctrl+B) in the real main window, and the settings it
// loads when it is made and writes back when it goes.
#include "../fileflows/fileflowsfixture.h"

#include "core/shell/memorysettingsstore.h"
#include "ui/editor/tvm2grid.h"
#include "ui/shell/tfmparameters.h"
#include "ui/shell/tmainactions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using vm::TfmParameters;

// MainWindowParameters builds on FileFlowsTest, which supplies window(), settings, context(),
// mFolder and makeLayout as used below, and adds helpers for driving the parameters dialog.
class MainWindowParameters : public FileFlowsTest {
protected:
    // Runs `inside` once the settings dialog shows; it must close the dialog. False when it never showed.
    bool whileShown(const std::function<void()>& command, const std::function<void(TfmParameters&)>& inside)
    {
        // The dialog is fetched before command runs so the zero-delay timer can be parented to it;
        // the timer fires on the next event-loop pass, which is the dialog's own modal loop once
        // command has opened it.
        TfmParameters* dialog = window().ParametersDialog();
        EXPECT_NE(dialog, nullptr);
        bool shown = false;
        QTimer::singleShot(0, dialog, [dialog, inside, &shown] {
            shown = dialog->isVisible();
            // If the dialog is not visible when the timer fires, it is rejected and shown stays
            // false, so the caller's ASSERT fails instead of the test waiting on a dialog.
            if (shown)
                inside(*dialog);
            else
                dialog->reject();
        });
        command();
        return shown;
    }

    static std::vector<bool> visiblePages(const TfmParameters& d)
    {
        std::vector<bool> pages;
        // Each page index from 0 to PageCount - 1 gets one entry, so the result compares directly
        // with a vector of bools; the Ctrl+B test expects only the fifth entry to be true.
        for (int page = 0; page < TfmParameters::PageCount; ++page)
            pages.push_back(d.pcPages->isTabVisible(page));
        return pages;
    }

    // The Ctrl+B test needs the window shown and active before its key click; the assert stops the
    // test if the window never becomes active.
    void showWindow()
    {
        window().show();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
};

TEST_F(MainWindowParameters, OkStoresTheSettingsAndRestartsTheAutosaveTimerCancelChangesNothing)
{
    // Starting with autosave off lets the test show both outcomes: Cancel leaves it off and Ok
    // turns it on.
    settings.setAutosave(false);
    window().Start({});
    ASSERT_FALSE(window().AutosaveTimer().isActive());
    QAction* parameters = window().Actions()->get("acParameters");

    ASSERT_TRUE(whileShown([parameters] { parameters->trigger(); }, [](TfmParameters& d) {
        // The click flips the box from off to on; Cancel must then drop both this change and the
        // new value.
        d.cbAutosave->click();
        d.seAutosaveValue->setValue(7);
        d.bbCancel->click();
    }));
    EXPECT_FALSE(settings.isAutosave());
    EXPECT_FALSE(window().AutosaveTimer().isActive());

    ASSERT_TRUE(whileShown([parameters] { parameters->trigger(); }, [](TfmParameters& d) {
        EXPECT_EQ(visiblePages(d), std::vector<bool>(TfmParameters::PageCount, true))
            << "the untitled layout of the start is open";
        d.cbAutosave->click();
        d.seAutosaveValue->setValue(7);
        d.bbOk->click();
    }));
    EXPECT_TRUE(settings.isAutosave());
    EXPECT_EQ(settings.autosaveValue(), 7);
    EXPECT_TRUE(window().AutosaveTimer().isActive());
    // The interval is the value in minutes times 60000 ms, so 7 minutes gives 420000 ms.
    EXPECT_EQ(window().AutosaveTimer().interval(), 7 * 60000);
}

TEST_F(MainWindowParameters, WithNoLayoutOpenTheLayoutPageIsHidden)
{
    window().Start({});
    // After CloseAll no layout is open, so there is nothing for the layout page to show.
    window().CloseAll();
    ASSERT_TRUE(window().LayoutWindows().isEmpty());
    ASSERT_TRUE(whileShown([this] { window().Actions()->get("acParameters")->trigger(); }, [](TfmParameters& d) {
        EXPECT_FALSE(d.pcPages->isTabVisible(TfmParameters::LayoutPage));
        EXPECT_TRUE(d.pcPages->isTabVisible(TfmParameters::DevicePage));
        d.bbOk->click();
    }));
}

// Ctrl+B pressed in the grid opens the layout page alone for that layout.
TEST_F(MainWindowParameters, CtrlBInTheGridShowsTheLayoutPageOfItsLayout)
{
    window().Start({});
    window().NewLayout();
    showWindow();
    vm::TfmGrid* layout = window().ActiveLayout();
    ASSERT_NE(layout, nullptr);
    // Clearing the flag first proves that the later Modified() comes from pressing Ok.
    layout->Document()->SetModified(false);
    layout->Grid()->setFocus();
    ASSERT_TRUE(whileShown([layout] { QTest::keyClick(layout->Grid(), Qt::Key_B, Qt::ControlModifier); },
                           [](TfmParameters& d) {
                               EXPECT_EQ(visiblePages(d), std::vector<bool>({false, false, false, false, true, false}));
                               // Index 1 of the levels box is checked below as MaxLevel 1.
                               d.cbLevels->setCurrentIndex(1);
                               d.bbOk->click();
                           }));
    EXPECT_EQ(layout->Document()->MaxLevel(), 1);
    EXPECT_TRUE(layout->Document()->Modified());
    // The first layout window is the one Start opened, and its maximum level stays at 3.
    EXPECT_EQ(window().LayoutWindows().first()->Document()->MaxLevel(), 3) << "the other layout is untouched";
}

// The settings come from the store when the window is made and go back when it is destroyed,
// once, after the layout windows have left their files in the recent list.
TEST_F(MainWindowParameters, SettingsAreLoadedFromTheStoreAndWrittenBackWhenTheWindowGoes)
{
    vm::MemorySettingsStore store;
    vm::Settings stored{"/program"};
    stored.setAutosave(true);
    stored.setAutosaveValue(9);
    stored.setStartTipOfDay(false);
    stored.setStartInfo(false);
    stored.setLayoutsPath(mFolder.path().toStdString());
    ASSERT_TRUE(stored.save(store));

    const QString file = makeLayout("shop");
    {
        vm::TMainContext c = context();
        c.settingsStore = &store;
        vm::TfmMain main(c);
        // The stored values are already in effect once the window has been constructed, before
        // Start runs.
        EXPECT_TRUE(settings.isAutosave());
        EXPECT_EQ(settings.autosaveValue(), 9);
        main.Start({file});
        EXPECT_EQ(main.AutosaveTimer().interval(), 9 * 60000);
        // A change made after loading must still reach the store, which shows the settings are
        // written when main is destroyed, not when they are loaded.
        settings.setAutosaveValue(12);
        // Closing the layout adds its file to the recent list, and the write-back at destruction
        // then carries that list to the store.
        ASSERT_TRUE(main.CloseAll());
    }
    vm::Settings reread{"/program"};
    ASSERT_TRUE(reread.load(store));
    EXPECT_EQ(reread.autosaveValue(), 12);
    EXPECT_EQ(reread.recentFiles().entries(), std::vector<std::string>({file.toStdString()}));
}

TEST_F(MainWindowParameters, AnEmptyStoreGivesTheDefaultsAndAnEmptyRecentMenu)
{
    vm::MemorySettingsStore store;
    settings.setAutosave(true);  // not what is stored: the store wins
    vm::TMainContext c = context();
    c.settingsStore = &store;
    vm::TfmMain main(c);
    main.RebuildRecentMenu();
    EXPECT_FALSE(settings.isAutosave());
    // With an empty store the defaults apply: autosave off and a value of 5.
    EXPECT_EQ(settings.autosaveValue(), 5);
    ASSERT_FALSE(main.RecentMenu()->actions().isEmpty());
    // An empty recent list still gets one placeholder item so the menu is never empty.
    EXPECT_EQ(main.RecentMenu()->actions().first()->text(), QStringLiteral("(пусто)"));
}

} // namespace
