/*
 * Tests DeleteArea, which clears one level in a rectangle, or whole keys at level 4, and records
 * an undo step only when something is removed. A cell left without a key also loses its note
 * record, and undo brings back keys and notes together. A mark is restored only if no other cell
 * has taken it meanwhile.
 */
#include "core/model/deletearea.h"
#include "core/model/undo.h"
#include "editfixture.h"

#include <gmock/gmock.h>

using namespace vm;
using testing::ElementsAre;

using DeleteAreaTest = EditTest;

TEST_F(DeleteAreaTest, ClearsTheLevelOrWholeKeysAndRecordsUndoOnlyWhenSomethingGoes)
{
    struct Case {
        const char* layout;
        TCellRect area;
        int level;
        const char* after;
        bool recorded;
    };
    const Case cases[] = {
        // One level of a macro key; other levels and cells outside the rectangle stay.
        {"1,1 f0 0:a 1:b; 3,1 f0 1:c", Rect(1, 1, 2, 2), 1, "1,1 f0 0:a; 3,1 f0 1:c", true},
        // The last level goes: the record goes.
        {"1,1 f0 1:b", Rect(1, 1, 1, 1), 1, "", true},
        // Whole keys.
        {"1,1 f0 0:a 1:b; 2,2 f7", Rect(1, 1, 2, 2), 4, "", true},
        // Nothing at the level: no change, no undo.
        {"1,1 f0 0:a", Rect(1, 1, 1, 1), 2, "1,1 f0 0:a", false},
        {"5,5 f0 0:a", Rect(1, 1, 4, 4), 4, "5,5 f0 0:a", false},
        // A level switch goes whole at any level, and that can be undone.
        {"1,1 f5", Rect(1, 1, 1, 1), 1, "", true},
    };
    for (const Case& c : cases) {
        TVM2Document d;
        Load(d, c.layout);
        // This earlier step shows whether DeleteArea recorded one of its own.
        SaveUndo(d, "старое");
        DeleteArea(d, c.area, c.level);
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(Dump(d), c.after);
        EXPECT_EQ(d.UndoName(), c.recorded ? "удаление" : "старое");
        EXPECT_EQ(d.Modified(), c.recorded);
        if (c.recorded) {
            Undo(d);
            EXPECT_EQ(Dump(d), c.layout);
        }
    }
}

TEST_F(DeleteAreaTest, ReleasesTheNoteAndMarkOfCellsLeftWithoutAKey)
{
    Load(doc, "1,1 f0 0:a; 2,1 f0 0:b 1:c");
    doc.PutNote(1, 1, std::make_unique<TCellNote>(TCellNote{"ввод", "m1"}));
    doc.PutNote(2, 1, std::make_unique<TCellNote>(TCellNote{"", "m2"}));
    doc.PutNote(9, 9, std::make_unique<TCellNote>(TCellNote{"outside", ""}));
    doc.CreateGroup(1, 1, 2, 1);
    view.Events.clear();

    // The (1, 1) key has only level 0, so it loses its key and its note. The (2, 1) key keeps
    // level 1 and so keeps its note, and (9, 9) lies outside the rectangle.
    DeleteArea(doc, Rect(1, 1, 2, 1), 0);
    EXPECT_EQ(Dump(doc), "2,1 f0 1:c");
    EXPECT_EQ(DumpNotes(doc), "2,1 |m2; 9,9 outside|");
    EXPECT_EQ(doc.GetGroup(1, 1).Flags, 0x3B);
    EXPECT_TRUE(doc.Modified());
    EXPECT_THAT(view.Events, ElementsAre("repaint"));
    EXPECT_GT(cursor.Shown, 0);
}

TEST_F(DeleteAreaTest, UndoBringsBackTheReleasedNotesAndMarks)
{
    Load(doc, "1,1 f0 0:a; 2,1 f0 0:b 1:c");
    doc.PutNote(1, 1, std::make_unique<TCellNote>(TCellNote{"ввод", "m1"}));
    doc.PutNote(2, 1, std::make_unique<TCellNote>(TCellNote{"kept", ""}));
    doc.PutNote(3, 1, std::make_unique<TCellNote>(TCellNote{"", "m3"}));
    const std::string notes = "1,1 ввод|m1; 2,1 kept|; 3,1 |m3";

    // (3, 1) has no key, yet its note lies inside the rectangle, so it is removed too.
    DeleteArea(doc, Rect(1, 1, 3, 1), 0);
    EXPECT_EQ(DumpNotes(doc), "2,1 kept|");
    Undo(doc);
    EXPECT_EQ(Dump(doc), "1,1 f0 0:a; 2,1 f0 0:b 1:c");
    EXPECT_EQ(DumpNotes(doc), notes);
    // A second Undo returns to the state after the deletion, notes included, so Undo switches
    // between the two states.
    Undo(doc);
    EXPECT_EQ(Dump(doc), "2,1 f0 1:c");
    EXPECT_EQ(DumpNotes(doc), "2,1 kept|");
}

TEST_F(DeleteAreaTest, NotesOfCellsWithoutKeysAreADeletionToUndo)
{
    doc.PutNote(5, 5, std::make_unique<TCellNote>(TCellNote{"n", "m"}));
    SaveUndo(doc, "старое");
    DeleteArea(doc, Rect(5, 5, 5, 5), 2);
    EXPECT_EQ(DumpNotes(doc), "");
    EXPECT_EQ(doc.UndoName(), "удаление");
    EXPECT_TRUE(doc.Modified());
    Undo(doc);
    EXPECT_EQ(DumpNotes(doc), "5,5 n|m");
}

TEST_F(DeleteAreaTest, ARestoredMarkThatAnotherCellTookMeanwhileStaysThere)
{
    Load(doc, "1,1 f0 0:a");
    doc.PutNote(1, 1, std::make_unique<TCellNote>(TCellNote{"n", "m"}));
    DeleteArea(doc, Rect(1, 1, 1, 1), 4);
    doc.PutNote(9, 9, std::make_unique<TCellNote>(TCellNote{"", "m"}));
    // The mark m now belongs to (9, 9), so undo restores (1, 1)'s note text without its mark.
    Undo(doc);
    EXPECT_EQ(DumpNotes(doc), "1,1 n|; 9,9 |m");
}

TEST_F(DeleteAreaTest, ANewSnapshotForgetsTheKeptNotes)
{
    Load(doc, "1,1 f0 0:a");
    doc.PutNote(1, 1, std::make_unique<TCellNote>(TCellNote{"n", "m"}));
    DeleteArea(doc, Rect(1, 1, 1, 1), 4);
    // The new snapshot is taken after the deletion, so Undo returns to it and the deleted note
    // stays gone.
    SaveUndo(doc, "вставку");
    Undo(doc);
    EXPECT_EQ(DumpNotes(doc), "");
}
