/*
 * Tests the layout window (TfmGrid) on its own, on a fresh TVM2Document, with no main window
 * around it. The fixture swaps both ways the window can ask the user for something: message boxes
 * go to a ScriptedPrompter, which records each question and gives back scripted answers, and the
 * one-line input goes to a lambda that records the title, initial text and length limit, then
 * returns `answer`. The tests drive the window's commands through selections, actions and
 * simulated mouse and key input. They check the document, the grid, the recorded questions and the
 * remarks list, so each test can see both what changed and what the user was asked.
 */
#include "core/model/tvm2document.h"
#include "scriptedprompter.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tvm2checklist.h"
#include "ui/editor/tvm2grid.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace vm;
using namespace vm::test;

namespace {

// Notes and marks are written here as UTF-8 and stored in the layout's code page.
void putNote(TVM2Document& document, int column, int row, const std::string& note, const std::string& mark = {})
{
    // The document takes ownership of the record, so one call replaces whatever note and mark the
    // cell had with these two strings.
    auto record = std::make_unique<TCellNote>();
    record->Note = utf8ToCp1251(note).value();
    record->Mark = utf8ToCp1251(mark).value();
    document.PutNote(column, row, std::move(record));
}

class LayoutWindow : public ::testing::Test
{
protected:
    // The window is shown and exposed before any test runs, because several tests hit real cell
    // rectangles with the mouse or check widget heights and visibility.
    void SetUp() override
    {
        window = std::make_unique<TfmGrid>(std::make_unique<TVM2Document>());
        window->SetPrompter(&prompter);
        // Each request is appended to `asked` and answered from `answer`; leaving `answer` empty
        // (std::nullopt) plays a cancelled input line.
        window->SetInputLine([this](const QString& title, const QString& initial, int maxLength) {
            asked.push_back({title, initial, maxLength});
            return answer;
        });
        window->setWindowTitle(QStringLiteral("Раскладка1"));
        window->resize(500, 400);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    TVM2Document& doc() { return *window->Document(); }
    TVM2Grid& grid() { return *window->Grid(); }
    void select(int left, int top, int right, int bottom) { grid().SelectRange(left, top, right, bottom); }

    struct InputAsked {
        QString Title;
        QString Initial;
        int MaxLength;
    };
    ScriptedPrompter prompter;
    std::vector<InputAsked> asked;
    // Starts unset, so any command that asks for text before a test sets this sees a cancel.
    std::optional<QString> answer;
    std::unique_ptr<TfmGrid> window;
};

TEST_F(LayoutWindow, StartsWithTheGridFillingItAndTheRemarksHidden)
{
    // The window and its grid point at each other: the grid shows the window's document, and the
    // document's view is that grid.
    EXPECT_EQ(grid().Document(), window->Document());
    EXPECT_EQ(doc().Grid(), static_cast<DocumentView*>(&grid()));
    EXPECT_EQ(grid().ViewLevel(), 4);
    EXPECT_EQ(grid().Detail(), 0);
    EXPECT_FALSE(window->RemarksVisible());
    // The grid fills nearly all of the window because the remarks list starts hidden; 10 pixels
    // leave room for frame margins.
    EXPECT_GT(grid().height(), window->height() - 10);
}

TEST_F(LayoutWindow, InitialGeometryCascadesAndKeepsAtLeast250Pixels)
{
    struct {
        int Open;
        QSize Client;
        QRect Expected;
    } cases[] = {
        {1, {1000, 700}, {0, 0, 1000 - 4 - 10 - 20, 700 - 23 - 30 - 40}},
        {4, {1000, 700}, {75, 75, 1000 - 75 - 4 - 10 - 20, 700 - 75 - 23 - 30 - 40}},
        {3, {300, 280}, {50 - (250 - (300 - 50 - 4 - 30)), 50 - (250 - (280 - 50 - 23 - 70)), 250, 250}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfmGrid::InitialGeometry(c.Open, c.Client, 10, 20, 30, 40), c.Expected) << c.Open;
}

TEST_F(LayoutWindow, ActionsCarryTheirCaptionsAndShortcuts)
{
    struct {
        const char* Name;
        const char* Caption;
        QKeySequence Shortcut;
    } cases[] = {
        {"acCut", "&Вырезать", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"acPaste", "Вст&авить", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"acSpecailPaste", "Сп&ециальная вставка...", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {"acClear", "О&чистить", QKeySequence(Qt::Key_Delete)},
        {"acMarkAdd", "&Добавить/изменить", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"acKeyInput", "Про&граммировать кнопку", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"acViewLayers3", "&3", QKeySequence(Qt::SHIFT | Qt::Key_F4)},
        {"acViewLayersAll", "&Все", QKeySequence(Qt::SHIFT | Qt::Key_F5)},
        {"acViewSuper", "&Высокая", QKeySequence(Qt::CTRL | Qt::Key_F2)},
        {"acGroup", "С&группировать", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G)},
        {"acSelect105", "105 (15x7)", QKeySequence()},
        {"acHide", "&Спрятать", QKeySequence()},
    };
    for (const auto& c : cases) {
        // Actions are looked up by object name, which tests and the main window's wiring share. A
        // missing name fails at once rather than crashing on the text check.
        QAction* action = window->Action(QString::fromLatin1(c.Name));
        ASSERT_NE(action, nullptr) << c.Name;
        EXPECT_EQ(action->text(), QString::fromUtf8(c.Caption)) << c.Name;
        EXPECT_EQ(action->shortcut(), c.Shortcut) << c.Name;
    }
}

TEST_F(LayoutWindow, PopupMenusListTheirItemsInOrder)
{
    // Separators show as "-" so that the expected lists can pin where the menu is split as well as
    // the item order.
    auto captions = [](QMenu* menu) {
        QStringList list;
        for (QAction* a : menu->actions())
            list << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return list;
    };
    EXPECT_EQ(captions(window->GridMenu()),
              (QStringList{"Про&граммировать клавишу", "И&нформация о клавише", "-", "&Вырезать", "&Копировать",
                           "Вст&авить", "Сп&ециальная вставка...", "Ото&бражаемые уровни", "-", "О&чистить",
                           "Выделит&ь поле", "К&опировать на уровень...", "-", "&Группировать", "-",
                           "Пе&рейти к закладке", "-", "&Примечание", "&Закладка", "-", "Сво&йства раскладки"}));
    EXPECT_EQ(captions(window->ColumnMenu()), (QStringList{"&Добавить", "&Удалить"}));
    EXPECT_EQ(captions(window->RowMenu()), (QStringList{"&Добавить", "&Удалить"}));
    EXPECT_EQ(captions(window->ViewMenu()),
              (QStringList{"И&нформация о клавише", "-", "&Отображаемые уровни", "Выделит&ь поле",
                           "Пе&рейти к закладке", "&Детализация", "-", "Сво&йства раскладки"}));
    EXPECT_EQ(captions(window->CheckMenu()), (QStringList{"&Спрятать"}));
}

TEST_F(LayoutWindow, ViewCommandsSetLevelAndDetailAndTickTheirActions)
{
    // Choosing a level count below all of them ticks that radio action and enables the "acLayers"
    // command; choosing all levels (4) disables it again.
    window->ViewLayers(2);
    EXPECT_EQ(grid().ViewLevel(), 2);
    EXPECT_TRUE(window->Action("acViewLayers2")->isChecked());
    EXPECT_FALSE(window->Action("acViewLayersAll")->isChecked());
    EXPECT_TRUE(window->CanLayers());
    EXPECT_TRUE(window->Action("acLayers")->isEnabled());
    window->Action("acViewLayersAll")->trigger();
    EXPECT_EQ(grid().ViewLevel(), 4);
    EXPECT_FALSE(window->CanLayers());
    EXPECT_FALSE(window->Action("acLayers")->isEnabled());

    // Detail has two settings here: the "Super" action sets detail 1, and ViewDetail(0) goes back
    // and ticks the normal action.
    window->Action("acViewSuper")->trigger();
    EXPECT_EQ(grid().Detail(), 1);
    EXPECT_TRUE(window->Action("acViewSuper")->isChecked());
    window->ViewDetail(0);
    EXPECT_TRUE(window->Action("acViewNormal")->isChecked());
}

// ---------------------------------------------------------------- grouping

TEST_F(LayoutWindow, GroupCommandsMakeTheRightRectangles)
{
    struct {
        const char* Name;
        void (TfmGrid::*Command)();
        TGridRect Selection;
        TGridRect Group;
    } cases[] = {
        {"selection", &TfmGrid::Group, {2, 2, 4, 3}, {2, 2, 4, 3}},
        {"double horizontal", &TfmGrid::Group2Hor, {6, 6, 6, 6}, {6, 6, 7, 6}},
        {"double vertical", &TfmGrid::Group2Ver, {9, 2, 9, 2}, {9, 2, 9, 3}},
        {"quadruple", &TfmGrid::Group4, {11, 5, 11, 5}, {11, 5, 12, 6}},
    };
    for (const auto& c : cases) {
        select(c.Selection.Left, c.Selection.Top, c.Selection.Right, c.Selection.Bottom);
        (window.get()->*c.Command)();
        // The group is read back at its bottom-right cell so the whole rectangle is checked. The
        // cell one column past it must be ungrouped, which proves the group does not run too far.
        const TCellGroup g = doc().GetGroup(c.Group.Right, c.Group.Bottom);
        EXPECT_NE(g.Flags, 0) << c.Name;
        EXPECT_EQ((TGridRect{g.Left, g.Top, g.Right, g.Bottom}), c.Group) << c.Name;
        EXPECT_EQ(doc().GetGroup(c.Group.Right + 1, c.Group.Bottom).Flags, 0) << c.Name;
    }
    EXPECT_TRUE(prompter.AskedList().empty());
    EXPECT_TRUE(doc().Modified());
}

TEST_F(LayoutWindow, OverlappingGroupsAreRefusedWithTheirMessages)
{
    // A 2x2 group at (5,5)-(6,6) already exists, and every selection below would overlap it at
    // (5,5). Clearing the modified flag lets the test show that a refused command leaves the
    // document unmodified.
    doc().CreateGroup(5, 5, 6, 6);
    doc().SetModified(false);
    struct {
        void (TfmGrid::*Command)();
        TGridRect Selection;
        const char* Message;
    } cases[] = {
        {&TfmGrid::Group, {4, 4, 5, 5}, "Группирование невозможно. Группирование невозможно."},
        {&TfmGrid::Group2Hor, {4, 5, 4, 5}, "Группирование невозможно. Группирование невозможно."},
        {&TfmGrid::Group2Ver, {5, 4, 5, 4}, "Группирование невозможно. Группирование невозможно."},
        {&TfmGrid::Group4, {4, 4, 4, 4}, "Пересечение групп. Группирование невозможно."},
    };
    for (const auto& c : cases) {
        // The prompter list is cleared per case so that each command must raise exactly one error
        // box of its own.
        prompter.ClearAsked();
        select(c.Selection.Left, c.Selection.Top, c.Selection.Right, c.Selection.Bottom);
        (window.get()->*c.Command)();
        ASSERT_EQ(prompter.AskedList().size(), 1u) << c.Message;
        EXPECT_EQ(prompter.AskedList()[0].Text, c.Message);
        EXPECT_EQ(prompter.AskedList()[0].Caption, "Ошибка");
        EXPECT_EQ(prompter.AskedList()[0].Icon, PromptIcon::Error);
        // (4,4) is inside every refused rectangle, so it still being ungrouped shows nothing was
        // made in part.
        EXPECT_EQ(doc().GetGroup(4, 4).Flags, 0);
    }
    EXPECT_FALSE(doc().Modified());
}

TEST_F(LayoutWindow, PairGroupsDoNothingAtTheLastColumnOrRow)
{
    struct {
        void (TfmGrid::*Command)();
        int Column;
        int Row;
    } cases[] = {
        {&TfmGrid::Group2Hor, 255, 3}, {&TfmGrid::Group2Ver, 3, 255}, {&TfmGrid::Group4, 255, 3},
        {&TfmGrid::Group4, 3, 255},
    };
    for (const auto& c : cases) {
        select(c.Column, c.Row, c.Column, c.Row);
        (window.get()->*c.Command)();
        EXPECT_EQ(doc().GetGroup(c.Column, c.Row).Flags, 0);
    }
    EXPECT_TRUE(prompter.AskedList().empty());
    EXPECT_FALSE(doc().Modified());
}

TEST_F(LayoutWindow, SingleCellRulesForPairGroupsAndTheMaster)
{
    doc().CreateGroup(2, 2, 3, 3);
    struct {
        TGridRect Selection;
        bool Single;
        bool MoveMaster;
    } cases[] = {
        {{3, 3, 3, 3}, true, true},
        {{2, 2, 3, 3}, false, false},  // a block stays disabled even inside a group
        {{5, 5, 5, 5}, true, false},
    };
    for (const auto& c : cases) {
        select(c.Selection.Left, c.Selection.Top, c.Selection.Right, c.Selection.Bottom);
        // Enabled states are only recomputed by UpdateActions, so it is called after each
        // selection change before the actions are read.
        window->UpdateActions();
        EXPECT_EQ(window->CanGroupSingle(), c.Single);
        EXPECT_EQ(window->Action("acGroup2Hor")->isEnabled(), c.Single);
        EXPECT_EQ(window->Action("acGroup4")->isEnabled(), c.Single);
        EXPECT_EQ(window->CanGroupMoveMaster(), c.MoveMaster);
        EXPECT_EQ(window->Action("acGroupMoveMaster")->isEnabled(), c.MoveMaster);
    }
}

TEST_F(LayoutWindow, MasterMovesAndUngroupDissolves)
{
    doc().CreateGroup(2, 2, 3, 3);
    select(3, 3, 3, 3);
    window->GroupMoveMaster();
    // After the move the master flag is on the selected cell (3,3) and off (2,2). Ungrouping from
    // any member cell, here (2,3), then clears the flags of all four cells.
    EXPECT_NE(doc().GetGroup(3, 3).Flags & kGroupMaster, 0);
    EXPECT_EQ(doc().GetGroup(2, 2).Flags & kGroupMaster, 0);
    select(2, 3, 2, 3);
    window->Degroup();
    for (int c = 2; c <= 3; ++c)
        for (int r = 2; r <= 3; ++r)
            EXPECT_EQ(doc().GetGroup(c, r).Flags, 0);
}

// ---------------------------------------------------------------- bookmarks and fields

TEST_F(LayoutWindow, DuplicateBookmarkIsRefused)
{
    // Another cell already carries this bookmark name, so giving the same name to (2,2) must be
    // refused.
    putNote(doc(), 7, 7, "", "Итог");
    select(2, 2, 2, 2);
    answer = QStringLiteral("Итог");
    window->MarkAdd();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Title, QStringLiteral("Закладка"));
    // Bookmarks are asked for with a 50-character limit; notes use 150 (see the next test).
    EXPECT_EQ(asked[0].MaxLength, 50);
    ASSERT_EQ(prompter.AskedList().size(), 1u);
    EXPECT_EQ(prompter.AskedList()[0].Text, "Закладка [Итог] в активном окне дублируется.");
    EXPECT_EQ(prompter.AskedList()[0].Caption, "Ошибка");
    // Refusal happens after the input line was answered, and no note record is created for (2,2).
    EXPECT_EQ(doc().GetNote(2, 2), nullptr);
}

TEST_F(LayoutWindow, CancelledInputLineChangesNothing)
{
    putNote(doc(), 2, 2, "keep", "mark");
    select(2, 2, 2, 2);
    // Both commands are cancelled. Each still offers the cell's current mark or note as its
    // initial text, and the stored record keeps both texts unchanged with no message shown.
    answer = std::nullopt;
    window->MarkAdd();
    window->NoteAdd();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Initial, QStringLiteral("mark"));
    EXPECT_EQ(asked[1].Title, QStringLiteral("Примечание"));
    EXPECT_EQ(asked[1].Initial, QStringLiteral("keep"));
    EXPECT_EQ(asked[1].MaxLength, 150);
    ASSERT_NE(doc().GetNote(2, 2), nullptr);
    EXPECT_EQ(doc().GetNote(2, 2)->Mark, "mark");
    EXPECT_EQ(doc().GetNote(2, 2)->Note, "keep");
    EXPECT_TRUE(prompter.AskedList().empty());
}

TEST_F(LayoutWindow, FieldKeepsTheCornerAndStopsAtTheEdge)
{
    struct {
        int Tag;
        int Left, Top;
        TGridRect Expected;
    } cases[] = {
        {1, 250, 3, {250, 3, 255, 10}},  {7, 2, 2, {2, 2, 5, 4}},    {6, 1, 1, {1, 1, 4, 8}},
        {4, 1, 1, {1, 1, 15, 7}},        {3, 1, 1, {1, 1, 16, 8}},   {8, 1, 1, {1, 1, 12, 5}},
        {9, 1, 1, {1, 1, 16, 5}},        {10, 1, 250, {1, 250, 22, 255}},
    };
    for (const auto& c : cases) {
        // A 2x2 selection is used so the test shows that only its corner counts, not its size.
        select(c.Left, c.Top, c.Left + 1, c.Top + 1);
        window->SelectField(c.Tag);
        EXPECT_EQ(grid().Selection(), c.Expected) << c.Tag;
    }
}

// ---------------------------------------------------------------- closing

TEST_F(LayoutWindow, CloseQuestionFollowsTheAnswer)
{
    struct {
        const char* Name;
        bool Modified;
        PromptAnswer Answer;
        bool SaveSucceeds;
        bool Closes;
        bool Saved;
    } cases[] = {
        {"unmodified closes without asking", false, PromptAnswer::Ok, false, true, false},
        {"no closes without saving", true, PromptAnswer::No, false, true, false},
        {"cancel stays open", true, PromptAnswer::Cancel, false, false, false},
        {"yes saves and closes", true, PromptAnswer::Yes, true, true, true},
        {"yes with a failed save stays open", true, PromptAnswer::Yes, false, false, true},
    };
    for (const auto& c : cases) {
        // Each case gets its own prompter and window so that answers and recorded questions never
        // leak between cases. The document's modified flag alone decides whether a question is
        // asked.
        ScriptedPrompter script({c.Answer});
        TfmGrid w(std::make_unique<TVM2Document>());
        w.SetPrompter(&script);
        w.setWindowTitle(QStringLiteral("Раскладка2"));
        w.Document()->SetModified(c.Modified);
        bool saved = false;
        // The save handler stands in for the real save; its return value decides whether a "Yes"
        // answer lets the window close.
        w.SetSaveHandler([&](TfmGrid* which) {
            EXPECT_EQ(which, &w);
            saved = true;
            return c.SaveSucceeds;
        });
        int refused = 0;
        int closing = 0;
        // Every close attempt emits exactly one of the two signals: `closing` when the window
        // goes, `closeRefused` when it stays. A failed save after "Yes" counts as a refusal.
        QObject::connect(&w, &TfmGrid::closeRefused, [&] { ++refused; });
        QObject::connect(&w, &TfmGrid::closing, [&] { ++closing; });
        w.show();
        EXPECT_EQ(w.close(), c.Closes) << c.Name;
        EXPECT_EQ(saved, c.Saved) << c.Name;
        EXPECT_EQ(refused, c.Closes ? 0 : 1) << c.Name;
        EXPECT_EQ(closing, c.Closes ? 1 : 0) << c.Name;
        if (c.Modified) {
            ASSERT_EQ(script.AskedList().size(), 1u) << c.Name;
            EXPECT_EQ(script.AskedList()[0].Text, "Раскладка [Раскладка2] была изменена. Сохранить?");
            EXPECT_EQ(script.AskedList()[0].Caption, "Внимание");
            EXPECT_EQ(script.AskedList()[0].Icon, PromptIcon::Question);
            EXPECT_EQ(script.AskedList()[0].Buttons, PromptButtons::YesNoCancel);
        } else {
            EXPECT_TRUE(script.AskedList().empty()) << c.Name;
        }
    }
}

TEST_F(LayoutWindow, CloseQuestionNamesTheFrameCaptionInsideAnMdiArea)
{
    QMdiArea area;
    // Inside an MDI area the window is wrapped in a QMdiSubWindow, and the close question must
    // name that frame's caption instead of the inner widget's title.
    auto* w = new TfmGrid(std::make_unique<TVM2Document>());
    ScriptedPrompter script({PromptAnswer::Cancel});
    w->SetPrompter(&script);
    QMdiSubWindow* frame = area.addSubWindow(w);
    frame->setWindowTitle(QStringLiteral("Раскладка7"));
    w->Document()->SetModified(true);
    area.show();
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(script.AskedList().size(), 1u);
    EXPECT_EQ(script.AskedList()[0].Text, "Раскладка [Раскладка7] была изменена. Сохранить?");
    // Once the check is done, the document is marked unmodified, so it no longer counts as changed
    // when the area and its subwindow are torn down.
    w->Document()->SetModified(false);
}

// ---------------------------------------------------------------- remarks

TEST_F(LayoutWindow, CheckCommandListsRemarksOrSaysThereAreNone)
{
    // With nothing to report, the check returns 0 remarks, says so in an information box and
    // leaves the remarks list hidden.
    EXPECT_EQ(window->ServiceCheck(), 0);
    ASSERT_EQ(prompter.AskedList().size(), 1u);
    EXPECT_EQ(prompter.AskedList()[0].Text, "Проверка окончена. Замечаний нет.");
    EXPECT_EQ(prompter.AskedList()[0].Caption, "Информация");
    EXPECT_EQ(prompter.AskedList()[0].Icon, PromptIcon::Information);
    EXPECT_FALSE(window->RemarksVisible());

    // With one loadable level, a key with a note on level 3 is one remark. That remark goes to the
    // remarks list, which is shown with its first line current, and no message box appears.
    doc().SetMaxLevel(1);
    KeyPtr key = NewKey();
    key->Func = 0;
    key->Levels[3].Note = "n";
    doc().PutKey(20, 30, std::move(key));
    prompter.ClearAsked();
    EXPECT_EQ(window->ServiceCheck(), 1);
    EXPECT_TRUE(prompter.AskedList().empty());
    EXPECT_TRUE(window->RemarksVisible());
    TVM2CheckList* list = window->Checker();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("[1] (20:30) Содержится информация в незагружаемых уровнях (3)"));
    EXPECT_EQ(list->currentRow(), 0);
    // The list's height is only settled after the layout pass that processing events runs.
    QApplication::processEvents();
    EXPECT_GE(list->height(), std::max(40, 3 * list->fontMetrics().height())) << "three whole lines, at least 40 pixels";

    // Double-clicking the remark takes the grid to the key.
    QApplication::processEvents();
    const QRect line = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
    // A single click first makes the line current; the double click then selects the key's cell in
    // the grid and scrolls it into view.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
    EXPECT_EQ(grid().Selection(), (TGridRect{20, 30, 20, 30}));
    EXPECT_TRUE(grid().viewport()->rect().contains(grid().CellRect(20, 30)));

    // Once the layout is mended the next check hides the list again.
    doc().TakeKey(20, 30);
    EXPECT_EQ(window->ServiceCheck(), 0);
    EXPECT_FALSE(window->RemarksVisible());
    EXPECT_EQ(list->count(), 0);
}

TEST_F(LayoutWindow, RemarkLineLeadsToItsCell)
{
    struct {
        const char* Line;
        std::optional<std::pair<int, int>> Cell;
    } cases[] = {
        {"[1] (12:3) Содержится информация в незагружаемых уровнях (3)", std::make_pair(12, 3)},
        {"[2] (1:255) Ссылка на незагружаемые уровни (2)", std::make_pair(1, 255)},
        {"[3] Уровень 1 содержит данные, но раскладка не имеет клавиши перехода на этот уровень", std::nullopt},
        {"[4] (0:3) x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TVM2CheckList::CellOfRemark(QString::fromUtf8(c.Line)), c.Cell) << c.Line;

    TVM2CheckList* list = window->Checker();
    list->addItem(QString::fromUtf8(cases[0].Line));
    list->addItem(QString::fromUtf8(cases[2].Line));
    window->ShowRemarks();
    // The grid is scrolled far away first so the test also shows that going to a remark brings its
    // cell back into view.
    grid().SetTopRow(100);
    list->setCurrentRow(0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(grid().Selection(), (TGridRect{12, 3, 12, 3}));
    EXPECT_TRUE(grid().viewport()->rect().contains(grid().CellRect(12, 3)));

    list->setCurrentRow(1);
    // The second line has no cell, so going to it leaves the selection where the first line put
    // it.
    list->GoToRemark();
    EXPECT_EQ(grid().Selection(), (TGridRect{12, 3, 12, 3}));
}

TEST_F(LayoutWindow, HideRemarksHidesTheListAndItsSplitter)
{
    window->ShowRemarks();
    QApplication::processEvents();
    EXPECT_TRUE(window->RemarksVisible());
    EXPECT_TRUE(window->Checker()->isVisible());
    // Handle 1 is the splitter handle between the grid and the remarks list; hiding the list must
    // hide it too, or an empty strip would be left.
    EXPECT_TRUE(window->Splitter()->handle(1)->isVisible());
    EXPECT_GE(window->Checker()->height(), 30);
    window->Action("acHide")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window->RemarksVisible());
    EXPECT_FALSE(window->Splitter()->handle(1)->isVisible());
}

} // namespace

namespace {

// ---------------------------------------------------------------- commands on the document

TEST_F(LayoutWindow, NotesAreWrittenToTheSelectionAndRemoved)
{
    // NoteAdd writes the answer to every cell of the selection, here (2,2) and (3,2).
    select(2, 2, 3, 2);
    answer = QStringLiteral("Касса");
    window->NoteAdd();
    for (int c = 2; c <= 3; ++c) {
        ASSERT_NE(doc().GetNote(c, 2), nullptr);
        // The note is checked as the bytes stored in the document, which keeps notes in its code
        // page and not as the UTF-8 text the input line gave.
        EXPECT_EQ(doc().GetNote(c, 2)->Note, "\xCA\xE0\xF1\xF1\xE0");
    }
    EXPECT_TRUE(doc().Modified());

    // An empty answer is not a cancel, yet it still leaves the existing notes in place.
    answer = QString();
    window->NoteAdd();  // an empty text changes nothing
    EXPECT_NE(doc().GetNote(2, 2), nullptr);

    // NoteDelete removes notes only inside the current selection, so (3,2) keeps its own.
    select(2, 2, 2, 2);
    window->NoteDelete();
    EXPECT_EQ(doc().GetNote(2, 2), nullptr);
    EXPECT_NE(doc().GetNote(3, 2), nullptr);
}

TEST_F(LayoutWindow, BookmarkGoesToTheTopLeftCellAndDeleteClearsTheSelection)
{
    select(4, 4, 6, 6);
    answer = QStringLiteral("Итог");
    // A bookmark goes only to the top-left cell of a 3x3 selection; the other cells get no note
    // record.
    window->MarkAdd();
    ASSERT_NE(doc().GetNote(4, 4), nullptr);
    EXPECT_EQ(doc().GetNote(4, 4)->Mark, "\xC8\xF2\xEE\xE3");
    EXPECT_EQ(doc().GetNote(5, 5), nullptr);

    // Confirming the name the cell already carries is no duplicate.
    window->MarkAdd();
    EXPECT_TRUE(prompter.AskedList().empty());
    EXPECT_EQ(asked.back().Initial, QStringLiteral("Итог"));

    window->MarkDelete();
    EXPECT_EQ(doc().GetNote(4, 4), nullptr);
}

TEST_F(LayoutWindow, FieldLeavesItsLabelAsTheNoteOfEveryCell)
{
    select(3, 3, 3, 3);
    // Tag 7 from (3,3) makes a 4x3 field. Its size label is written as the note of each cell
    // inside it, so the corner (6,5) has the label and the cell just outside does not.
    window->SelectField(7);
    EXPECT_EQ(grid().Selection(), (TGridRect{3, 3, 6, 5}));
    ASSERT_NE(doc().GetNote(6, 5), nullptr);
    EXPECT_EQ(QString::fromStdString(cp1251ToUtf8(doc().GetNote(6, 5)->Note)), QStringLiteral("12 клавиш (4x3)"));
    EXPECT_EQ(doc().GetNote(7, 5), nullptr);
    EXPECT_EQ(grid().KeyText(), QStringLiteral("Клавиши (3,3)-(6,5)"));
}

TEST_F(LayoutWindow, ColumnsAndRowsAreInsertedAndDeletedAtTheSelection)
{
    struct {
        const char* Name;
        void (TfmGrid::*Command)();
        TGridRect Selection;
        int Column, Row;  // where the key of (3, 3) ends up
    } cases[] = {
        {"insert two columns", &TfmGrid::ColAdd, {2, 1, 3, 255}, 5, 3},
        {"delete a column", &TfmGrid::ColDelete, {1, 1, 1, 255}, 2, 3},
        {"insert a row", &TfmGrid::RowAdd, {1, 3, 255, 3}, 3, 4},
        {"delete two rows", &TfmGrid::RowDelete, {1, 1, 255, 2}, 3, 1},
    };
    for (const auto& c : cases) {
        // Each case puts a fresh key at (3,3) and takes the moved key out afterwards, so no case
        // depends on the one before it.
        doc().PutKey(3, 3, NewKey());
        doc().GetKey(3, 3)->Func = 5;
        select(c.Selection.Left, c.Selection.Top, c.Selection.Right, c.Selection.Bottom);
        (window.get()->*c.Command)();
        ASSERT_NE(doc().GetKey(c.Column, c.Row), nullptr) << c.Name;
        EXPECT_EQ(doc().GetKey(c.Column, c.Row)->Func, 5) << c.Name;
        doc().TakeKey(c.Column, c.Row);
        EXPECT_EQ(doc().GetKey(3, 3), nullptr) << c.Name;
    }
}

TEST_F(LayoutWindow, CutCopyPasteAndClearGoThroughTheCellClipboard)
{
    KeyPtr key = NewKey();
    key->Func = 9;
    doc().PutKey(2, 2, std::move(key));
    select(2, 2, 2, 2);
    window->Copy();
    select(4, 4, 5, 4);
    // A single copied cell pasted over a 2x1 selection fills both cells. Clear then empties the
    // selection, while the copied cell stays in the clipboard.
    window->Paste();  // a single copied cell fills the whole selection
    EXPECT_EQ(doc().GetKey(4, 4)->Func, 9);
    EXPECT_EQ(doc().GetKey(5, 4)->Func, 9);
    window->Clear();
    EXPECT_EQ(doc().GetKey(4, 4), nullptr);
    select(2, 2, 2, 2);
    // Cut copies the key and removes it from (2,2); pasting into (7,7) then gives back the same
    // key data.
    window->Cut();
    EXPECT_EQ(doc().GetKey(2, 2), nullptr);
    select(7, 7, 7, 7);
    window->Paste();
    EXPECT_EQ(doc().GetKey(7, 7)->Func, 9);
}

} // namespace

namespace {

TEST_F(LayoutWindow, DoubleClickOnACellRunsKeyProgramming)
{
    int requests = 0;
    // The window does not program keys itself; it emits `keyInputRequested` with itself as the
    // argument, and the main window answers it.
    QObject::connect(window.get(), &TfmGrid::keyInputRequested, [&](TfmGrid* w) {
        EXPECT_EQ(w, window.get());
        ++requests;
    });
    QWidget* view = grid().viewport();
    const QPoint cell = grid().CellRect(3, 2).center();
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, cell);
    EXPECT_EQ(requests, 1);
    // Row 0 is a header row, so a double click on it emits nothing. The "acKeyInput" action emits
    // the same signal as a double click on a cell.
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, grid().CellRect(3, 0).center());
    EXPECT_EQ(requests, 1) << "a header is no key";
    window->Action("acKeyInput")->trigger();
    EXPECT_EQ(requests, 2);
}

} // namespace
