#include "cellwindowsfixture.h"

#include "core/shell/settings.h"
#include "modalanswer.h"
#include "scriptedprompter.h"
#include "ui/editor/tfmcellinfo.h"
#include "ui/editor/tfmcopy.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tfmmark.h"
#include "ui/editor/tfmspaste.h"
#include "ui/editor/tvm2grid.h"
#include "ui/shell/tfmmain.h"
#include "ui/shell/tmainactions.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace vm;
using namespace vm::test;

namespace {

// The two ways to each command: the main window's menus and toolbars, and the layout window's own
// popup menus.
struct Route {
    const char* Name;
    const char* Action;
    bool Layout;
};

class CellWindowsMain : public CellWindowsTest
{
protected:
    void SetUp() override
    {
        CellWindowsTest::SetUp();
        ASSERT_TRUE(mProgramDir.isValid());
        mSettings.setStartTipOfDay(false);
        mSettings.setStartInfo(false);
        QFile table(mProgramDir.filePath(QStringLiteral("spaste.ini")));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        table.write("[Буквы]\na=1CFFF01CFFletter a\n");
    }

    std::unique_ptr<TfmMain> makeWindow()
    {
        TMainContext context;
        context.programFolder = mProgramDir.path() + QLatin1Char('/');
        context.settings = &mSettings;
        context.prompter = &mPrompter;
        auto window = std::make_unique<TfmMain>(context);
        window->Start({});
        QTest::qWait(20);  // the deferred start-up
        return window;
    }

    void trigger(TfmMain& main, const Route& route)
    {
        if (route.Layout)
            main.ActiveLayout()->Action(QString::fromLatin1(route.Action))->trigger();
        else
            main.Actions()->get(route.Action)->trigger();
    }

    // The pointer comes to rest over a cell of the layout.
    void pointAt(TfmGrid& layout, int column, int row)
    {
        QWidget* view = layout.Grid()->viewport();
        const QPoint at = layout.Grid()->CellRect(column, row).center();
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }

    QString infoText(TfmMain& main, const char* name)
    {
        return main.CellInfo()->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    Settings mSettings{"/nonexistent"};
    ScriptedPrompter mPrompter;
    QTemporaryDir mProgramDir;
};

TEST_F(CellWindowsMain, SpecialPasteFromEitherMenuFillsTheActiveSelection)
{
    auto main = makeWindow();
    for (const Route& route : {Route{"main window", "acSpecialPaste", false}, Route{"popup", "acSpecailPaste", true}}) {
        SCOPED_TRACE(route.Name);
        TfmGrid* layout = main->NewLayout();
        layout->Grid()->SetViewLevel(3);
        layout->Grid()->SelectRange(4, 5, 4, 5);
        pointAt(*layout, 4, 5);
        ASSERT_EQ(infoText(*main, "lbAction"), QString());
        answerNextModal<TfmSpecialPaste>([](TfmSpecialPaste* d) {
            d->Actions()->setCurrentRow(0);
            QTest::mouseClick(d->OkButton(), Qt::LeftButton);
        });
        trigger(*main, route);
        const TMacroButton* key = layout->Document()->GetKey(4, 5);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->Levels[3].Codes[0], hexCodes("1C"));
        EXPECT_EQ(key->Levels[3].Note, cp("letter a"));
        EXPECT_TRUE(layout->Document()->Modified());
        // The key under the pointer is shown as it now is.
        EXPECT_EQ(infoText(*main, "lbAction"), QStringLiteral("Макрос"));
        EXPECT_EQ(infoText(*main, "lbPress3"), QStringLiteral("a"));
        EXPECT_EQ(infoText(*main, "lbRepeat3"), QStringLiteral("да"));
    }
    EXPECT_EQ(main->SpecialPasteDialog()->parent(), main.get());
}

TEST_F(CellWindowsMain, CopyToLevelsFromEitherMenuCanBeUndone)
{
    auto main = makeWindow();
    for (const Route& route : {Route{"main window", "acLayers", false}, Route{"popup", "acLayers", true}}) {
        SCOPED_TRACE(route.Name);
        TfmGrid* layout = main->NewLayout();
        putMacro(*layout->Document(), 1, 1, 1, "1C");
        main->Actions()->get("acViewLayers1")->trigger();
        main->UpdateActions();
        ASSERT_TRUE(main->Actions()->get("acLayers")->isEnabled());
        answerNextModal<TfmCopy>([](TfmCopy* d) {
            QTest::mouseClick(d->LevelBox(2), Qt::LeftButton);
            QTest::mouseClick(d->OkButton(), Qt::LeftButton);
        });
        trigger(*main, route);
        EXPECT_EQ(layout->Document()->GetKey(1, 1)->Levels[2].Codes[0], hexCodes("1C"));
        EXPECT_EQ(main->Actions()->get("acUndo")->text(), QStringLiteral("&Отменить копирование на уровни"));
        main->Actions()->get("acUndo")->trigger();
        EXPECT_TRUE(layout->Document()->GetKey(1, 1)->Levels[2].Codes[0].empty());
    }
}

TEST_F(CellWindowsMain, GotoFromEitherMenuMovesTheSelectionOrSaysThereIsNoBookmark)
{
    auto main = makeWindow();
    for (const Route& route : {Route{"main window", "acGoto", false}, Route{"popup", "acGoto", true}}) {
        SCOPED_TRACE(route.Name);
        mPrompter.ClearAsked();
        TfmGrid* layout = main->NewLayout();
        trigger(*main, route);
        ASSERT_EQ(mPrompter.AskedList().size(), 1u);
        EXPECT_EQ(mPrompter.AskedList()[0].Text, "Активное окно не содержит закладок.");

        putNote(*layout->Document(), 30, 40, "", "итог");
        answerNextModal<TfmMark>([](TfmMark* d) { QTest::mouseClick(d->OkButton(), Qt::LeftButton); });
        trigger(*main, route);
        EXPECT_EQ(layout->Grid()->Selection(), (TGridRect{30, 40, 30, 40}));
        EXPECT_EQ(mPrompter.AskedList().size(), 1u);
    }
}

TEST_F(CellWindowsMain, TheInfoWindowFollowsThePointerAndEmptiesWhenTheLayoutGoes)
{
    auto main = makeWindow();
    TfmCellInfo* info = main->CellInfo();
    EXPECT_FALSE(info->isVisible());
    for (const Route& route : {Route{"main window", "acCellInfo", false}, Route{"popup", "acCellInfo", true}}) {
        SCOPED_TRACE(route.Name);
        info->hide();
        trigger(*main, route);
        EXPECT_TRUE(info->isVisible());
    }

    TfmGrid* layout = main->ActiveLayout();
    putMacro(*layout->Document(), 3, 4, 0, "1C");
    putNote(*layout->Document(), 3, 4, "буква", "А");
    pointAt(*layout, 3, 4);
    EXPECT_EQ(info->windowTitle(), QStringLiteral("Клавиша (3,4)"));
    EXPECT_EQ(infoText(*main, "lbAction"), QStringLiteral("Макрос"));
    EXPECT_EQ(infoText(*main, "lbPress0"), QStringLiteral("a"));
    EXPECT_EQ(infoText(*main, "lbNote"), QStringLiteral("буква"));

    main->MdiArea()->currentSubWindow()->close();
    QTest::qWait(20);
    EXPECT_TRUE(main->LayoutWindows().isEmpty());
    EXPECT_EQ(infoText(*main, "lbAction"), QString());
    EXPECT_EQ(infoText(*main, "lbNote"), QString());
    EXPECT_TRUE(info->LevelPanel()->isHidden());
}

TEST_F(CellWindowsMain, VisibilityIsReadAtStartAndWrittenWhenTheMainWindowCloses)
{
    struct Case {
        const char* Name;
        QVariant Stored;
        bool Shown;
    } cases[] = {{"shown", true, true}, {"hidden", false, false}, {"nothing stored", {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QSettings().clear();
        if (c.Stored.isValid())
            QSettings().setValue("Windows/Info/Visible", c.Stored);
        auto main = makeWindow();
        EXPECT_EQ(main->CellInfo()->isVisible(), c.Shown);
        // The user turns it the other way; closing the program keeps that.
        main->CellInfo()->setVisible(!c.Shown);
        main->close();
        EXPECT_EQ(QSettings().value("Windows/Info/Visible").toBool(), !c.Shown);
    }
}

TEST_F(CellWindowsMain, PlaceAndNamesBoxSurviveANewMainWindow)
{
    {
        auto main = makeWindow();
        TfmCellInfo* info = main->CellInfo();
        main->Actions()->get("acCellInfo")->trigger();
        info->move(120, 130);
        info->resize(310, info->height());
        info->ExtKeysBox()->click();
        main->close();
    }
    auto next = makeWindow();
    TfmCellInfo* info = next->CellInfo();
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->pos(), QPoint(120, 130));
    EXPECT_EQ(info->width(), 310);
    EXPECT_TRUE(info->ExtKeys());
}

} // namespace
