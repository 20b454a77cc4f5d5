// The template command through the real chooser and a frame of layout windows.
#include "layoutframe.h"

#include "ui/shell/tfmnew.h"
#include "ui/shell/tmdilayouthost.h"

#include "core/model/tvm2document.h"
#include "core/shell/newlayoutflows.h"
#include "core/shell/templatelist.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace vm;

namespace {

// A program folder with a template list and the shipped cash-register template as CASH.VMD.
class NewFromTemplateUi : public testing::Test {
protected:
    // Gives the folder a TEMPLATE/CASH.VMD so that a list entry CASH resolves to a real file. Any
    // failing step stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        ASSERT_TRUE(QDir(mFolder.path()).mkpath(QStringLiteral("TEMPLATE")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VM_BIN_DIR "/TEMPLATE/CASH64.VMD"),
                                mFolder.filePath(QStringLiteral("TEMPLATE/CASH.VMD"))));
    }
    void WriteList(const QByteArray& text)
    {
        // kTemplateListFile names the list inside the program folder; writing replaces any earlier
        // list.
        QFile file(mFolder.filePath(QString::fromUtf8(kTemplateListFile)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The folder is passed with a trailing slash, in the form NewFromTemplate and TemplateFilePath
    // take it.
    std::string ProgramFolder() const { return mFolder.path().toStdString() + "/"; }

    // Runs the command; `answer` acts on the chooser while it is shown.
    void Run(const std::function<void(TfmNew&)>& answer)
    {
        // Queued on the chooser, the timer fires inside its modal loop if NewFromTemplate shows
        // it. It records the offered names before `answer` closes the dialog; otherwise it finds
        // the chooser hidden.
        QTimer::singleShot(0, &mChooser, [this, answer] {
            mShown = mChooser.isVisible();
            if (mShown) {
                mNames.clear();
                for (int i = 0; i < mChooser.List()->count(); ++i)
                    mNames << mChooser.List()->item(i)->text();
                answer(mChooser);
            }
        });
        // A host is built anew for each run from the frame's area and operations. The frame itself
        // keeps the counter and the errors across runs.
        TMdiLayoutHost host = mFrame.Host();
        NewFromTemplate(ProgramFolder(), mChooser, host);
        QTest::qWait(1); // lets the timer of a chooser that was never shown go by
    }
    static void Ok(TfmNew& chooser) { QTest::mouseClick(chooser.OkButton(), Qt::LeftButton); }

    QTemporaryDir mFolder;
    Frame mFrame;
    TfmNew mChooser;
    bool mShown = false;
    QStringList mNames;
};

TEST_F(NewFromTemplateUi, WithTwoLayoutsOpenTheTemplateOpensAsRaskladka3WithoutAFile)
{
    WriteList("[Templates]\nКассовый аппарат=CASH\n");
    TMdiLayoutHost host = mFrame.Host();
    // Two plain layouts come first, so the template's window has to take the third number.
    host.NewLayout();
    host.NewLayout();

    Run(Ok);

    EXPECT_TRUE(mShown);
    EXPECT_EQ(mNames, QStringList {QStringLiteral("Кассовый аппарат")});
    EXPECT_EQ(mFrame.Captions(), (QStringList {QStringLiteral("Раскладка1"), QStringLiteral("Раскладка2"),
                                              QStringLiteral("Раскладка3")}));
    TVM2Document* opened = mFrame.Current();
    EXPECT_TRUE(opened->FileName().empty()) << "the first save asks for a file name";
    EXPECT_FALSE(opened->HasFile());
    EXPECT_FALSE(opened->Cells().IsEmpty()) << "the template's keys came along";
    // The caption Раскладка3 came from the template command without moving the frame's counter
    // past 2.
    EXPECT_EQ(mFrame.mCounter, 2);
}

TEST_F(NewFromTemplateUi, MissingTemplateFileIsReportedAndLeavesTheWindowsAsTheyWere)
{
    WriteList("[Templates]\nA=B=C\n");
    TMdiLayoutHost host = mFrame.Host();
    host.NewLayout();

    Run(Ok);

    EXPECT_EQ(mNames, QStringList {QStringLiteral("A")});
    // The expected path comes from TemplateFilePath itself; the endsWith check pins its shape to
    // TEMPLATE/<value>.VMD.
    const QString expectedPath = QString::fromStdString(TemplateFilePath(ProgramFolder(), "B=C"));
    EXPECT_TRUE(expectedPath.endsWith(QStringLiteral("/TEMPLATE/B=C.VMD")));
    EXPECT_EQ(mFrame.mErrors, QStringList {QStringLiteral("Ошибка чтения из файла.\n\r(") + expectedPath + ")"});
    // The failed read added no window.
    EXPECT_EQ(mFrame.Captions(), QStringList {QStringLiteral("Раскладка1")});
}

TEST_F(NewFromTemplateUi, WithoutAListOrWithAnEmptySectionAPlainLayoutComesWithoutTheChooser)
{
    // A null entry means the list file is removed and not written again.
    for (const char* list : {static_cast<const char*>(nullptr), "[Templates]\n"}) {
        SCOPED_TRACE(list ? list : "(no file)");
        QFile::remove(mFolder.filePath(QString::fromUtf8(kTemplateListFile)));
        if (list)
            WriteList(list);
        // Reset so that a true from the previous pass cannot carry over if the timer did not fire.
        mShown = false;
        Run(Ok);
        EXPECT_FALSE(mShown);
        EXPECT_TRUE(mFrame.mErrors.isEmpty());
    }
    // Each pass fell back to a plain new layout, so two passes give two numbered windows.
    EXPECT_EQ(mFrame.Captions(), (QStringList {QStringLiteral("Раскладка1"), QStringLiteral("Раскладка2")}));
}

TEST_F(NewFromTemplateUi, CancelOpensNothing)
{
    WriteList("[Templates]\nКассовый аппарат=CASH\n");
    Run([](TfmNew& chooser) { QTest::mouseClick(chooser.CancelButton(), Qt::LeftButton); });
    EXPECT_TRUE(mShown);
    // Cancel on the chooser gives no window, not even a plain layout.
    EXPECT_TRUE(mFrame.Captions().isEmpty());
}

} // namespace
