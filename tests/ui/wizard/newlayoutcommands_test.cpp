/*
 * Drives TNewLayoutCommands with the real wizard and chooser over a frame of layout windows. The
 * wizard command turns the answers into a new numbered layout and can change the transfer mode in
 * Settings. The template command opens a template from the VM_BIN_DIR folder as an untitled
 * layout. Each test queues a zero-delay timer on the dialog, so its clicks run inside the modal
 * loop that the command starts.
 */
#include "ui/shell/tnewlayoutcommands.h"

#include "layoutframe.h"

#include "ui/shell/tfmnew.h"
#include "ui/shell/tfmwizardmain.h"

#include "core/shell/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace vm;

namespace {

class NewLayoutCommandsTest : public testing::Test {
protected:
    // Transfer mode 1 is preset, so the wizard opens with the portable button checked, and a 0
    // afterwards shows that the workstation choice was written back.
    void SetUp() override { mSettings.setLoadReadWriteMode(1); }

    // Runs the wizard command; `answer` drives the wizard while it is shown.
    void RunWizard(const std::function<void(TfmWizardMain&)>& answer)
    {
        // The wizard comes from the commands object. The timer parented to it fires once RunWizard
        // shows it modally.
        TfmWizardMain& wizard = *mCommands.Wizard();
        QTimer::singleShot(0, &wizard, [&wizard, answer] { answer(wizard); });
        mCommands.RunWizard();
    }
    static void Click(QAbstractButton* button)
    {
        // Clicks 6 pixels from the left at mid height, on the box or text of a button that its
        // layout has stretched.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    Frame mFrame;
    Settings mSettings {VM_BIN_DIR};
    // mCommands is declared last, so the frame and settings it is given are already constructed.
    TNewLayoutCommands mCommands {mFrame.Window(), mFrame.Area(), std::string(VM_BIN_DIR) + "/", mSettings,
                                  mFrame.Operations()};
};

TEST_F(NewLayoutCommandsTest, FinishOnEveryPageMakesTheLayoutOfTheAnswersSoFar)
{
    // `page` is the number of Next clicks before Finish, so Finish is pressed on each page from 0
    // to 3.
    for (int page = 0; page < TfmWizardMain::kPageCount; ++page) {
        SCOPED_TRACE(page);
        RunWizard([page](TfmWizardMain& wizard) {
            EXPECT_TRUE(wizard.PortableButton()->isChecked()) << "preset from the transfer mode";
            Click(wizard.WorkstationButton());
            for (int i = 0; i < page; ++i)
                Click(wizard.NextButton());
            Click(wizard.FinishButton());
        });
        // Windows pile up across passes: after the pass with page 2 there are three, the last
        // captioned Раскладка3.
        ASSERT_EQ(mFrame.Captions().size(), page + 1);
        EXPECT_EQ(mFrame.Captions().last(), QStringLiteral("Раскладка") + QString::number(page + 1));
        const TVM2Document& document = *mFrame.Current();
        // The level count is stored minus one. The default of 4 levels gives 3 here, and row 1 of
        // the levels box (2 levels) gives 1 in the next test.
        EXPECT_EQ(document.MaxLevel(), 3);
        EXPECT_EQ(document.Language(), 0);
        EXPECT_FALSE(document.LockCorrection());
        EXPECT_EQ(document.Card().Levels[0].Click, 0);
        EXPECT_FALSE(document.Modified());
        // Choosing the workstation wrote mode 0. It is set back to 1 so the next pass starts from
        // the portable preset again.
        EXPECT_EQ(mSettings.loadReadWriteMode(), 0);
        mSettings.setLoadReadWriteMode(1);
    }
}

TEST_F(NewLayoutCommandsTest, FinishOnTheFirstPageKeepsTheTransferMode)
{
    RunWizard([](TfmWizardMain& wizard) { Click(wizard.FinishButton()); });
    ASSERT_EQ(mFrame.Captions(), QStringList {QStringLiteral("Раскладка1")});
    // Finish at once keeps the preset answers, so the mode stays 1 and the levels stay at the
    // default.
    EXPECT_EQ(mSettings.loadReadWriteMode(), 1);
    EXPECT_EQ(mFrame.Current()->MaxLevel(), 3);
}

TEST_F(NewLayoutCommandsTest, AnswersOfEveryPageGoIntoTheNewLayout)
{
    RunWizard([](TfmWizardMain& wizard) {
        Click(wizard.WorkstationButton());
        Click(wizard.NextButton());
        QListWidget* languages = wizard.LanguageList();
        // Clicks the second language row, which becomes document language 1.
        QTest::mouseClick(languages->viewport(), Qt::LeftButton, {},
                          languages->visualItemRect(languages->item(1)).center());
        Click(wizard.NextButton());
        wizard.LevelsBox()->setCurrentIndex(1);
        Click(wizard.AutoCorrectionBox());
        Click(wizard.StartStopBox());
        Click(wizard.LrcBox());
        Click(wizard.NextButton());
        Click(wizard.FinishButton());
    });
    const TVM2Document& document = *mFrame.Current();
    EXPECT_EQ(document.Language(), 1);
    EXPECT_TRUE(document.LockCorrection());
    EXPECT_EQ(document.MaxLevel(), 1);
    // In the wizard test, start-stop alone gives card flags 1. With LRC added the value is 3, and
    // it is copied to every one of the kLevelCount tracks.
    for (int track = 0; track < kLevelCount; ++track)
        EXPECT_EQ(document.Card().Levels[track].Click, 3) << track;
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(mSettings.loadReadWriteMode(), 0);
}

TEST_F(NewLayoutCommandsTest, CancelMakesNothingAndKeepsTheSetting)
{
    RunWizard([](TfmWizardMain& wizard) {
        Click(wizard.WorkstationButton());
        Click(wizard.NextButton());
        Click(wizard.CancelButton());
    });
    EXPECT_TRUE(mFrame.Captions().isEmpty());
    // Cancel after switching to the workstation leaves no window and no change of mode.
    EXPECT_EQ(mSettings.loadReadWriteMode(), 1);
}

TEST_F(NewLayoutCommandsTest, ShippedTemplateOpensAsANewUntitledLayout)
{
    // The commands were given VM_BIN_DIR as the program folder, so the chooser offers the list
    // kept there.
    TfmNew& chooser = *mCommands.Chooser();
    QStringList names;
    QTimer::singleShot(0, &chooser, [&chooser, &names] {
        for (int i = 0; i < chooser.List()->count(); ++i)
            names << chooser.List()->item(i)->text();
        // Picks row 2, the third name, before OK.
        chooser.List()->setCurrentRow(2);
        QTest::mouseClick(chooser.OkButton(), Qt::LeftButton);
    });
    mCommands.ExtNew();

    ASSERT_EQ(names.size(), 8);
    EXPECT_EQ(names[2], QStringLiteral("Аптека (КП-105)"));
    EXPECT_EQ(mFrame.Captions(), QStringList {QStringLiteral("Раскладка1")});
    const TVM2Document& document = *mFrame.Current();
    // The layout was opened from a template but has no file name, so its first save will ask for
    // one.
    EXPECT_FALSE(document.HasFile());
    EXPECT_TRUE(document.FileName().empty());
    EXPECT_EQ(document.Language(), 1);
    EXPECT_NE(document.GetKey(1, 2), nullptr) << "the alphabet starts at 1:2";
    EXPECT_TRUE(mFrame.mErrors.isEmpty());
}

} // namespace
