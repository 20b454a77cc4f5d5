/*
 * Drives the grid with keyboard shortcuts and right-button drags, then checks the document it
 * edits. Ctrl+Insert copies and Shift+Insert pastes through the cell clipboard, Delete removes
 * keys, and a right drag moves a block after the prompter is asked whether occupied targets may be
 * replaced. Each test starts from the fixture's fresh document and shown grid. The fixture does
 * not reset the clipboard, so tests that copy clear it first.
 */
#include "gridfixture.h"

#include "core/model/tcellclipboard.h"

using namespace vm;
using namespace vm::test;

namespace {

using GridEdit = GridFixture;

TEST_F(GridEdit, InsertKeysCopyPasteAndDeleteOnTheViewedLevel)
{
    CellClipboard().Clear();
    document->PutKey(2, 2, MakeKey(0, {0, 1}));
    // With level 1 viewed, the copy takes only that level, so the paste below fills level 1 of the
    // new key and leaves level 0 empty.
    grid->SetViewLevel(1);
    grid->setFocus();
    grid->SelectRange(2, 2, 2, 2);
    QTest::keyClick(grid.get(), Qt::Key_Insert, Qt::ControlModifier);
    grid->SelectRange(5, 5, 5, 5);
    QTest::keyClick(grid.get(), Qt::Key_Insert, Qt::ShiftModifier);
    const TMacroButton* pasted = document->GetKey(5, 5);
    ASSERT_NE(pasted, nullptr);
    EXPECT_TRUE(IsLevelEmpty(pasted->Levels[0]));
    EXPECT_FALSE(IsLevelEmpty(pasted->Levels[1]));

    // Delete acts on the current selection, which after the paste is still the single cell 5,5, so
    // the source at 2,2 must survive.
    QTest::keyClick(grid.get(), Qt::Key_Delete);
    EXPECT_EQ(document->GetKey(5, 5), nullptr);
    EXPECT_NE(document->GetKey(2, 2), nullptr);
    // UndoName is the label of the last undoable step, here the delete.
    EXPECT_EQ(document->UndoName(), "удаление");
}

TEST_F(GridEdit, ACopyAtTheViewedLevelPastesThatLevelOnlyAndAllLevelsPasteWholeKeys)
{
    CellClipboard().Clear();
    // The three keys carry different press codes so each pasted level can be traced back to its
    // source.
    document->PutKey(2, 2, MakeKey(0, {0, 1, 2, 3}, "\x1C"));
    document->PutKey(3, 2, MakeKey(0, {0, 1}, "\x32"));
    document->PutKey(6, 6, MakeKey(0, {0, 1, 2}, "\x21"));
    grid->setFocus();
    // View level 4 is the all-levels view in these tests, so this first copy takes the whole key
    // 2,2.
    grid->SetViewLevel(4);
    grid->SelectRange(2, 2, 2, 2);
    QTest::keyClick(grid.get(), Qt::Key_Insert, Qt::ControlModifier);
    grid->SetViewLevel(1);
    grid->SelectRange(3, 2, 3, 2);
    // The second copy, at level 1, replaces the clipboard with only level 1 of key 3,2.
    QTest::keyClick(grid.get(), Qt::Key_Insert, Qt::ControlModifier);
    // The target is two cells wide but the clipboard holds one cell. The expected results show
    // that one cell fills both targets: level 1 merges into the existing key at 6,6, and a new key
    // holding only level 1 appears at 7,6.
    grid->SelectRange(6, 6, 7, 6);
    QTest::keyClick(grid.get(), Qt::Key_Insert, Qt::ShiftModifier);

    const TMacroButton* kept = document->GetKey(6, 6);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Levels[0].Codes[0], "\x21");
    EXPECT_EQ(kept->Levels[1].Codes[0], "\x32");
    EXPECT_EQ(kept->Levels[2].Codes[0], "\x21");
    EXPECT_TRUE(IsLevelEmpty(kept->Levels[3]));
    const TMacroButton* filled = document->GetKey(7, 6);
    ASSERT_NE(filled, nullptr);
    EXPECT_TRUE(KeysEqual(filled, MakeKey(0, {1}, "\x32").get()));

    // Back at the all-levels view, pasting key 2,2 onto 6,6 must replace the whole key rather than
    // merge levels, so the two keys end up equal.
    grid->SetViewLevel(4);
    grid->SelectRange(2, 2, 2, 2);
    QTest::keyClick(grid.get(), Qt::Key_Insert, Qt::ControlModifier);
    grid->SelectRange(6, 6, 6, 6);
    QTest::keyClick(grid.get(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(KeysEqual(document->GetKey(6, 6), document->GetKey(2, 2)));
}

TEST_F(GridEdit, CutTakesTheLevelAway)
{
    CellClipboard().Clear();
    document->PutKey(3, 3, MakeKey(0, {0, 2}));
    grid->SetViewLevel(2);
    grid->SelectRange(3, 3, 3, 3);
    // CutSelection clears only the viewed level, so the key stays with its level 0 content.
    grid->CutSelection();
    ASSERT_NE(document->GetKey(3, 3), nullptr);
    EXPECT_TRUE(IsLevelEmpty(document->GetKey(3, 3)->Levels[2]));
    EXPECT_FALSE(IsLevelEmpty(document->GetKey(3, 3)->Levels[0]));
    // The clipboard records the width of the cut block and the level it came from.
    EXPECT_EQ(CellClipboard().Width(), 1);
    EXPECT_EQ(CellClipboard().Level(), 2);
}

TEST_F(GridEdit, RightDragMovesTheBlockAndTheSelectionFollows)
{
    document->PutKey(2, 2, MakeKey(1));
    document->PutKey(2, 3, MakeKey(4));
    // The press lands on 2,3, the lower cell of the two-cell block, and the release lands on 5,5.
    // The block therefore shifts by +3 columns and +2 rows: 2,2 goes to 5,4 and 2,3 goes to 5,5.
    grid->SelectRange(2, 2, 2, 3);
    press(at(2, 3), Qt::RightButton);
    moveTo(at(5, 5), Qt::RightButton);
    release(at(5, 5), Qt::RightButton);
    EXPECT_EQ(document->GetKey(2, 2), nullptr);
    EXPECT_EQ(document->GetKey(2, 3), nullptr);
    ASSERT_NE(document->GetKey(5, 4), nullptr);
    EXPECT_EQ(document->GetKey(5, 4)->Func, 1);
    EXPECT_EQ(document->GetKey(5, 5)->Func, 4);
    EXPECT_EQ(grid->Selection(), (TGridRect{5, 4, 5, 5}));
    EXPECT_EQ(document->UndoName(), "перемещение");
    // After the drop the move must be finished on both sides: no document move, idle mouse and
    // empty move text.
    EXPECT_FALSE(document->MoveInProgress());
    EXPECT_EQ(grid->MouseState(), TVM2Grid::MouseIdle);
    EXPECT_EQ(grid->MoveText(), QString());
}

TEST_F(GridEdit, RefusedReplacementLeavesBlockAndSelection)
{
    document->PutKey(2, 2, MakeKey(1));
    document->PutKey(4, 4, MakeKey(2));
    // The scripted prompter answers No to the next question, which here is the replace prompt for
    // the occupied target 4,4.
    prompter.Answer(PromptAnswer::No);
    grid->SelectRange(2, 2, 2, 2);
    press(at(2, 2), Qt::RightButton);
    moveTo(at(4, 4), Qt::RightButton);
    release(at(4, 4), Qt::RightButton);
    ASSERT_EQ(prompter.AskedList().size(), 1u);
    EXPECT_EQ(prompter.AskedList()[0].Text, "Заменить содержимое конечных кнопок?");
    // The refusal leaves both keys in place and the selection on the source.
    EXPECT_EQ(document->GetKey(2, 2)->Func, 1);
    EXPECT_EQ(document->GetKey(4, 4)->Func, 2);
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 2, 2, 2}));
}

TEST_F(GridEdit, RightClickInsideTheSelectionChangesNothing)
{
    document->PutKey(2, 2, MakeKey(1));
    // Modified is cleared after PutKey so the test can see whether the right click alone would set
    // it.
    document->SetModified(false);
    grid->SelectRange(2, 2, 2, 2);
    // A right press and release with no move in between opens the cell menu instead of moving the
    // block.
    click(at(2, 2), Qt::RightButton);
    EXPECT_TRUE(cellMenu.isVisible());
    EXPECT_FALSE(document->Modified());
    EXPECT_FALSE(document->UndoAvailable());
    EXPECT_EQ(document->GetKey(2, 2)->Func, 1);
}

} // namespace
