// "Созд&ать" and "&Мастер раскладки" in the real main window, with its scripted services.
#include "../fileflows/fileflowsfixture.h"

#include "ui/shell/tfmnew.h"
#include "ui/shell/tfmwizardmain.h"
#include "ui/shell/tmainactions.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Fixture on top of FileFlowsTest that adds a TEMPLATE folder to the program folder. The folder
// holds a copy of CASH64.VMD under the name CASH.VMD, so a list entry whose value is CASH points
// at a real file.
class MainWindowNewLayout : public FileFlowsTest {
protected:
    void SetUp() override
    {
        FileFlowsTest::SetUp();
        ASSERT_TRUE(QDir(mFolder.path()).mkpath(QStringLiteral("TEMPLATE")));
        // The copy is named CASH.VMD because a list value is looked up as TEMPLATE/<value>.VMD, as
        // the expected path in the missing-template test shows.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VM_BIN_DIR "/TEMPLATE/CASH64.VMD"), path("TEMPLATE/CASH.VMD")));
    }
    void WriteList(const QByteArray& text)
    {
        // Writes template.ini and replaces any earlier list. The QFile closes when it goes out of
        // scope, so the text is on disk before the command reads it.
        QFile file(path("template.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Runs "Созд&ать"; `answer` acts on the chooser while it shows. True when it showed.
    bool ExtNew(const std::function<void(vm::TfmNew&)>& answer)
    {
        // The chooser must already exist as a child of the main window. The timer is parented to
        // it, so the timer goes away with the chooser.
        vm::TfmNew* chooser = window().findChild<vm::TfmNew*>();
        EXPECT_NE(chooser, nullptr);
        bool shown = false;
        // The zero-delay timer fires inside the chooser's modal loop if the command shows the
        // chooser. If the command returns without showing it, the timer fires later, finds it
        // hidden and leaves `shown` false.
        QTimer::singleShot(0, chooser, [chooser, answer, &shown] {
            shown = chooser->isVisible();
            if (shown)
                answer(*chooser);
        });
        window().Actions()->get("acExtNew")->trigger();
        // Lets a timer that no modal loop ran fire before `shown` is read, since the lambda
        // captures that local by reference.
        QTest::qWait(1);
        return shown;
    }
    static void Ok(vm::TfmNew& chooser) { QTest::mouseClick(chooser.OkButton(), Qt::LeftButton); }
    void NewLayouts(int count)
    {
        for (int i = 0; i < count; ++i)
            window().Actions()->get("acNew")->trigger();
    }
};

TEST_F(MainWindowNewLayout, WithTwoLayoutsOpenTheTemplateIsRaskladka3AndItsFirstSaveAsksForAName)
{
    WriteList("[Templates]\nКассовый аппарат=CASH\n");
    NewLayouts(2);
    ASSERT_TRUE(ExtNew(Ok));

    // The two plain layouts are Раскладка1 and Раскладка2. The template's window is captioned
    // Раскладка3, yet the counter below is still 2.
    EXPECT_EQ(captions(), (QStringList {"Раскладка1", "Раскладка2", "Раскладка3"}));
    vm::TfmGrid* opened = window().ActiveLayout();
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->Document()->Cells().IsEmpty());
    // No file lies behind the document, so the save below has to ask where to write.
    EXPECT_FALSE(opened->Document()->HasFile());
    EXPECT_EQ(window().NewLayoutCounter(), 2);

    // Scripted answer for the save dialog: the user picks shop.vmd.
    dialogs.answers.push_back({path("shop.vmd"), {}});
    window().Actions()->get("acSave")->trigger();
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_TRUE(dialogs.calls[0].save);
    // The name proposed by the dialog is the window caption, not the template's file name.
    EXPECT_EQ(dialogs.calls[0].proposedName, QStringLiteral("Раскладка3"));
    EXPECT_TRUE(QFile::exists(path("shop.vmd")));
    EXPECT_TRUE(QFile::exists(path("TEMPLATE/CASH.VMD"))) << "the template itself stays as it was";
    // No message went through the prompter at any point of the flow.
    EXPECT_TRUE(prompter.asked.empty());
}

// A layout made from a template is the user's: opening a file next to it replaces nothing.
TEST_F(MainWindowNewLayout, OpeningAFileKeepsTheLayoutMadeFromATemplate)
{
    WriteList("[Templates]\nКассовый аппарат=CASH\n");
    // Start with no file names opens the untitled start-up layout.
    window().Start({});
    ASSERT_TRUE(ExtNew(Ok));
    vm::TfmGrid* made = window().ActiveLayout();
    // The new layout is unmodified and has no file, the same state an untouched layout is in.
    ASSERT_FALSE(made->Document()->Modified());
    ASSERT_FALSE(made->Document()->HasFile());

    vm::TVM2Document file;
    const QString other = path("other.vmd");
    // An empty document saved to disk gives OpenCommand a readable file to open through the
    // scripted dialog answer.
    ASSERT_TRUE(file.SaveToFile(other.toStdString()).IsOk());
    dialogs.answers.push_back({other, {}});
    window().OpenCommand();
    // The untouched start-up layout gave way to the template; the template's layout stays beside the file.
    ASSERT_EQ(window().LayoutWindows().size(), 2);
    EXPECT_TRUE(window().LayoutWindows().contains(made));
    EXPECT_EQ(captions().last(), QStringLiteral("other"));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(MainWindowNewLayout, MissingTemplateFileGivesTheReadErrorAndChangesNoWindow)
{
    // The value is taken after the first '=', so the chooser offers the name A and the template
    // file is B=C.VMD, which does not exist.
    WriteList("[Templates]\nA=B=C\n");
    NewLayouts(1);
    QStringList names;
    ASSERT_TRUE(ExtNew([&names](vm::TfmNew& chooser) {
        names << chooser.List()->item(0)->text();
        Ok(chooser);
    }));
    EXPECT_EQ(names, QStringList {"A"});
    ASSERT_EQ(prompter.asked.size(), 1u);
    // The error text carries the full template path in parentheses after a \n\r pair.
    EXPECT_EQ(prompter.asked[0].text, "Ошибка чтения из файла.\n\r(" + path("TEMPLATE/B=C.VMD").toStdString() + ")");
    EXPECT_EQ(prompter.asked[0].caption, "Ошибка");
    // The layout made by NewLayouts(1) is still the only window.
    EXPECT_EQ(captions(), QStringList {"Раскладка1"});
}

TEST_F(MainWindowNewLayout, WithoutATemplateListAPlainLayoutComesWithoutAWord)
{
    // The first call runs with no template.ini at all; the second runs with a section that holds
    // only a comment line.
    EXPECT_FALSE(ExtNew(Ok));
    WriteList("[Templates]\n; nothing yet\n");
    EXPECT_FALSE(ExtNew(Ok));
    EXPECT_EQ(captions(), (QStringList {"Раскладка1", "Раскладка2"}));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(MainWindowNewLayout, WizardOkMakesTheLayoutAndSetsTheTransferModeCancelNothing)
{
    // Transfer mode is preset to 0, so a 1 after Finish can only come from the portable choice.
    settings.setLoadReadWriteMode(0);
    vm::TfmWizardMain* wizard = window().findChild<vm::TfmWizardMain*>();
    ASSERT_NE(wizard, nullptr);
    // Cancel runs first, so the one window counted after Finish was made by Finish alone.
    for (const bool ok : {false, true}) {
        QTimer::singleShot(0, wizard, [wizard, ok] {
            // The click lands 6 pixels in, on the radio button's indicator.
            QTest::mouseClick(wizard->PortableButton(), Qt::LeftButton, {}, QPoint(6, 6));
            QTest::mouseClick(ok ? wizard->FinishButton() : wizard->CancelButton(), Qt::LeftButton);
        });
        window().Actions()->get("acWizard")->trigger();
        EXPECT_EQ(captions().size(), ok ? 1 : 0);
        EXPECT_EQ(settings.loadReadWriteMode(), ok ? 1 : 0);
    }
    // A layout made by the wizard starts out unmodified.
    EXPECT_FALSE(window().ActiveLayout()->Document()->Modified());
}

} // namespace
