/*
 * Tests SetKeyNotes and SetMark, which change the text and mark halves of cell notes over a
 * rectangle, and PlaceKey, which writes one key record at an offset inside a selection. The note
 * editors set Modified, repaint the view, drop a note once both halves are empty and create no
 * keys. PlaceKey neither sets Modified nor notifies the view, and it sends offset 255,255 to the
 * card record.
 */
#include "core/model/cellnotes.h"
#include "core/model/placekey.h"
#include "editfixture.h"

#include <gmock/gmock.h>

using namespace vm;
using testing::ElementsAre;

using CellNotesTest = EditTest;

TEST_F(CellNotesTest, KeyNotesAreSetOnEveryCellAndRemovedWithAnEmptyText)
{
    doc.PutNote(1, 1, std::make_unique<TCellNote>(TCellNote{"old", "m"}));
    doc.PutNote(2, 1, std::make_unique<TCellNote>(TCellNote{"old", ""}));
    doc.PutNote(5, 5, std::make_unique<TCellNote>(TCellNote{"out", ""}));
    // 151 characters are cut to 150 on each of the four cells. (1,1) keeps its mark m, and (5,5),
    // outside the rectangle, is untouched.
    SetKeyNotes(doc, Rect(1, 1, 2, 2), std::string(151, 'k'));
    const std::string k150(150, 'k');
    EXPECT_EQ(DumpNotes(doc), "1,1 " + k150 + "|m; 1,2 " + k150 + "|; 2,1 " + k150 + "|; 2,2 " + k150 + "|; 5,5 out|");
    // An empty text removes every note in the rectangle that has no mark left, so only (1,1)
    // survives, keeping m.
    SetKeyNotes(doc, Rect(1, 1, 2, 2), "");
    EXPECT_EQ(DumpNotes(doc), "1,1 |m; 5,5 out|");
    EXPECT_TRUE(doc.Modified());
    // There is one repaint per call.
    EXPECT_THAT(view.Events, ElementsAre("repaint", "repaint"));
    EXPECT_TRUE(doc.Cells().IsEmpty());
}

TEST_F(CellNotesTest, AMarkGoesOnTheTopLeftCellAndAnEmptyNameClearsTheRectangle)
{
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r)
            doc.PutNote(c, r, std::make_unique<TCellNote>(TCellNote{c == 2 ? "n" : "", "m" + std::to_string(c * 10 + r)}));
    doc.PutNote(4, 4, std::make_unique<TCellNote>(TCellNote{"", "keep"}));

    // An empty name clears the marks over the whole 3 x 3 rectangle. The notes in columns 1 and 3
    // have no text left and disappear, while column 2 keeps n.
    ASSERT_TRUE(SetMark(doc, Rect(1, 1, 3, 3), ""));
    EXPECT_EQ(DumpNotes(doc), "2,1 n|; 2,2 n|; 2,3 n|; 4,4 |keep");
    // A name goes only on the top-left cell (2,2), not on the rest of the rectangle.
    ASSERT_TRUE(SetMark(doc, Rect(2, 2, 3, 3), "закладка"));
    EXPECT_EQ(DumpNotes(doc), "2,1 n|; 2,2 n|закладка; 2,3 n|; 4,4 |keep");
    // 60 characters are cut to 50, and a mark on an empty cell creates that cell's note.
    ASSERT_TRUE(SetMark(doc, Rect(6, 6, 8, 8), std::string(60, 'b')));
    EXPECT_EQ(doc.GetNote(6, 6)->Mark, std::string(50, 'b'));
    EXPECT_EQ(doc.GetNote(7, 7), nullptr);
    EXPECT_TRUE(doc.Modified());
}

TEST_F(CellNotesTest, AMarkAnotherCellCarriesIsRefused)
{
    doc.PutNote(4, 4, std::make_unique<TCellNote>(TCellNote{"", "keep"}));
    // keep is already the mark of (4,4), so marking (1,1) with it is refused with no change, no
    // Modified flag and no event.
    EXPECT_FALSE(SetMark(doc, Rect(1, 1, 1, 1), "keep"));
    EXPECT_EQ(DumpNotes(doc), "4,4 |keep");
    EXPECT_FALSE(doc.Modified());
    EXPECT_TRUE(view.Events.empty());
    // Setting a cell's own mark again is fine.
    EXPECT_TRUE(SetMark(doc, Rect(4, 4, 4, 4), "keep"));
}

using PlaceKeyTest = EditTest;

TEST_F(PlaceKeyTest, PlacesKeysRelativeToTheSelectionWithoutModifiedOrNotification)
{
    struct Case {
        int dc;
        int dr;
        const char* record;
        bool ignoreEmpty;
        const char* after;
    };
    // Offsets count from the selection's top-left cell (10,5), so 1,1 means (11,6), the cell that
    // holds old.
    const TCellRect selection = Rect(10, 5, 12, 6);
    const Case cases[] = {
        {0, 0, "f0 1:a", false, "10,5 f0 1:a; 11,6 f0 0:old"},
        {1, 1, "f3", false, "11,6 f3"},
        {1, 1, "f0", false, ""},
        {1, 1, "f11", true, "11,6 f0 0:old"},
        {1, 1, "f11", false, ""},
        // Outside the selection: dropped.
        {3, 0, "f0 0:a", false, "11,6 f0 0:old"},
        {0, 2, "f0 0:a", false, "11,6 f0 0:old"},
    };
    for (const Case& c : cases) {
        TVM2Document d;
        RecordingView v;
        d.SetGrid(&v);
        Load(d, "11,6 f0 0:old");
        // An f0 record with no levels empties the target. f11 does the same unless ignoreEmpty is
        // set, in which case the old key stays; f3 replaces the old key.
        PlaceKey(d, selection, c.dc, c.dr, *Key(c.record), c.ignoreEmpty);
        SCOPED_TRACE(std::to_string(c.dc) + "," + std::to_string(c.dr) + " " + c.record);
        EXPECT_EQ(Dump(d), c.after);
        // Unlike the note editors, PlaceKey neither sets Modified nor notifies the view.
        EXPECT_FALSE(d.Modified());
        EXPECT_TRUE(v.Events.empty());
    }
}

TEST_F(PlaceKeyTest, ColumnOffset255IsTheCardRecord)
{
    // Offsets 255,255 lie outside the 4 x 4 selection, yet the whole record, levels included, is
    // written into the card record instead of being dropped.
    PlaceKey(doc, Rect(1, 1, 4, 4), 255, 255, *Key("f11 0:h/t 3:x"), true);
    EXPECT_EQ(Describe(doc.Card()), "f11 0:h/t 3:x");
    EXPECT_TRUE(doc.Cells().IsEmpty());
    EXPECT_FALSE(doc.Modified());
}
