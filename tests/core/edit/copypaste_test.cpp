/*
 * Tests copying a rectangle into a cell clipboard and pasting it back. A copy at levels 0-3 stores
 * only that level of each macro key, while level switches and level-4 copies store whole keys. An
 * empty source is refused and leaves the clipboard as it was. A paste writes the entries into the
 * target level, asks before cutting a block larger than the selection, fills a selection from a
 * one-cell clipboard and records one undo step. Most tests use the fixture's private clipboard;
 * the last uses the process-wide one.
 */
#include "core/model/copypaste.h"
#include "core/model/undo.h"
#include "editfixture.h"

#include <gmock/gmock.h>

using namespace vm;
using testing::ElementsAre;

using CopyAreaTest = EditTest;

TEST_F(CopyAreaTest, CopiesTheLevelOfMacroKeysAndWholeLevelSwitches)
{
    Load(doc, "1,1 f0 0:a 1:b; 2,1 f4 0:x");
    // Column 2 holds a level switch, so its entry is the whole key even though level 1 was asked
    // for.
    ASSERT_TRUE(CopyArea(doc, Rect(1, 1, 2, 1), 1, clipboard));
    EXPECT_EQ(clipboard.Width(), 2);
    EXPECT_EQ(clipboard.Height(), 1);
    EXPECT_EQ(clipboard.Level(), 1);
    EXPECT_EQ(Describe(*clipboard.Get(0, 0)), "f0 1:b");
    EXPECT_EQ(Describe(*clipboard.Get(1, 0)), "f4 0:x");
    EXPECT_FALSE(doc.Modified());
    EXPECT_TRUE(view.Events.empty());

    // Whole keys; an empty cell empties its entry; entries outside the new block are kept.
    Load(doc, "1,2 f0 0:c");
    ASSERT_TRUE(CopyArea(doc, Rect(1, 1, 1, 2), 4, clipboard));
    EXPECT_EQ(Describe(*clipboard.Get(0, 0)), "f0 0:a 1:b");
    EXPECT_EQ(Describe(*clipboard.Get(0, 1)), "f0 0:c");
    EXPECT_EQ(Describe(*clipboard.Get(1, 0)), "f4 0:x");
    EXPECT_EQ(clipboard.Level(), 4);
}

TEST_F(CopyAreaTest, ALevelCopyCarriesOnlyThatLevelWhateverWasCopiedBefore)
{
    Load(doc, "1,1 f0 0:a 1:b 2:c 3:d; 2,1 f0 0:f 1:g; 3,1 f0 2:h");
    ASSERT_TRUE(CopyArea(doc, Rect(1, 1, 2, 1), 4, clipboard));
    // This copy starts at column 2, so entry (0, 0) holds only level 1 of (2, 1). The (3, 1) key
    // has nothing at level 1, so entry (1, 0) is cleared, although the first copy had put (2, 1)'s
    // whole key there.
    ASSERT_TRUE(CopyArea(doc, Rect(2, 1, 3, 1), 1, clipboard));
    EXPECT_EQ(Describe(*clipboard.Get(0, 0)), "f0 1:g");
    // Nothing at the level: the entry is gone, not left with the earlier copy's levels.
    EXPECT_EQ(clipboard.Get(1, 0), nullptr);
}

TEST_F(CopyAreaTest, AnEmptyFragmentIsRefusedAndTheClipboardKept)
{
    Load(doc, "1,1 f0 0:a; 5,5 f0 2:b");
    ASSERT_TRUE(CopyArea(doc, Rect(1, 1, 1, 1), 4, clipboard));
    // Neither key in the 2 x 2 area has anything at levels 1-3, so each copy warns once and
    // returns false. One Ok is scripted per question, so the fixture finds no unused answer.
    for (int level : {1, 2, 3}) {
        prompter.Answers = {PromptAnswer::Ok};
        EXPECT_FALSE(CopyArea(doc, Rect(1, 1, 2, 2), level, clipboard)) << level;
    }
    ASSERT_EQ(prompter.Asked.size(), 3u);
    EXPECT_EQ(prompter.Asked[0].Text, "Копируемый фрагмент пуст.");
    EXPECT_EQ(prompter.Asked[0].Caption, "Внимание");
    EXPECT_EQ(prompter.Asked[0].Icon, PromptIcon::Warning);
    EXPECT_EQ(prompter.Asked[0].Buttons, PromptButtons::Ok);
    EXPECT_EQ(clipboard.Width(), 1);
    EXPECT_EQ(clipboard.Level(), 4);
    EXPECT_EQ(Describe(*clipboard.Get(0, 0)), "f0 0:a");
}

using PasteAreaTest = EditTest;

TEST_F(PasteAreaTest, PutsTheCopiedLevelIntoTheTargetLevel)
{
    Load(doc, "1,1 f0 0:a 1:b; 2,1 f4; 10,10 f0 0:p 2:q; 11,10 f0 1:r");
    ASSERT_TRUE(CopyArea(doc, Rect(1, 1, 2, 1), 1, clipboard));
    view.Events.clear();
    // At level 2, (10, 10) keeps p at level 0 and has q replaced by the copied b, while the
    // level-switch entry replaces the macro key at (11, 10) whole.
    ASSERT_TRUE(PasteArea(doc, Rect(10, 10, 10, 10), 2, clipboard));
    EXPECT_EQ(Dump(doc), "1,1 f0 0:a 1:b; 2,1 f4; 10,10 f0 0:p 2:b; 11,10 f4");
    EXPECT_THAT(view.Events, ElementsAre("pasted 2x1", "repaint"));
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.UndoName(), "вставку");
    Undo(doc);
    EXPECT_EQ(Dump(doc), "1,1 f0 0:a 1:b; 2,1 f4; 10,10 f0 0:p 2:q; 11,10 f0 1:r");
}

TEST_F(PasteAreaTest, AnEmptyEntryClearsTheTargetLevel)
{
    Load(doc, "1,1 f0 0:a; 5,1 f0 0:x 1:y; 6,1 f0 0:z");
    // Column 2 has no key, so the clipboard's second entry is empty. Pasting it clears level 0 of
    // (6, 1), and with no other level left, that key is removed.
    ASSERT_TRUE(CopyArea(doc, Rect(1, 1, 2, 1), 0, clipboard));
    ASSERT_TRUE(PasteArea(doc, Rect(5, 1, 5, 1), 0, clipboard));
    EXPECT_EQ(Dump(doc), "1,1 f0 0:a; 5,1 f0 0:a 1:y");
}

TEST_F(PasteAreaTest, ALargerClipboardAsksWhetherToCutItToTheSelection)
{
    struct Case {
        TCellRect selection;
        std::vector<PromptAnswer> answers;
        const char* pasted;   // cells of the 3 x 3 block that arrive, or "" for nothing
        const char* event;
    };
    // The clipboard is 3 x 3 and the first selection is 4 x 2, too short, so the paste asks. Yes
    // cuts the block to 3 x 2, No pastes all of it, and Cancel pastes nothing and returns false. A
    // selection large enough, or a single cell, gets no question.
    const Case cases[] = {
        {Rect(10, 10, 13, 11), {PromptAnswer::Yes}, "3x2", "pasted 3x2"},
        {Rect(10, 10, 13, 11), {PromptAnswer::No}, "3x3", "pasted 3x3"},
        {Rect(10, 10, 13, 11), {PromptAnswer::Cancel}, "", ""},
        {Rect(10, 10, 14, 14), {}, "3x3", "pasted 3x3"},
        {Rect(10, 10, 10, 10), {}, "3x3", "pasted 3x3"},
        // A single cell near the edge: the block is cut at column and row 255.
        {Rect(254, 10, 254, 10), {}, "2x3", "pasted 2x3"},
    };
    for (const Case& c : cases) {
        TVM2Document d;
        RecordingView v;
        ScriptedPrompter p;
        p.Answers.assign(c.answers.begin(), c.answers.end());
        d.SetGrid(&v);
        d.SetPrompter(&p);
        Load(d, "1,1 f0 0:a; 2,1 f0 0:b; 3,1 f0 0:c; 1,2 f0 0:d; 2,2 f0 0:e; 3,2 f0 0:f; 1,3 f0 0:g; 2,3 f0 0:h; "
                "3,3 f0 0:i");
        ASSERT_TRUE(CopyArea(d, Rect(1, 1, 3, 3), 0, clipboard));
        // An earlier undo step is recorded so that a refused paste can be seen to leave it as the
        // last one.
        SaveUndo(d, "старое");
        const bool pasted = PasteArea(d, c.selection, 0, clipboard);
        SCOPED_TRACE(std::string(c.pasted) + " at " + std::to_string(c.selection.Left));
        EXPECT_EQ(pasted, std::string(c.pasted) != "");
        EXPECT_EQ(p.Asked.size(), c.answers.size());
        if (!p.Asked.empty()) {
            EXPECT_EQ(p.Asked[0].Text, kPasteLargerText);
            EXPECT_EQ(p.Asked[0].Caption, "Внимание");
            EXPECT_EQ(p.Asked[0].Icon, PromptIcon::Question);
            EXPECT_EQ(p.Asked[0].Buttons, PromptButtons::YesNoCancel);
        }
        int columns = 0;
        int rows = 0;
        // The pasted size is the furthest key found from the selection's top-left corner up to
        // (255, 255). For the selection at column 254, only columns 254 and 255 remain, giving 2 x
        // 3.
        d.Cells().ForEachIn(c.selection.Left, c.selection.Top, 255, 255, [&](int col, int row, const TMacroButton&) {
            columns = std::max(columns, col - c.selection.Left + 1);
            rows = std::max(rows, row - c.selection.Top + 1);
        });
        const std::string size = columns == 0 ? "" : std::to_string(columns) + "x" + std::to_string(rows);
        EXPECT_EQ(size, c.pasted);
        EXPECT_EQ(v.Events.empty() ? "" : v.Events.front(), std::string(c.event));
        EXPECT_EQ(d.UndoName(), pasted ? "вставку" : "старое");
        EXPECT_EQ(d.Modified(), pasted);
    }
}

TEST_F(PasteAreaTest, AOneCellClipboardFillsTheSelectionWithWholeCopies)
{
    Load(doc, "1,1 f0 0:a 3:b; 20,20 f0 1:x");
    ASSERT_TRUE(CopyArea(doc, Rect(1, 1, 1, 1), 4, clipboard));
    view.Events.clear();
    // Each of the six target cells is replaced by the whole copied key, including the level-1 key
    // at (20, 20), even though level 1 is the target. Such a fill sends a repaint only, with no
    // pasted-block event.
    ASSERT_TRUE(PasteArea(doc, Rect(20, 20, 22, 21), 1, clipboard));
    EXPECT_EQ(Dump(doc), "1,1 f0 0:a 3:b; 20,20 f0 0:a 3:b; 20,21 f0 0:a 3:b; 21,20 f0 0:a 3:b; "
                         "21,21 f0 0:a 3:b; 22,20 f0 0:a 3:b; 22,21 f0 0:a 3:b");
    EXPECT_THAT(view.Events, ElementsAre("repaint"));
    EXPECT_EQ(doc.UndoName(), "вставку");
}

TEST_F(PasteAreaTest, AOneCellLevelCopyChangesOnlyThatLevelOfEveryTarget)
{
    // Whole keys copied first, then one level of another key: the paste brings that level only.
    Load(doc, "1,1 f0 0:a 1:b 2:c 3:d; 2,1 f0 0:f 1:g; 20,20 f0 0:p 1:q 2:r; 21,20 f4; 20,21 f0 3:s");
    ASSERT_TRUE(CopyArea(doc, Rect(1, 1, 1, 1), 4, clipboard));
    ASSERT_TRUE(CopyArea(doc, Rect(2, 1, 2, 1), 1, clipboard));
    view.Events.clear();
    ASSERT_TRUE(PasteArea(doc, Rect(1, 1, 1, 1), 1, clipboard));
    EXPECT_EQ(Describe(*doc.GetKey(1, 1)), "f0 0:a 1:g 2:c 3:d");
    EXPECT_THAT(view.Events, ElementsAre("repaint"));

    // A fill at another level puts the copied level there and leaves every other level alone.
    ASSERT_TRUE(PasteArea(doc, Rect(20, 20, 22, 21), 2, clipboard));
    EXPECT_EQ(Dump(doc), "1,1 f0 0:a 1:g 2:c 3:d; 2,1 f0 0:f 1:g; 20,20 f0 0:p 1:q 2:g; 20,21 f0 2:g 3:s; "
                         "21,20 f0 2:g; 21,21 f0 2:g; 22,20 f0 2:g; 22,21 f0 2:g");
    EXPECT_EQ(doc.UndoName(), "вставку");
    Undo(doc);
    EXPECT_EQ(Describe(*doc.GetKey(20, 20)), "f0 0:p 1:q 2:r");
    EXPECT_EQ(Describe(*doc.GetKey(21, 20)), "f4");
}

TEST_F(PasteAreaTest, AnEmptyClipboardPastesNothing)
{
    Load(doc, "1,1 f0 0:a");
    EXPECT_FALSE(PasteArea(doc, Rect(1, 1, 5, 5), 0, clipboard));
    EXPECT_EQ(Dump(doc), "1,1 f0 0:a");
    EXPECT_FALSE(doc.UndoAvailable());
    EXPECT_FALSE(doc.Modified());
    EXPECT_TRUE(view.Events.empty());
}

TEST(CellClipboardTest, TheProcessWideClipboardIsSharedByDocuments)
{
    TVM2Document first;
    TVM2Document second;
    Load(first, "1,1 f0 0:a");
    // Without a clipboard argument, both calls use the process-wide CellClipboard(). It is cleared
    // afterwards so later tests do not find this copy.
    ASSERT_TRUE(CopyArea(first, Rect(1, 1, 1, 1), 0));
    ASSERT_TRUE(PasteArea(second, Rect(4, 4, 4, 4), 0));
    EXPECT_EQ(Dump(second), "4,4 f0 0:a");
    CellClipboard().Clear();
}
