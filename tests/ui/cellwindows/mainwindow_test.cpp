/*
 * Drives the cell commands through a whole TfmMain: special paste, copy to levels, go to bookmark
 * and the cell info window. Each command is reached both through the main window's action and
 * through the layout window's own action. The fixture writes a one-entry spaste.ini into a
 * temporary program folder and turns off both start-up options. makeWindow builds the main window
 * over those settings and a scripted prompter, then waits so the deferred start-up has run.
 * Helpers send synthetic mouse events to a layout's viewport, either a pointer move over a cell or
 * a right-button drag between cells. Another helper reads info window labels by object name.
 */
#include "cellwindowsfixture.h"

#include "core/model/changedata.h"
#include "core/model/columnsrows.h"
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
#include <QScreen>
#include <QTest>

using namespace vm;
using namespace vm::test;

namespace {

// The two ways to each command: the main window's menus and toolbars, and the layout window's own
// popup menus.
struct Route {
    const char* Name;
    const char* Action;
    // When true, the action is looked up in the active layout's own list rather than in the main
    // window's Actions().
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
        // The single entry a in category Буквы; the paste test's expectations at (4,5) come from
        // it.
        table.write("[Буквы]\na=1CFFF01CFFletter a\n");
    }

    std::unique_ptr<TfmMain> makeWindow()
    {
        TMainContext context;
        // The folder path is handed over with a trailing slash.
        context.programFolder = mProgramDir.path() + QLatin1Char('/');
        context.settings = &mSettings;
        context.prompter = &mPrompter;
        auto window = std::make_unique<TfmMain>(context);
        // With no files given, start-up still leaves an active layout, which later tests use
        // directly.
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
        // The centre of the cell in viewport coordinates; the global position is derived from the
        // same point.
        const QPoint at = layout.Grid()->CellRect(column, row).center();
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once rather than queueing, so callers can check the info window
        // right after this returns.
        QApplication::sendEvent(view, &move);
    }

    // A block dragged with the right mouse button from one cell to another.
    void rightDrag(TfmGrid& layout, int fromColumn, int fromRow, int toColumn, int toRow)
    {
        QWidget* view = layout.Grid()->viewport();
        const QPoint from = layout.Grid()->CellRect(fromColumn, fromRow).center();
        const QPoint to = layout.Grid()->CellRect(toColumn, toRow).center();
        const auto send = [view](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(view, &event);
        };
        // Press with the right button, move with it held, then release at the target cell; both
        // the move and the release are sent at the target.
        send(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
    }

    QString infoText(TfmMain& main, const char* name)
    {
        // Labels are found by object name, such as lbAction, lbNote or lbPress3, where the digit
        // is a level.
        return main.CellInfo()->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    Settings mSettings{"/nonexistent"};
    ScriptedPrompter mPrompter;
    // Every main window built here gets this folder as its program folder, and spaste.ini is
    // written into it.
    QTemporaryDir mProgramDir;
};

TEST_F(CellWindowsMain, SpecialPasteFromEitherMenuFillsTheActiveSelection)
{
    auto main = makeWindow();
    for (const Route& route : {Route{"main window", "acSpecialPaste", false}, Route{"popup", "acSpecailPaste", true}}) {
        SCOPED_TRACE(route.Name);
        // A fresh layout for each route, so the second route's check that lbAction starts empty is
        // not affected by the first.
        TfmGrid* layout = main->NewLayout();
        layout->Grid()->SetViewLevel(3);
        layout->Grid()->SelectRange(4, 5, 4, 5);
        // With the pointer resting over (4,5) before the paste, the info window is already
        // tracking that cell, and it is empty because the cell has no key.
        pointAt(*layout, 4, 5);
        ASSERT_EQ(infoText(*main, "lbAction"), QString());
        answerNextModal<TfmSpecialPaste>([](TfmSpecialPaste* d) {
            // Row 0 of the first category is entry a of the written table.
            d->Actions()->setCurrentRow(0);
            QTest::mouseClick(d->OkButton(), Qt::LeftButton);
        });
        trigger(*main, route);
        const TMacroButton* key = layout->Document()->GetKey(4, 5);
        ASSERT_NE(key, nullptr);
        // Level 3 is the viewed level, so the paste lands there alone.
        EXPECT_EQ(key->Levels[3].Codes[0], hexCodes("1C"));
        EXPECT_EQ(key->Levels[3].Note, cp("letter a"));
        EXPECT_TRUE(layout->Document()->Modified());
        // The key under the pointer is shown as it now is.
        EXPECT_EQ(infoText(*main, "lbAction"), QStringLiteral("Макрос"));
        EXPECT_EQ(infoText(*main, "lbPress3"), QStringLiteral("a"));
        EXPECT_EQ(infoText(*main, "lbRepeat3"), QStringLiteral("да"));
    }
    // The one special paste dialog used by both routes belongs to the main window.
    EXPECT_EQ(main->SpecialPasteDialog()->parent(), main.get());
}

TEST_F(CellWindowsMain, CopyToLevelsFromEitherMenuCanBeUndone)
{
    auto main = makeWindow();
    for (const Route& route : {Route{"main window", "acLayers", false}, Route{"popup", "acLayers", true}}) {
        SCOPED_TRACE(route.Name);
        TfmGrid* layout = main->NewLayout();
        putMacro(*layout->Document(), 1, 1, 1, "1C");
        // Views level 1, where the macro is.
        main->Actions()->get("acViewLayers1")->trigger();
        // Enabled states are recomputed before the assertion reads them.
        main->UpdateActions();
        ASSERT_TRUE(main->Actions()->get("acLayers")->isEnabled());
        answerNextModal<TfmCopy>([](TfmCopy* d) {
            QTest::mouseClick(d->LevelBox(2), Qt::LeftButton);
            QTest::mouseClick(d->OkButton(), Qt::LeftButton);
        });
        trigger(*main, route);
        EXPECT_EQ(layout->Document()->GetKey(1, 1)->Levels[2].Codes[0], hexCodes("1C"));
        // The undo action's caption names the step the copy recorded.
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
        // Each route counts only its own prompts.
        mPrompter.ClearAsked();
        TfmGrid* layout = main->NewLayout();
        // The new layout has no bookmarks yet, so the command only reports that through the
        // prompter.
        trigger(*main, route);
        ASSERT_EQ(mPrompter.AskedList().size(), 1u);
        EXPECT_EQ(mPrompter.AskedList()[0].Text, "Активное окно не содержит закладок.");

        // A note in cell (30,40) gives the layout a bookmark to go to.
        putNote(*layout->Document(), 30, 40, "", "итог");
        // OK accepts the bookmark dialog with its only bookmark, which moves the selection to that
        // cell.
        answerNextModal<TfmMark>([](TfmMark* d) { QTest::mouseClick(d->OkButton(), Qt::LeftButton); });
        trigger(*main, route);
        EXPECT_EQ(layout->Grid()->Selection(), (TGridRect{30, 40, 30, 40}));
        // Still only the prompt from before: going to a bookmark asks nothing.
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
        // Hidden before each route, so only the trigger can have shown it.
        info->hide();
        trigger(*main, route);
        EXPECT_TRUE(info->isVisible());
    }

    TfmGrid* layout = main->ActiveLayout();
    putMacro(*layout->Document(), 3, 4, 0, "1C");
    putNote(*layout->Document(), 3, 4, "буква", "А");
    pointAt(*layout, 3, 4);
    // The title carries the column and row of the cell under the pointer.
    EXPECT_EQ(info->windowTitle(), QStringLiteral("Клавиша (3,4)"));
    EXPECT_EQ(infoText(*main, "lbAction"), QStringLiteral("Макрос"));
    EXPECT_EQ(infoText(*main, "lbPress0"), QStringLiteral("a"));
    EXPECT_EQ(infoText(*main, "lbNote"), QStringLiteral("буква"));

    // Closes the last layout window; the short wait lets the close finish before the checks.
    main->MdiArea()->currentSubWindow()->close();
    QTest::qWait(20);
    EXPECT_TRUE(main->LayoutWindows().isEmpty());
    EXPECT_EQ(infoText(*main, "lbAction"), QString());
    EXPECT_EQ(infoText(*main, "lbNote"), QString());
    // With no layout left, the labels are emptied and the level panel is hidden.
    EXPECT_TRUE(info->LevelPanel()->isHidden());
}

// Whatever changes the cell under the pointer, the window shows it as it now is.
TEST_F(CellWindowsMain, TheInfoWindowShowsTheCellUnderThePointerAfterEveryChange)
{
    auto main = makeWindow();
    main->Actions()->get("acCellInfo")->trigger();
    TfmGrid* layout = main->ActiveLayout();
    TVM2Document& doc = *layout->Document();
    putMacro(doc, 2, 2, 0, "1C");
    // Selecting (2,2) makes it the block that the right drag moves.
    layout->Grid()->SelectRange(2, 2, 2, 2);

    // The drag ends with the pointer over (4,4), so the window follows the key to its new cell.
    rightDrag(*layout, 2, 2, 4, 4);
    ASSERT_NE(doc.GetKey(4, 4), nullptr) << "the block moved";
    EXPECT_EQ(main->CellInfo()->windowTitle(), QStringLiteral("Клавиша (4,4)"));
    EXPECT_EQ(infoText(*main, "lbAction"), QStringLiteral("Макрос")) << "after the block move";
    EXPECT_EQ(infoText(*main, "lbPress0"), QStringLiteral("a"));

    // What the key programming window writes when it is left.
    TMacroButton typed;
    typed.Func = kFuncMacro;
    typed.Levels[0].Codes[0] = hexCodes("32");
    // PressFlag(0) limits the change to the level 0 press; the window must update from the
    // document change alone, with no pointer movement.
    ASSERT_TRUE(ChangeData(doc, TCellRect{4, 4, 4, 4}, typed, PressFlag(0)));
    EXPECT_EQ(infoText(*main, "lbPress0"), QStringLiteral("b")) << "after the key window's edit";

    main->UpdateActions();
    // Undoing that edit brings back the earlier press code.
    main->Actions()->get("acUndo")->trigger();
    EXPECT_EQ(infoText(*main, "lbPress0"), QStringLiteral("a")) << "after undo";

    // Column 3, rows 1 to 255, as a whole-column selection.
    layout->Grid()->SelectRange(3, 1, 3, 255);
    // The inserted column pushes the key from (4,4) to (5,4); the pointer still rests over (4,4),
    // now empty, so the labels clear.
    layout->Action(QStringLiteral("acColAdd"))->trigger();
    ASSERT_NE(doc.GetKey(5, 4), nullptr) << "the column went in before the key";
    EXPECT_EQ(infoText(*main, "lbAction"), QString()) << "after a column was inserted";
    EXPECT_TRUE(main->CellInfo()->LevelPanel()->isHidden());

    // Another layout's changes leave the shown cell alone.
    TfmGrid* other = main->NewLayout();
    // The same coordinates in another document; the shown cell belongs to the first layout, so the
    // labels stay empty.
    putMacro(*other->Document(), 4, 4, 0, "32");
    ChangeData(*other->Document(), TCellRect{4, 4, 4, 4}, typed, PressFlag(0));
    EXPECT_EQ(infoText(*main, "lbAction"), QString());
}

// A first start with room beside the program's window puts the window there, off every layout cell;
// without room it goes to the screen's right edge, away from where layouts start.
TEST_F(CellWindowsMain, TheInfoWindowFirstOpensWhereItCoversNoLayoutCells)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        SCOPED_TRACE("room beside the main window");
        QSettings settings;
        // A stored main window normal rectangle from (0,0) to (400,300), leaving room on the
        // screen to the right.
        const int values[10] = {0, 1, -1, -1, -1, -1, 0, 0, 400, 300};
        const char* names[10] = {"Flags", "ShowCmd", "ptMinPosition_X", "ptMinPosition_Y", "ptMaxPosition_X",
                                 "ptMaxPosition_Y", "rcNormalPosition_Left", "rcNormalPosition_Top",
                                 "rcNormalPosition_Right", "rcNormalPosition_Bottom"};
        for (int i = 0; i < 10; ++i)
            settings.setValue(QStringLiteral("Windows/Main/%1").arg(names[i]), values[i]);
        // The check below asks for at least 316 pixels beside the main window for this 300-wide
        // info window.
        settings.setValue("Windows/Info/Width", 300);
        settings.sync();
        auto main = makeWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        ASSERT_GE(screen.width() - main->frameGeometry().width(), 316) << "the test needs the room";
        main->Actions()->get("acCellInfo")->trigger();
        const QRect info = main->CellInfo()->frameGeometry();
        EXPECT_FALSE(info.intersects(main->frameGeometry()));
        EXPECT_TRUE(screen.contains(info.topLeft()));
        main->close();
    }
    {
        SCOPED_TRACE("no room beside it");
        // With nothing stored, the main window takes its default placement, and the info window
        // must keep off the layout's first 8 by 8 cells instead.
        QSettings().clear();
        auto main = makeWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        main->Actions()->get("acCellInfo")->trigger();
        TVM2Grid* grid = main->ActiveLayout()->Grid();
        // Runs from the viewport's top-left corner to the bottom-right corner of cell (8,8), both
        // mapped to global coordinates.
        const QRect field(grid->viewport()->mapToGlobal(QPoint(0, 0)),
                          grid->viewport()->mapToGlobal(grid->CellRect(8, 8).bottomRight()));
        EXPECT_FALSE(main->CellInfo()->frameGeometry().intersects(field))
            << "the 8 x 8 field at the top left " << main->CellInfo()->frameGeometry().x() << ","
            << main->CellInfo()->frameGeometry().y() << " " << main->CellInfo()->width() << "x"
            << main->CellInfo()->height() << "; field " << field.right() << "," << field.bottom() << "; main "
            << main->width() << "x" << main->height();
        EXPECT_TRUE(screen.contains(main->CellInfo()->frameGeometry().topLeft()));
    }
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
        // Each case starts from empty settings.
        QSettings().clear();
        if (c.Stored.isValid())
            QSettings().setValue("Windows/Info/Visible", c.Stored);
        auto main = makeWindow();
        EXPECT_EQ(main->CellInfo()->isVisible(), c.Shown);
        // The user turns it the other way; closing the program keeps that.
        main->CellInfo()->setVisible(!c.Shown);
        main->close();
        // Closing writes the visibility the user last set, the opposite of the stored one.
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
        // Turns the box on, so the next window must read it back as on.
        info->ExtKeysBox()->click();
        main->close();
    }
    // A second main window over the same settings must restore visibility, position, width and the
    // box.
    auto next = makeWindow();
    TfmCellInfo* info = next->CellInfo();
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->pos(), QPoint(120, 130));
    EXPECT_EQ(info->width(), 310);
    EXPECT_TRUE(info->ExtKeys());
}

} // namespace
