/*
 * Tests MoveArea, which shifts the keys of a rectangle by a column and row offset at one level,
 * and checks the dump, the undo snapshot and its name, the Modified flag, the replace question and
 * the repaint. Layouts are loaded from the same strings Dump produces, so each case compares the
 * dump after the move and again after Undo. The level 4 cases show whole keys moving, while a
 * single level moves only that level's text. Moves that would leave the grid or land on (255,255)
 * are refused, and nothing is recorded.
 */
#include "core/model/movearea.h"
#include "core/model/undo.h"
#include "editfixture.h"

#include <gmock/gmock.h>

using namespace vm;
using testing::ElementsAre;

using MoveAreaTest = EditTest;

TEST_F(MoveAreaTest, MovesTheLevelAsABlockThatMayOverlapItself)
{
    // Each case gives a starting layout, the rectangle moved, the level, the column and row
    // offsets and the dump expected after the move.
    struct Case {
        const char* layout;
        TCellRect area;
        int level;
        int dc;
        int dr;
        const char* after;
    };
    const Case cases[] = {
        // A 1 x 2 block one row down: the block shifts, its first row is cleared at the level.
        {"1,1 f0 0:a 1:x; 1,2 f0 0:b", Rect(1, 1, 1, 2), 0, 0, 1, "1,1 f0 1:x; 1,2 f0 0:a; 1,3 f0 0:b"},
        // Whole keys, to the left over itself; a level switch moves whole at any level.
        {"2,1 f0 0:a 2:b; 3,1 f6", Rect(2, 1, 3, 1), 4, -1, 0, "1,1 f0 0:a 2:b; 2,1 f6"},
        {"2,1 f6; 5,5 f0 1:z", Rect(2, 1, 2, 1), 1, 3, 4, "5,5 f6"},
        // Into an empty cell a single level makes a macro key with only that level.
        {"1,1 f0 0:a 1:b", Rect(1, 1, 1, 1), 1, 1, 0, "1,1 f0 0:a; 2,1 f0 1:b"},
    };
    for (const Case& c : cases) {
        TVM2Document d;
        ScriptedPrompter p;
        // A single Yes is scripted so that a replace question, if one is asked, lets the move go
        // on.
        p.Answers = {PromptAnswer::Yes};
        d.SetPrompter(&p);
        Load(d, c.layout);
        SCOPED_TRACE(c.layout);
        // In the first case a and b end at rows 2 and 3 while x stays at (1,1). The overlap is
        // handled: writing row 1 first would have put a over b before b moved.
        EXPECT_TRUE(MoveArea(d, c.area, c.level, c.dc, c.dr));
        EXPECT_EQ(Dump(d), c.after);
        EXPECT_EQ(d.UndoName(), "перемещение");
        EXPECT_TRUE(d.Modified());
        // Undo brings back the exact starting layout, including cells that the move cleared or
        // filled.
        Undo(d);
        EXPECT_EQ(Dump(d), c.layout);
    }
}

TEST_F(MoveAreaTest, AsksBeforeReplacingContentOutsideTheBlock)
{
    struct Case {
        const char* layout;
        int level;
        bool asks;
    };
    // Moving (1,1) one column right onto (2,1).
    const Case cases[] = {
        {"1,1 f0 0:a; 2,1 f0 0:b", 0, true},
        {"1,1 f0 0:a; 2,1 f0 1:b", 0, false},
        {"1,1 f0 0:a; 2,1 f0 1:b", 4, true},
        {"1,1 f0 0:a; 2,1 f3", 0, true},
        // A key with no function but levels, as files may hold, is content too.
        {"1,1 f0 0:a; 2,1 f11 2:b", 0, true},
    };
    for (const Case& c : cases) {
        // Each case runs once with each answer. When no question is expected nothing is scripted,
        // and the Asked count check catches any question.
        for (const PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No}) {
            TVM2Document d;
            ScriptedPrompter p;
            if (c.asks)
                p.Answers = {answer};
            d.SetPrompter(&p);
            Load(d, c.layout);
            SCOPED_TRACE(std::string(c.layout) + " level " + std::to_string(c.level));
            // Every case moves (1,1) one column right. At level 0, a target whose only text is at
            // level 1 is left alone without a question, but at level 4 the same target asks.
            const bool moved = MoveArea(d, Rect(1, 1, 1, 1), c.level, 1, 0);
            ASSERT_EQ(p.Asked.size(), c.asks ? 1u : 0u);
            if (c.asks) {
                EXPECT_EQ(p.Asked[0].Text, "Заменить содержимое конечных кнопок?");
                EXPECT_EQ(p.Asked[0].Caption, "Внимание");
                EXPECT_EQ(p.Asked[0].Icon, PromptIcon::Question);
                EXPECT_EQ(p.Asked[0].Buttons, PromptButtons::YesNo);
            }
            // A No answer must leave the document as loaded, with no undo snapshot and Modified
            // still false.
            const bool expectMoved = !c.asks || answer == PromptAnswer::Yes;
            EXPECT_EQ(moved, expectMoved);
            EXPECT_EQ(d.UndoAvailable(), expectMoved);
            EXPECT_EQ(d.Modified(), expectMoved);
            if (!expectMoved) {
                EXPECT_EQ(Dump(d), c.layout);
            }
        }
    }
}

TEST_F(MoveAreaTest, NotesMarksAndGroupsStayAndTheViewRepaints)
{
    Load(doc, "1,1 f0 0:a");
    doc.PutNote(1, 1, std::make_unique<TCellNote>(TCellNote{"n", "m"}));
    doc.CreateGroup(1, 1, 1, 1);
    // Events from loading and from setting the note and group are cleared, so only the move's
    // single repaint is counted.
    view.Events.clear();
    // Level 4 moves the key at (1,1) to (3,3), but the note and the group made at (1,1) stay
    // there.
    ASSERT_TRUE(MoveArea(doc, Rect(1, 1, 1, 1), 4, 2, 2));
    EXPECT_EQ(Dump(doc), "3,3 f0 0:a");
    EXPECT_EQ(DumpNotes(doc), "1,1 n|m");
    EXPECT_EQ(doc.GetGroup(1, 1).Flags, 0x3F);
    EXPECT_THAT(view.Events, ElementsAre("repaint"));
}

TEST_F(MoveAreaTest, RefusesDestinationsPastTheEdgeOrOnTheCardMarkerCell)
{
    struct Case {
        const char* layout;
        TCellRect area;
        int level;
        int dc;
        int dr;
        bool moved;
        const char* after;
    };
    // Offsets that take any cell of the block to row 0, to column 256 or onto (255,255) refuse the
    // whole move: the layout stays, no undo is saved and (255,255) stays empty.
    const Case cases[] = {
        {"250,1 f0 0:a", Rect(250, 1, 251, 1), 0, 5, 0, false, "250,1 f0 0:a"},
        {"1,1 f0 0:a", Rect(1, 1, 1, 1), 0, 0, -1, false, "1,1 f0 0:a"},
        // The key would land on (255, 255).
        {"254,254 f0 0:a", Rect(254, 254, 254, 254), 0, 1, 1, false, "254,254 f0 0:a"},
        {"254,253 f4", Rect(254, 253, 254, 253), 2, 1, 2, false, "254,253 f4"},
        // Nothing at the level lands there: the rest of the block moves.
        {"253,254 f0 0:a; 254,254 f0 1:b", Rect(253, 254, 254, 254), 0, 1, 1, true, "254,254 f0 1:b; 254,255 f0 0:a"},
    };
    for (const Case& c : cases) {
        TVM2Document d;
        Load(d, c.layout);
        SCOPED_TRACE(c.layout);
        // In the last case level 0 is empty at (254,254), so only a moves from (253,254) to
        // (254,255) and nothing reaches (255,255). b stays, being at level 1.
        EXPECT_EQ(MoveArea(d, c.area, c.level, c.dc, c.dr), c.moved);
        EXPECT_EQ(Dump(d), c.after);
        EXPECT_EQ(d.UndoAvailable(), c.moved);
        EXPECT_EQ(d.GetKey(255, 255), nullptr);
    }
}
