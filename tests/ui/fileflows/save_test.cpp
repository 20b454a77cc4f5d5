/*
 * Covers saving and closing: Save and Save As, cancelled and failed saves, the autosave timer and
 * its ticks, exit and Close All with their save questions, and how actions follow the active
 * layout. A dialog answer may carry a whileOpen callback, so a test can inspect the document or
 * run an autosave tick while the save dialog is pending. Timer tests either call AutosaveTick
 * directly or let the real timer named tmAutosave fire during QTest waits.
 */
#include "fileflowsfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QTest>
#include <QTimer>

#include "ui/shell/tmainactions.h"

namespace {

using vm::PromptAnswer;

// The save filter is compared exactly with what the save command passes, including the two spaces
// before the pattern.
const char* const kSaveFilter = "Раскладка Vormatic 2.0  (*.vmd)|*.vmd";

TEST_F(FileFlowsTest, SavingAnUntitledLayoutAsksForANameThenWritesNothingWhileUnchanged)
{
    window().Start({});
    vm::TfmGrid* layout = window().LayoutWindows()[0];
    const QString target = path("shop.vmd");
    // The callback runs while the dialog is pending and checks that the document is already Busy
    // before a file name comes back.
    dialogs.answers.push_back({target, [&] { EXPECT_TRUE(layout->Document()->Busy()); }});
    EXPECT_TRUE(window().SaveLayout(layout, false));
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_TRUE(dialogs.calls[0].save);
    EXPECT_EQ(dialogs.calls[0].filter, QString::fromUtf8(kSaveFilter));
    EXPECT_EQ(dialogs.calls[0].defaultExt, QStringLiteral("*.vmd"));
    EXPECT_EQ(dialogs.calls[0].initialDir, QString::fromStdString(settings.layoutsPath()));
    // The proposed name is the untitled layout's caption.
    EXPECT_EQ(dialogs.calls[0].proposedName, QStringLiteral("Раскладка1"));
    EXPECT_TRUE(QFileInfo::exists(target));
    // The caption becomes the saved file's base name.
    EXPECT_EQ(layout->windowTitle(), QStringLiteral("shop"));
    EXPECT_FALSE(layout->Document()->Busy());
    EXPECT_FALSE(layout->Document()->Modified());

    // Saved and unchanged: nothing is written and no dialog shows.
    QFile::remove(target);
    window().Actions()->get("acSave")->trigger();
    EXPECT_EQ(dialogs.calls.size(), 1u);
    // The removed file staying absent shows that nothing was written.
    EXPECT_FALSE(QFileInfo::exists(target));

    // Save as always asks, proposing the caption.
    dialogs.answers.push_back({path("copy.vmd"), {}});
    window().Actions()->get("acSaveAs")->trigger();
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[1].proposedName, QStringLiteral("shop"));
    EXPECT_EQ(layout->windowTitle(), QStringLiteral("copy"));
    // The layout now belongs to the copy: both its caption and its file name follow the new path.
    EXPECT_EQ(layout->Document()->FileName(), path("copy.vmd").toStdString());
}

TEST_F(FileFlowsTest, CancelledOrFailedSaveLeavesTheLayoutModifiedAndNotBusy)
{
    window().Start({});
    vm::TfmGrid* layout = window().LayoutWindows()[0];
    layout->Document()->SetModified(true);
    dialogs.answers.push_back({QString(), {}});
    // Cancel returns false and asks nothing.
    EXPECT_FALSE(window().SaveLayout(layout, false));
    EXPECT_TRUE(prompter.asked.empty());

    const QString unwritable = path("no-such-folder/shop.vmd");
    dialogs.answers.push_back({unwritable, {}});
    // A write failure returns false and shows exactly one error question.
    EXPECT_FALSE(window().SaveLayout(layout, true));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Ошибка записи в файл.\n\r(" + unwritable.toStdString() + ")");
    EXPECT_EQ(prompter.asked[0].caption, "Ошибка");
    EXPECT_EQ(prompter.asked[0].icon, vm::PromptIcon::Error);
    // A failed save changes nothing: the layout stays modified, Busy is cleared again, and the
    // caption is still the untitled one.
    EXPECT_TRUE(layout->Document()->Modified());
    EXPECT_FALSE(layout->Document()->Busy());
    EXPECT_EQ(layout->windowTitle(), QStringLiteral("Раскладка1"));
}

TEST_F(FileFlowsTest, AutosaveTimerFollowsTheSettings)
{
    window().Start({});
    // With the fixture's settings, the timer is stopped after Start.
    EXPECT_FALSE(window().AutosaveTimer().isActive());
    settings.setAutosave(true);
    settings.setAutosaveValue(7);
    window().RestartAutosaveTimer();
    EXPECT_TRUE(window().AutosaveTimer().isActive());
    // The setting is in minutes, so 7 gives 7 × 60000 = 420000 ms.
    EXPECT_EQ(window().AutosaveTimer().interval(), 7 * 60000);
}

TEST_F(FileFlowsTest, AutosaveSavesTheActiveModifiedLayoutAndWaitsWhileItIsBusy)
{
    const QString file = makeLayout("shop");
    window().Start({file});
    vm::TfmGrid* layout = window().LayoutWindows()[0];
    QLabel* panel = window().StatusPanel(0);

    window().AutosaveTick();  // unchanged: nothing to do
    EXPECT_TRUE(dialogs.calls.empty());

    layout->Document()->SetModified(true);
    window().UpdateActions();
    // UpdateActions refreshes status panel 0 from the active document.
    EXPECT_EQ(panel->text(), QStringLiteral("Не сохранен"));
    // Each pass goes through a member-function pointer, so both Busy and a move in progress are
    // shown to postpone the save.
    for (auto busy : {&vm::TVM2Document::SetBusy, &vm::TVM2Document::SetMoveInProgress}) {
        (layout->Document()->*busy)(true);
        // A tick while the document is blocked leaves it modified, and the panel switches to the
        // postponed text.
        window().AutosaveTick();
        EXPECT_TRUE(layout->Document()->Modified());
        window().UpdateActions();
        EXPECT_EQ(panel->text(), QStringLiteral("Не сохранен (сохранение отложено)"));
        (layout->Document()->*busy)(false);
    }

    // A tick with nothing blocking; the layout has a file, so no dialog is needed.
    window().AutosaveTick();
    // The save runs once the tick has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !layout->Document()->Modified(); }, 1000));
    // A saved document leaves panel 0 empty.
    EXPECT_EQ(panel->text(), QString());
}

// Ticks of the real timer: the one that starts an autosave of an untitled layout opens the save dialog,
// and those that fall while it is open say that the save waits.
TEST_F(FileFlowsTest, TimerTicksDuringAutosavesOwnSaveDialogArePostponed)
{
    // Autosave is enabled before Start, so the window starts its timer.
    settings.setAutosave(true);
    window().Start({});
    // The real timer is looked up by object name so that actual ticks, not direct AutosaveTick
    // calls, drive this test.
    auto* timer = window().findChild<QTimer*>(QStringLiteral("tmAutosave"));
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isActive());
    window().LayoutWindows()[0]->Document()->SetModified(true);
    QString panelDuringDialog;
    bool dialogClosed = false;
    // The first tick opens the save dialog for the untitled layout. The callback keeps the event
    // loop running for 150 ms so later ticks fall inside the dialog, then records the panel and
    // stops the timer before returning Cancel.
    dialogs.answers.push_back({QString(), [&] {
                                   QTest::qWait(150);
                                   panelDuringDialog = window().StatusPanel(0)->text();
                                   timer->stop();
                                   dialogClosed = true;
                               }});
    // A 20 ms interval lets several ticks land inside the 150 ms wait.
    timer->start(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogClosed; }, 3000));
    EXPECT_EQ(panelDuringDialog, QStringLiteral("Не сохранен (сохранение отложено)"));
    QTest::qWait(50);
    window().UpdateActions();
    // After Cancel the layout is still unsaved, and the panel keeps the postponed text.
    EXPECT_EQ(window().StatusPanel(0)->text(), QStringLiteral("Не сохранен (сохранение отложено)"));
    EXPECT_EQ(dialogs.calls.size(), 1u) << "no tick opened a second dialog";
}

TEST_F(FileFlowsTest, AutosaveTickDuringTheSaveDialogIsPostponed)
{
    window().Start({});
    vm::TfmGrid* layout = window().LayoutWindows()[0];
    layout->Document()->SetModified(true);
    QString panelDuringDialog;
    dialogs.answers.push_back({QString(), [&] {
                                   // The tick is called directly from inside the dialog, giving
                                   // the same situation without the timer.
                                   window().AutosaveTick();
                                   panelDuringDialog = window().StatusPanel(0)->text();
                               }});
    EXPECT_FALSE(window().SaveLayout(layout, false));
    EXPECT_EQ(panelDuringDialog, QStringLiteral("Не сохранен (сохранение отложено)"));
    EXPECT_EQ(dialogs.calls.size(), 1u);  // the tick did not open a second dialog
}

TEST_F(FileFlowsTest, ExitAsksAboutEachModifiedLayoutAndCancelKeepsTheProgramRunning)
{
    window().Start({});
    window().NewLayout();
    for (vm::TfmGrid* layout : window().LayoutWindows())
        layout->Document()->SetModified(true);

    // No closes the first layout unsaved; Cancel on the second stops the exit, so close returns
    // false.
    prompter.answers = {PromptAnswer::No, PromptAnswer::Cancel};
    EXPECT_FALSE(window().close());
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[0].text, "Раскладка [Раскладка1] была изменена. Сохранить?");
    EXPECT_EQ(prompter.asked[1].text, "Раскладка [Раскладка2] была изменена. Сохранить?");
    // Раскладка1 is already gone, because it was answered No before the cancel.
    EXPECT_EQ(captions(), QStringList{"Раскладка2"});

    prompter.answers = {PromptAnswer::No};
    // Only the second layout is left, so a single No lets the window close.
    EXPECT_TRUE(window().close());
    EXPECT_TRUE(window().LayoutWindows().isEmpty());
}

TEST_F(FileFlowsTest, CloseAllStopsAtTheFirstLayoutThatStays)
{
    const QString a = makeLayout("alpha");
    window().Start({a});
    // Start with a file makes no untitled layout, so NewLayout gives Раскладка1 (edited) and then
    // Раскладка2 (blank); Close All closes alpha, then stops at the question about Раскладка1.
    window().NewLayout()->Document()->SetModified(true);
    window().NewLayout();
    prompter.answers = {PromptAnswer::Cancel};
    window().Actions()->get("acCloseAll")->trigger();
    EXPECT_EQ(captions(), (QStringList{"Раскладка1", "Раскладка2"}));
    // alpha was closed before the cancelled question, so it went into the recent list.
    EXPECT_EQ(recent(), std::vector<std::string>{a.toStdString()});
}

TEST_F(FileFlowsTest, ActionsFollowTheActiveLayout)
{
    window().Start({});
    window().UpdateActions();
    vm::TMainActions* actions = window().Actions();
    // With a layout active, the file, edit and layout actions are enabled; undo stays disabled
    // until the document reports that undo is available.
    for (const char* name : {"acClose", "acSave", "acCut", "acSelectAll", "acGroup", "acDownLoad", "acArrange"})
        EXPECT_TRUE(actions->get(name)->isEnabled()) << name;
    EXPECT_FALSE(actions->get("acUndo")->isEnabled());

    vm::TfmGrid* layout = window().LayoutWindows()[0];
    layout->Document()->SetUndoAvailable(true);
    layout->Document()->SetUndoName("удаление");
    layout->ViewLayers(2);
    window().UpdateActions();
    EXPECT_TRUE(actions->get("acUndo")->isEnabled());
    // The undo name is added to the action text with an & accelerator, and to the tooltip without
    // it.
    EXPECT_EQ(actions->get("acUndo")->text(), QStringLiteral("&Отменить удаление"));
    EXPECT_EQ(actions->get("acUndo")->toolTip(), QStringLiteral("Отменить удаление"));
    EXPECT_TRUE(actions->get("acViewLayers2")->isChecked());
    EXPECT_FALSE(actions->get("acViewLayersAll")->isChecked());
    EXPECT_TRUE(actions->get("acLayers")->isEnabled());

    // Viewing all layers sets ViewLevel to 4, checks its action and disables acLayers.
    actions->get("acViewLayersAll")->trigger();
    EXPECT_EQ(layout->ViewLevel(), 4);
    EXPECT_TRUE(actions->get("acViewLayersAll")->isChecked());
    EXPECT_FALSE(actions->get("acLayers")->isEnabled());

    // Closing the only layout disables every action that needs one.
    actions->get("acClose")->trigger();
    window().UpdateActions();
    for (const char* name : {"acClose", "acSave", "acCut", "acGroup", "acUndo", "acLayers"})
        EXPECT_FALSE(actions->get(name)->isEnabled()) << name;
}

} // namespace
