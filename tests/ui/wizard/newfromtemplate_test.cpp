// The template command through the real chooser and a frame of layout windows that opens files the
// way the main window does: a window captioned by the file's name, or nothing when the file fails.
#include "ui/shell/tfmnew.h"
#include "ui/shell/tmdilayouthost.h"

#include "core/model/tvm2document.h"
#include "core/shell/newlayoutflows.h"
#include "core/shell/templatelist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace vm;

namespace {

class Frame {
public:
    Frame()
        : mArea(new QMdiArea(&mWindow))
    {
        mWindow.setCentralWidget(mArea);
        mWindow.show();
    }

    TMdiLayoutHost Host()
    {
        return TMdiLayoutHost(*mArea, {[this] { AddWindow("Раскладка" + QString::number(++mCounter), {}); },
                                       [this](const QString& path) { return Open(path); },
                                       [this](QWidget* w) { return mDocuments.at(w).get(); }});
    }

    QStringList Captions() const
    {
        QStringList captions;
        for (QMdiSubWindow* window : mArea->subWindowList())
            captions << window->windowTitle();
        return captions;
    }
    TVM2Document* Current() { return mDocuments.at(mArea->currentSubWindow()->widget()).get(); }

    int mCounter = 0;
    QStringList mErrors;

private:
    void AddWindow(const QString& caption, std::unique_ptr<TVM2Document> document)
    {
        auto* widget = new QWidget;
        widget->setWindowTitle(caption);
        mDocuments[widget] = document ? std::move(document) : std::make_unique<TVM2Document>();
        mArea->addSubWindow(widget)->show();
        mArea->setActiveSubWindow(mArea->subWindowList().last());
    }

    bool Open(const QString& path)
    {
        auto document = std::make_unique<TVM2Document>();
        if (!document->LoadFromFile(path.toStdString()).IsOk()) {
            mErrors << QStringLiteral("Ошибка чтения из файла.\n\r(") + path + QLatin1Char(')');
            return false;
        }
        AddWindow(QFileInfo(path).completeBaseName(), std::move(document));
        return true;
    }

    QMainWindow mWindow;
    QMdiArea* mArea;
    std::map<QWidget*, std::unique_ptr<TVM2Document>> mDocuments;
};

// A program folder with a template list and the shipped cash-register template as CASH.VMD.
class NewFromTemplateUi : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        ASSERT_TRUE(QDir(mFolder.path()).mkpath(QStringLiteral("TEMPLATE")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VM_BIN_DIR "/TEMPLATE/CASH64.VMD"),
                                mFolder.filePath(QStringLiteral("TEMPLATE/CASH.VMD"))));
    }
    void WriteList(const QByteArray& text)
    {
        QFile file(mFolder.filePath(QString::fromUtf8(kTemplateListFile)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    std::string ProgramFolder() const { return mFolder.path().toStdString() + "/"; }

    // Runs the command; `answer` acts on the chooser while it is shown.
    void Run(const std::function<void(TfmNew&)>& answer)
    {
        QTimer::singleShot(0, &mChooser, [this, answer] {
            mShown = mChooser.isVisible();
            if (mShown) {
                mNames.clear();
                for (int i = 0; i < mChooser.List()->count(); ++i)
                    mNames << mChooser.List()->item(i)->text();
                answer(mChooser);
            }
        });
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
    EXPECT_EQ(mFrame.mCounter, 2);
}

TEST_F(NewFromTemplateUi, MissingTemplateFileIsReportedAndLeavesTheWindowsAsTheyWere)
{
    WriteList("[Templates]\nA=B=C\n");
    TMdiLayoutHost host = mFrame.Host();
    host.NewLayout();

    Run(Ok);

    EXPECT_EQ(mNames, QStringList {QStringLiteral("A")});
    const QString expectedPath = QString::fromStdString(TemplateFilePath(ProgramFolder(), "B=C"));
    EXPECT_TRUE(expectedPath.endsWith(QStringLiteral("/TEMPLATE/B=C.VMD")));
    EXPECT_EQ(mFrame.mErrors, QStringList {QStringLiteral("Ошибка чтения из файла.\n\r(") + expectedPath + ")"});
    EXPECT_EQ(mFrame.Captions(), QStringList {QStringLiteral("Раскладка1")});
}

TEST_F(NewFromTemplateUi, WithoutAListOrWithAnEmptySectionAPlainLayoutComesWithoutTheChooser)
{
    for (const char* list : {static_cast<const char*>(nullptr), "[Templates]\n"}) {
        SCOPED_TRACE(list ? list : "(no file)");
        QFile::remove(mFolder.filePath(QString::fromUtf8(kTemplateListFile)));
        if (list)
            WriteList(list);
        mShown = false;
        Run(Ok);
        EXPECT_FALSE(mShown);
        EXPECT_TRUE(mFrame.mErrors.isEmpty());
    }
    EXPECT_EQ(mFrame.Captions(), (QStringList {QStringLiteral("Раскладка1"), QStringLiteral("Раскладка2")}));
}

TEST_F(NewFromTemplateUi, CancelOpensNothing)
{
    WriteList("[Templates]\nКассовый аппарат=CASH\n");
    Run([](TfmNew& chooser) { QTest::mouseClick(chooser.CancelButton(), Qt::LeftButton); });
    EXPECT_TRUE(mShown);
    EXPECT_TRUE(mFrame.Captions().isEmpty());
}

} // namespace
