/*
 * Tests the one-step undo: SaveUndo copies the keys under a name, and Undo swaps the current keys
 * with that copy, so a second Undo restores what the first one undid.
 */
#include "core/model/changedata.h"
#include "core/model/undo.h"
#include "editfixture.h"

#include <gmock/gmock.h>

using namespace vm;
using testing::ElementsAre;

using UndoTest = EditTest;

TEST_F(UndoTest, SnapshotCopiesKeysOnlyAndKeepsModified)
{
    // Keys at the far edges, (254,255) and (255,1), are copied like any other key.
    Load(doc, "1,1 f0 0:a; 254,255 f4; 255,1 f11 2:z");
    doc.PutNote(1, 1, std::make_unique<TCellNote>(TCellNote{"note", "mark"}));
    SaveUndo(doc, "удаление");
    EXPECT_TRUE(doc.UndoAvailable());
    EXPECT_EQ(doc.UndoName(), "удаление");
    EXPECT_EQ(Dump(doc.UndoCells()), Dump(doc));
    // Saving a snapshot is not an edit: Modified stays false and the view hears nothing.
    EXPECT_FALSE(doc.Modified());
    EXPECT_TRUE(view.Events.empty());
    // A copy, not the records themselves.
    EXPECT_NE(doc.UndoCells().Get(1, 1), doc.GetKey(1, 1));
}

TEST_F(UndoTest, SecondUndoRestoresTheStateBeforeTheFirst)
{
    Load(doc, "1,1 f0 0:a; 2,1 f5");
    SaveUndo(doc, "вставку");
    // After the edit: (1,1) changed, (2,1) gone, (3,1) new.
    Load(doc, "1,1 f0 0:b 1:c; 3,1 f0 2:d");
    // Load adds to the cells already present, so (2,1) has to be taken out by hand.
    doc.TakeKey(2, 1);
    const std::string before = "1,1 f0 0:a; 2,1 f5";
    const std::string after = "1,1 f0 0:b 1:c; 3,1 f0 2:d";
    doc.SetModified(true);

    Undo(doc);
    EXPECT_EQ(Dump(doc), before);
    EXPECT_EQ(Dump(doc.UndoCells()), after);
    // After Undo the name is empty, but the swapped copy is still there to undo again.
    EXPECT_EQ(doc.UndoName(), "");
    EXPECT_TRUE(doc.UndoAvailable());
    EXPECT_THAT(view.Events, ElementsAre("undo", "repaint"));

    doc.SetModified(false);
    // The second Undo swaps back and leaves Modified as it was set.
    Undo(doc);
    EXPECT_EQ(Dump(doc), after);
    EXPECT_EQ(Dump(doc.UndoCells()), before);
    EXPECT_FALSE(doc.Modified());
    EXPECT_TRUE(doc.UndoAvailable());
}

TEST_F(UndoTest, WithoutASnapshotUndoDoesNothing)
{
    Load(doc, "1,1 f0 0:a");
    Undo(doc);
    EXPECT_EQ(Dump(doc), "1,1 f0 0:a");
    EXPECT_TRUE(view.Events.empty());
    EXPECT_FALSE(doc.UndoAvailable());
}

TEST_F(UndoTest, ANewSnapshotReplacesTheOldOneAndUnrecordedEditsAreRevertedWithIt)
{
    Load(doc, "1,1 f0 0:a");
    SaveUndo(doc, "вставку");
    Load(doc, "2,2 f0 0:b");
    SaveUndo(doc, "перемещение");
    EXPECT_EQ(Dump(doc.UndoCells()), "1,1 f0 0:a; 2,2 f0 0:b");
    EXPECT_EQ(doc.UndoName(), "перемещение");
    // An edit without an undo name after the snapshot goes back with the next Undo.
    SetRepeat(doc, Rect(3, 3, 3, 3), 0, 1);
    Undo(doc);
    EXPECT_EQ(Dump(doc), "1,1 f0 0:a; 2,2 f0 0:b");
}
