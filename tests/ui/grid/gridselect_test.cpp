/*
 * Exercises selection, scrolling, right-button moves, popup menus, the summary, hints, bookmarks
 * and document notifications through synthetic mouse and key events and direct calls. A left press
 * puts the grid into the selecting state, and a right press inside the selection into the moving
 * state; a release returns it to idle. A right press and release without movement opens one of
 * four menus, chosen by selection kind and pointer position. A move runs in both grid and
 * document, so both states are checked.
 */
#include "gridfixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>

using namespace vm;
using namespace vm::test;

namespace {

using GridSelect = GridFixture;

TEST_F(GridSelect, ClickSelectsOneCellAndNamesItInTheStatusTexts)
{
    QLabel keyPanel;
    QLabel movePanel;
    // The move panel starts with text so the test can see the click clear it.
    movePanel.setText(QStringLiteral("old"));
    grid->SetKeyPanel(&keyPanel);
    grid->SetMovePanel(&movePanel);
    click(at(3, 4));
    EXPECT_EQ(grid->Selection(), (TGridRect{3, 4, 3, 4}));
    // Coordinates read column,row, in the same order as TGridRect's Left and Top.
    EXPECT_EQ(keyPanel.text(), QStringLiteral("Клавиша (3,4)"));
    EXPECT_EQ(grid->KeyWindowCaption(), QStringLiteral("(3,4)"));
    EXPECT_EQ(movePanel.text(), QString());
    EXPECT_EQ(grid->MouseState(), TVM2Grid::MouseIdle);
}

TEST_F(GridSelect, DragSelectsABlockInEitherDirection)
{
    struct {
        int FromColumn, FromRow, ToColumn, ToRow;
    } cases[] = {{2, 2, 4, 5}, {4, 5, 2, 2}, {4, 2, 2, 5}};
    for (const auto& c : cases) {
        press(at(c.FromColumn, c.FromRow));
        EXPECT_EQ(grid->MouseState(), TVM2Grid::MouseSelecting);
        moveTo(at(c.ToColumn, c.ToRow));
        release(at(c.ToColumn, c.ToRow));
        EXPECT_EQ(grid->Selection(), (TGridRect{2, 2, 4, 5}));
        EXPECT_EQ(grid->KeyText(), QStringLiteral("Клавиши (2,2)-(4,5)"));
        // The caption gives the block size: 4 - 2 + 1 = 3 columns by 5 - 2 + 1 = 4 rows.
        EXPECT_EQ(grid->KeyWindowCaption(), QStringLiteral("размер (3,4)"));
    }
}

TEST_F(GridSelect, ShiftClickExtendsFromTheAnchor)
{
    click(at(2, 3));
    // The first click set the anchor at 2,3, so shift-clicking 5,1 spans left 2, top 1, right 5,
    // bottom 3.
    click(at(5, 1), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 1, 5, 3}));
}

TEST_F(GridSelect, CornerSelectsEverythingThenOnlyTheFirstCell)
{
    click(at(4, 4));
    // Viewport point 5,5 lies in the corner header cell 0,0, not in cell 5,5.
    click(QPoint(5, 5));
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 255, 255}));
    EXPECT_EQ(grid->SelectMode(), TVM2Grid::SelectEverything);
    EXPECT_EQ(grid->MouseState(), TVM2Grid::MouseIdle);
    // A second corner click goes from everything back to the first cell.
    click(QPoint(5, 5));
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 1, 1}));
    EXPECT_EQ(grid->SelectMode(), TVM2Grid::SelectCells);
}

TEST_F(GridSelect, HeadersSelectWholeColumnsAndRows)
{
    // A column header click selects that column over rows 1 to 255.
    click(at(3, 0));
    EXPECT_EQ(grid->Selection(), (TGridRect{3, 1, 3, 255}));
    EXPECT_EQ(grid->SelectMode(), TVM2Grid::SelectColumns);

    // Dragging from row header 4 to a cell in row 2 selects rows 2 to 4 across all columns.
    press(at(0, 4));
    EXPECT_EQ(grid->SelectMode(), TVM2Grid::SelectRows);
    moveTo(at(7, 2));  // the pointer may wander over the cells: only its row counts
    release(at(7, 2));
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 255, 4}));
    EXPECT_EQ(grid->SelectMode(), TVM2Grid::SelectRows);

    // Dragging from column header 2 to a cell in column 5 selects columns 2 to 5 over all rows.
    press(at(2, 0));
    moveTo(at(5, 3));
    release(at(5, 3));
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 1, 5, 255}));
}

TEST_F(GridSelect, DraggingPastTheEdgeScrollsAndExtends)
{
    press(at(2, 2));
    const QPoint below(at(3, 2).x(), view()->height() + 20);
    moveTo(below);
    // Holding the button below the viewport scrolls on a timer. The loop waits up to 100 × 20 ms
    // for the top row to reach 3.
    for (int i = 0; i < 100 && grid->TopRow() < 3; ++i)
        QTest::qWait(20);
    EXPECT_GE(grid->TopRow(), 3);
    // While scrolling, the selection's bottom follows the last visible row.
    EXPECT_EQ(grid->Selection().Bottom, grid->LastVisibleRow());
    release(below);
    EXPECT_EQ(grid->MouseState(), TVM2Grid::MouseIdle);
    const int top = grid->TopRow();
    QTest::qWait(150);
    EXPECT_EQ(grid->TopRow(), top) << "the timer stops with the button";
}

TEST_F(GridSelect, ColumnSelectionDoesNotScrollRows)
{
    press(at(2, 0));
    moveTo(QPoint(at(2, 0).x(), view()->height() + 20));
    QTest::qWait(200);
    // Dragging a column selection below the viewport must leave the rows unscrolled even after 200
    // ms.
    EXPECT_EQ(grid->TopRow(), 1);
    release(QPoint(at(2, 0).x(), view()->height() + 20));
}

void sendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Casts back to Qt::Key so the steps table can store plain ints.
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
}

TEST_F(GridSelect, ArrowsMoveAndShiftArrowsExtend)
{
    grid->setFocus();
    struct {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        TGridRect Expected;
    } steps[] = {
        {Qt::Key_Right, Qt::NoModifier, {2, 1, 2, 1}},
        {Qt::Key_Down, Qt::NoModifier, {2, 2, 2, 2}},
        {Qt::Key_Right, Qt::ShiftModifier, {2, 2, 3, 2}},
        {Qt::Key_Down, Qt::ShiftModifier, {2, 2, 3, 3}},
        {Qt::Key_Left, Qt::ShiftModifier, {2, 2, 2, 3}},
        {Qt::Key_Left, Qt::ShiftModifier, {1, 2, 2, 3}},
        {Qt::Key_Up, Qt::NoModifier, {1, 2, 1, 2}},
        {Qt::Key_Left, Qt::NoModifier, {1, 2, 1, 2}},
        {Qt::Key_End, Qt::ControlModifier, {255, 255, 255, 255}},
        {Qt::Key_Home, Qt::ControlModifier, {1, 1, 1, 1}},
    };
    // Steps run in order, each from the previous selection. Plain arrows move one cell, and
    // shift-arrows extend from the anchor 2,2, so two Shift+Left presses first shrink the block to
    // column 2 and then grow it to column 1. Left at column 1 stays put, and Ctrl+End and
    // Ctrl+Home jump to 255,255 and 1,1.
    for (const auto& s : steps) {
        sendKey(grid.get(), s.Key, s.Modifiers);
        EXPECT_EQ(grid->Selection(), s.Expected) << "key " << s.Key;
    }
}

TEST_F(GridSelect, KeyboardKeepsTheCurrentCellVisible)
{
    grid->setFocus();
    sendKey(grid.get(), Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End must scroll until column and row 255 are both visible and the cell lies wholly
    // inside the viewport.
    EXPECT_GE(grid->LastVisibleColumn(), 255);
    EXPECT_GE(grid->LastVisibleRow(), 255);
    EXPECT_TRUE(view()->rect().contains(grid->CellRect(255, 255)));
}

TEST_F(GridSelect, SelectRangeClampsToTheGrid)
{
    // Each side is clamped to 1..255, including negatives and the header index 0.
    grid->SelectRange(-3, 0, 300, 270);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 255, 255}));
    grid->SelectRange(250, 250, 260, 300);
    EXPECT_EQ(grid->Selection(), (TGridRect{250, 250, 255, 255}));
}

// ---------------------------------------------------------------- popup menus and the right button

TEST_F(GridSelect, RightClickWithoutMoveOpensTheMenuOfTheSelectionKind)
{
    struct Case {
        const char* Name;
        std::function<void()> Select;
        QPoint Where;
        QMenu* Expected;
    };
    // Each case picks a selection kind with a left click, then right-clicks at Where. Cells get
    // the cell menu only when clicked on the selection, and rows or columns only on their own
    // header; any other spot gets the view menu. The whole-grid selection gets the cell menu.
    const Case cases[] = {
        {"cells, outside the selection", [&] { click(at(2, 2)); }, at(5, 5), &viewMenu},
        {"cells, inside the selection", [&] { click(at(2, 2)); }, at(2, 2), &cellMenu},
        {"rows, on the row header", [&] { click(at(0, 3)); }, at(0, 5), &rowMenu},
        {"rows, elsewhere", [&] { click(at(0, 3)); }, at(4, 0), &viewMenu},
        {"columns, on the column header", [&] { click(at(3, 0)); }, at(6, 0), &columnMenu},
        {"columns, elsewhere", [&] { click(at(3, 0)); }, at(0, 2), &viewMenu},
        {"everything", [&] { click(QPoint(5, 5)); }, at(4, 4), &cellMenu},
    };
    for (const Case& c : cases) {
        c.Select();
        // Menus left open by the previous case are hidden first, so only this case's popup can be
        // visible.
        for (QMenu* menu : {&cellMenu, &columnMenu, &rowMenu, &viewMenu})
            menu->hide();
        click(c.Where, Qt::RightButton);
        for (QMenu* menu : {&cellMenu, &columnMenu, &rowMenu, &viewMenu})
            EXPECT_EQ(menu->isVisible(), menu == c.Expected) << c.Name;
        EXPECT_EQ(grid->MouseState(), TVM2Grid::MouseIdle) << c.Name;
        // A click without movement must leave no move outline drawn.
        EXPECT_FALSE(grid->FrameShown()) << c.Name;
    }
}

TEST_F(GridSelect, RightDragOutlinesTheTargetAndShowsTheMoveText)
{
    click(at(2, 2));
    // A right press inside the selection starts the move at once, in grid and document, before any
    // motion.
    press(at(2, 2), Qt::RightButton);
    EXPECT_EQ(grid->MouseState(), TVM2Grid::MouseMoving);
    EXPECT_TRUE(document->MoveInProgress());
    EXPECT_TRUE(grid->FrameShown());
    moveTo(at(4, 3), Qt::RightButton);
    EXPECT_EQ(grid->DragRect(), (TGridRect{4, 3, 4, 3}));
    EXPECT_EQ(grid->MoveText(), QStringLiteral("(2,2) в (4,3)"));

    // The outline inverts the pixels along the target's border.
    const QColor inside = shot().pixelColor(at(4, 3, 12, 12));
    // One grab reads the centre and another the target's left border; the inverted outline makes
    // them differ.
    const QColor border = shot().pixelColor(at(4, 3, 1, 12));
    EXPECT_NE(border.name(), inside.name());
}

TEST_F(GridSelect, DraggedBlockStopsAtTheEdgeOfTheLayout)
{
    grid->SelectRange(2, 2, 3, 3);
    press(at(3, 3), Qt::RightButton);
    // The press is on the block's bottom-right cell 3,3, so moving to 1,1 would put the top-left
    // at 0,0. The block is held at 1,1 instead and spans 1,1 to 2,2.
    moveTo(at(1, 1), Qt::RightButton);
    EXPECT_EQ(grid->DragRect(), (TGridRect{1, 1, 2, 2}));
    // A multi-cell block names both corners of source and target.
    EXPECT_EQ(grid->MoveText(), QStringLiteral("(2,2)(3,3) в (1,1)(2,2)"));
}

TEST_F(GridSelect, RowBlockMovesOnlyDownOrUpAndSpansAllColumns)
{
    click(at(0, 2));
    press(at(3, 2), Qt::RightButton);
    moveTo(at(5, 4), Qt::RightButton);
    // The row block keeps columns 1..255 and shifts only by the row difference, 2.
    EXPECT_EQ(grid->DragRect(), (TGridRect{1, 4, 255, 4}));
}

TEST_F(GridSelect, OutlineDisappearsWhenThePointerLeavesTheCells)
{
    click(at(2, 2));
    press(at(2, 2), Qt::RightButton);
    moveTo(at(3, 3), Qt::RightButton);
    EXPECT_TRUE(grid->FrameShown());
    // Row 0 is the column header, outside the cells, so the outline is hidden.
    moveTo(at(3, 0), Qt::RightButton);
    EXPECT_FALSE(grid->FrameShown());
}

TEST_F(GridSelect, DroppingOnAHeaderIsRefused)
{
    document->PutKey(2, 2, MakeKey(1));
    click(at(2, 2));
    press(at(2, 2), Qt::RightButton);
    moveTo(at(3, 3), Qt::RightButton);
    // Releasing over the header refuses the drop with an error prompt and cancels the move,
    // leaving key and selection unchanged.
    release(at(3, 0), Qt::RightButton);
    ASSERT_EQ(prompter.AskedList().size(), 1u);
    EXPECT_EQ(prompter.AskedList()[0].Text, "Выделенный блок перетащить невозможно.");
    EXPECT_EQ(prompter.AskedList()[0].Caption, "Ошибка");
    EXPECT_EQ(grid->MouseState(), TVM2Grid::MouseIdle);
    EXPECT_FALSE(document->MoveInProgress());
    EXPECT_NE(document->GetKey(2, 2), nullptr);
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 2, 2, 2}));
}

TEST_F(GridSelect, RightPressOutsideTheSelectionStartsNoMove)
{
    click(at(2, 2));
    // 6,6 lies outside the single-cell selection at 2,2.
    press(at(6, 6), Qt::RightButton);
    EXPECT_EQ(grid->MouseState(), TVM2Grid::MouseIdle);
    EXPECT_FALSE(document->MoveInProgress());
    release(at(6, 6), Qt::RightButton);
}

TEST_F(GridSelect, ALeftClickEndsALeftOverMove)
{
    click(at(2, 2));
    press(at(2, 2), Qt::RightButton);
    // No right release follows the right press. The left click must cancel the pending move and
    // select 5,5.
    click(at(5, 5));
    EXPECT_FALSE(grid->FrameShown());
    EXPECT_FALSE(document->MoveInProgress());
    EXPECT_EQ(grid->Selection(), (TGridRect{5, 5, 5, 5}));
}

// ---------------------------------------------------------------- summary, hint, bookmarks

TEST_F(GridSelect, SummaryKeepsWhatAllSelectedKeysShare)
{
    // Both keys share the release codes but differ in press codes; both notes share text, and only
    // 2,2 has a mark.
    document->PutKey(2, 2, MakeKey(0, {0}, "\x1C", "\xF0\x1C"));
    document->PutKey(3, 2, MakeKey(0, {0}, "\x32", "\xF0\x1C"));
    PutNote(*document, 2, 2, "same", "m1");
    PutNote(*document, 3, 2, "same");
    grid->SelectRange(2, 2, 3, 2);
    grid->UpdateSummary();
    // Shared fields survive and differing ones clear: the press code is empty while the release
    // code and the note stay. The mark of 2,2 is kept even though 3,2 has none.
    EXPECT_EQ(grid->SummaryKey().Func, 0);
    EXPECT_EQ(grid->SummaryKey().Levels[0].Codes[0], "");
    EXPECT_EQ(grid->SummaryKey().Levels[0].Codes[1], "\xF0\x1C");
    EXPECT_EQ(grid->SummaryNote().Note, "same");
    EXPECT_EQ(grid->SummaryNote().Mark, "m1");

    struct {
        const char* Name;
        std::function<void()> Change;
        TGridRect Selection;
        std::uint8_t Func;
        std::string Release;
        std::string Note;
    } cases[] = {
        {"a cell without a key empties the summary", nullptr, {2, 2, 4, 2}, 11, "", ""},
        {"differing functions give none, and its empty levels clear the codes",
         [&] { document->PutKey(4, 2, MakeKey(3)); }, {2, 2, 4, 2}, 11, "", ""},
        {"a differing note is cleared", [&] { PutNote(*document, 3, 2, "other"); }, {2, 2, 3, 2}, 0, "\xF0\x1C",
         ""},
    };
    // Cases run in order and changes persist. The second case therefore sees the key added at 4,2,
    // and the third keeps it but selects only 2,2 to 3,2. A Func of 11 is what the summary is
    // expected to report when the selected keys do not all share one.
    for (const auto& c : cases) {
        if (c.Change)
            c.Change();
        grid->SelectRange(c.Selection.Left, c.Selection.Top, c.Selection.Right, c.Selection.Bottom);
        grid->UpdateSummary();
        EXPECT_EQ(grid->SummaryKey().Func, c.Func) << c.Name;
        EXPECT_EQ(grid->SummaryKey().Levels[0].Codes[1], c.Release) << c.Name;
        EXPECT_EQ(grid->SummaryNote().Note, c.Note) << c.Name;
    }
}

TEST_F(GridSelect, HintShowsNoteAndBookmark)
{
    // The hint keeps 75 characters on one line; a 76th moves to a new line after a "\n\r"
    // separator.
    const std::string n75(75, 'a');
    const std::string n76 = n75 + "b";
    struct {
        std::string Note;
        std::string Mark;
        QString Expected;
    } cases[] = {
        {n75, "", QString::fromStdString(n75)},
        {n76, "", QString::fromStdString(n75) + "\n\rb"},
        {"note", "mark", QStringLiteral("Примечание (note)\n\rЗакладка (mark)")},
        {"", "mark", QStringLiteral("Закладка (mark)")},
        {"\xCF\xF0\xE8", "", QStringLiteral("При")},
    };
    // Each case overwrites the note at 2,2. Non-ASCII note bytes are expected converted as Cp1251
    // text into the shown string.
    for (const auto& c : cases) {
        PutNote(*document, 2, 2, c.Note, c.Mark);
        EXPECT_EQ(grid->HintText(2, 2), c.Expected);
    }
    // A cell with no note gives an empty hint.
    EXPECT_EQ(grid->HintText(3, 3), QString());
}

TEST_F(GridSelect, BookmarksAreListedAndFoundColumnByColumn)
{
    PutNote(*document, 5, 3, "", "first placed");
    PutNote(*document, 2, 7, "note", "left");
    PutNote(*document, 4, 1, "only a note");
    // The list starts with a stale entry to show that ListMarks replaces the list rather than
    // appending to it.
    std::vector<Cp1251String> marks{"stale"};
    EXPECT_TRUE(grid->ListMarks(marks));
    // Marks are listed column by column: column 2's mark comes before column 5's though it was
    // placed later. A note without a mark is not listed.
    EXPECT_EQ(marks, (std::vector<Cp1251String>{"left", "first placed"}));
    EXPECT_FALSE(grid->IsMarkNameFree("left"));
    // Name comparison is case-sensitive.
    EXPECT_TRUE(grid->IsMarkNameFree("Left"));

    grid->SetTopRow(1);
    EXPECT_TRUE(grid->GotoMark("first placed"));
    EXPECT_EQ(grid->Selection(), (TGridRect{5, 3, 5, 3}));
    // An unknown name returns false and leaves the selection as it was.
    EXPECT_FALSE(grid->GotoMark("nowhere"));
    EXPECT_EQ(grid->Selection(), (TGridRect{5, 3, 5, 3}));

    document->TakeNote(5, 3);
    document->TakeNote(2, 7);
    // With no bookmarks left, ListMarks returns false and empties the list.
    EXPECT_FALSE(grid->ListMarks(marks));
    EXPECT_TRUE(marks.empty());
}

TEST_F(GridSelect, GotoMarkScrollsTheCellIntoView)
{
    PutNote(*document, 200, 180, "", "far");
    // Cell 200,180 starts far outside the visible area, so GotoMark must scroll.
    EXPECT_TRUE(grid->GotoMark("far"));
    EXPECT_TRUE(view()->rect().contains(grid->CellRect(200, 180)));
}

// ---------------------------------------------------------------- notifications

class PaintRecorder : public QObject
{
public:
    // Union of all regions painted while the filter is installed.
    QRegion Painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets the paint event still reach the viewport.
        return false;
    }
};

TEST_F(GridSelect, GroupNotificationRepaintsOnlyThatRectangle)
{
    PaintRecorder recorder;
    // Paints pending from showing the grid are flushed first, so only repaints caused by the group
    // are recorded.
    QApplication::processEvents();
    view()->installEventFilter(&recorder);
    document->CreateGroup(3, 3, 4, 4);
    QApplication::processEvents();
    view()->removeEventFilter(&recorder);
    EXPECT_TRUE(recorder.Painted.contains(grid->CellRect(3, 3)));
    EXPECT_TRUE(recorder.Painted.contains(grid->CellRect(4, 4)));
    // A cell away from the group must not be repainted.
    EXPECT_FALSE(recorder.Painted.intersects(grid->CellRect(8, 8)));
    EXPECT_EQ(pixel(3, 3, 0, 12).name(), QColor(Qt::black).name());
}

TEST_F(GridSelect, PastedBlockExtendsTheSelectionFromItsCorner)
{
    grid->SelectRange(4, 5, 4, 5);
    // Width 3 and height 2 extend from the selection's top-left 4,5, giving 4,5 to 6,6.
    grid->PastedBlock(3, 2);
    EXPECT_EQ(grid->Selection(), (TGridRect{4, 5, 6, 6}));
    grid->SelectRange(254, 254, 254, 254);
    // Near the edge the extension is clamped at 255.
    grid->PastedBlock(3, 3);
    EXPECT_EQ(grid->Selection(), (TGridRect{254, 254, 255, 255}));
}

TEST_F(GridSelect, RepaintAndUndoRecomputeTheSummary)
{
    grid->SelectRange(2, 2, 2, 2);
    int changes = 0;
    // Counts summaryChanged emissions; one per notification is expected.
    QObject::connect(grid.get(), &TVM2Grid::summaryChanged, [&] { ++changes; });
    document->PutKey(2, 2, MakeKey(6));
    // The summary is read after the notification, which must recompute it from the new key at 2,2.
    document->NotifyRepaint();
    EXPECT_EQ(grid->SummaryKey().Func, 6);
    document->PutKey(2, 2, MakeKey(7));
    document->NotifyUndo();
    EXPECT_EQ(grid->SummaryKey().Func, 7);
    EXPECT_EQ(changes, 2);
}

} // namespace
