/*
 * Tests TVM2Document: its defaults, which setters mark it modified, and key and note storage over
 * the 255 by 255 grid. It also tests group creation, moving a group's master, ungrouping, and the
 * notifications that reach an attached view. RecordingView records each notification as text, so
 * the tests compare the exact calls made. The last tests cover the shared cell clipboard and a
 * group spanning the whole grid.
 */
#include "core/model/tcellclipboard.h"
#include "core/model/tvm2document.h"
#include "core/shell/busycursor.h"
#include "recordingview.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <vector>

using namespace vm;
using testing::ElementsAre;

namespace {

// Builds a macro key whose first level holds one press code string, enough for the cell to count
// as non-blank. The byte only tells cells apart.
KeyPtr MacroKey(const char* press)
{
    KeyPtr key = NewKey();
    key->Func = kFuncMacro;
    key->Levels[0].Codes[0] = press;
    return key;
}

} // namespace

TEST(Document, NewLayoutHasTheDefaults)
{
    const TVM2Document doc;
    EXPECT_EQ(doc.CardTracks(), 0);
    EXPECT_EQ(doc.MaxLevel(), 3);
    EXPECT_EQ(doc.Language(), 0);
    EXPECT_FALSE(doc.LockCorrection());
    EXPECT_EQ(doc.CodeInterval(), 1);
    EXPECT_TRUE(doc.Buffered());
    EXPECT_TRUE(doc.Cells().IsEmpty());
    EXPECT_TRUE(doc.Notes().IsEmpty());
    EXPECT_TRUE(doc.Groups().IsEmpty());
    EXPECT_TRUE(doc.UndoCells().IsEmpty());
    EXPECT_EQ(doc.Card().Func, kFuncNone);
    EXPECT_TRUE(IsKeyBlank(&doc.Card()));
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.HasFile());
    EXPECT_EQ(doc.FileName(), "");
    EXPECT_EQ(doc.Password(), "");
    EXPECT_FALSE(doc.Busy());
    EXPECT_FALSE(doc.UndoAvailable());
    EXPECT_EQ(doc.UndoName(), "");
    EXPECT_EQ(doc.Grid(), nullptr);
    // Samples corners and the middle of the grid. A new document has no key, note or group at any
    // of them.
    for (int c : {1, 128, 255})
        for (int r : {1, 77, 255}) {
            EXPECT_EQ(doc.GetKey(c, r), nullptr);
            EXPECT_EQ(doc.GetNote(c, r), nullptr);
            EXPECT_TRUE(doc.GetGroup(c, r).IsZero());
        }
}

TEST(Document, WhichSettersSetModified)
{
    struct Case {
        const char* name;
        void (*change)(TVM2Document&);
        bool modified;
    };
    // Language, lock correction and code interval mark the document modified even when the value
    // is unchanged. Card tracks and the card are compared first. Max level, buffered and PutCard
    // leave Modified false in these cases.
    const Case cases[] = {
        {"same card tracks", [](TVM2Document& d) { d.SetCardTracks(0); }, false},
        {"other card tracks", [](TVM2Document& d) { d.SetCardTracks(5); }, true},
        {"same language", [](TVM2Document& d) { d.SetLanguage(0); }, true},
        {"lock correction", [](TVM2Document& d) { d.SetLockCorrection(false); }, true},
        {"code interval", [](TVM2Document& d) { d.SetCodeInterval(1); }, true},
        {"equal card", [](TVM2Document& d) { d.SetCard(TMacroButton{}); }, false},
        {"other card", [](TVM2Document& d) { TMacroButton c; c.Levels[2].Codes[1] = "\x5A"; d.SetCard(c); }, true},
        {"card flags", [](TVM2Document& d) { d.SetCardFlags(3); }, true},
        {"password", [](TVM2Document& d) { d.SetPassword("abc"); }, true},
        {"max level", [](TVM2Document& d) { d.SetMaxLevel(1); }, false},
        {"buffered", [](TVM2Document& d) { d.SetBuffered(false); }, false},
        {"put card", [](TVM2Document& d) { TMacroButton c; c.Levels[0].Note = "x"; d.PutCard(c); }, false},
    };
    for (const Case& c : cases) {
        TVM2Document doc;
        c.change(doc);
        EXPECT_EQ(doc.Modified(), c.modified) << c.name;
    }
}

// SetCardFlags writes the value into Click on every level and leaves Func at kFuncNone.
TEST(Document, CardFlagsGoIntoEveryTrack)
{
    TVM2Document doc;
    doc.SetCardFlags(2);
    for (const TMacros& track : doc.Card().Levels)
        EXPECT_EQ(track.Click, 2);
    EXPECT_EQ(doc.Card().Func, kFuncNone);
}

// Twenty characters is the most accepted. A refused password keeps the previous one, and an empty
// string clears it.
TEST(Document, PasswordLongerThanTwentyIsRefused)
{
    TVM2Document doc;
    EXPECT_TRUE(doc.SetPassword("12345678901234567890"));
    EXPECT_FALSE(doc.SetPassword("123456789012345678901"));
    EXPECT_EQ(doc.Password(), "12345678901234567890");
    EXPECT_TRUE(doc.SetPassword(""));
    EXPECT_EQ(doc.Password(), "");
}

// Only 1 to 255 are stored, and cell 255,255 is excluded like column 0 and row 256, so three of
// the six puts remain.
TEST(Document, KeyCellsAcrossTheWholeGridButTheCardMarker)
{
    TVM2Document doc;
    doc.PutKey(1, 1, MacroKey("\x01"));
    doc.PutKey(255, 254, MacroKey("\x02"));
    doc.PutKey(254, 255, MacroKey("\x03"));
    doc.PutKey(255, 255, MacroKey("\x04"));
    doc.PutKey(0, 5, MacroKey("\x05"));
    doc.PutKey(5, 256, MacroKey("\x06"));
    EXPECT_EQ(doc.Cells().Count(), 3u);
    ASSERT_NE(doc.GetKey(255, 254), nullptr);
    EXPECT_EQ(doc.GetKey(255, 254)->Levels[0].Codes[0], "\x02");
    EXPECT_EQ(doc.GetKey(255, 255), nullptr);
    EXPECT_EQ(doc.GetKey(0, 5), nullptr);

    // EditKey hands the callback the cell's pointer, and a key left blank after the edit is
    // dropped from the cell. These raw accessors do not set Modified.
    doc.EditKey(255, 255, [](KeyPtr& key) { key = MacroKey("\x07"); });
    EXPECT_EQ(doc.GetKey(255, 255), nullptr);
    doc.EditKey(1, 1, [](KeyPtr& key) { ClearLevel(key, 0); });
    EXPECT_EQ(doc.GetKey(1, 1), nullptr);
    EXPECT_FALSE(doc.Modified()) << "raw cell access leaves Modified to the operation";
}

// ForEach goes column by column, with rows ascending in each column. ForEachIn takes left, top,
// right, bottom, so the range 1,2 to 2,200 yields 1,3, 1,200 and 2,2. It skips 2,1 for its row and
// 3,1 for its column.
TEST(Document, CellsIterateInColumnMajorOrder)
{
    TVM2Document doc;
    const std::pair<int, int> cells[] = {{3, 1}, {1, 200}, {2, 2}, {1, 3}, {255, 1}, {2, 1}};
    for (const auto& [c, r] : cells)
        doc.PutKey(c, r, MacroKey("\x1C"));
    std::vector<std::pair<int, int>> order;
    doc.Cells().ForEach([&](int c, int r, const TMacroButton&) { order.emplace_back(c, r); });
    EXPECT_THAT(order, ElementsAre(std::pair(1, 3), std::pair(1, 200), std::pair(2, 1), std::pair(2, 2),
                                   std::pair(3, 1), std::pair(255, 1)));
    order.clear();
    doc.Cells().ForEachIn(1, 2, 2, 200, [&](int c, int r, const TMacroButton&) { order.emplace_back(c, r); });
    EXPECT_THAT(order, ElementsAre(std::pair(1, 3), std::pair(1, 200), std::pair(2, 2)));
}

// A note with empty text and an empty mark is not stored. PutNote truncates the text to
// kMaxKeyNoteLength and the mark to kMaxMarkLength. Unlike PutKey it accepts 255,255, and passing
// null removes the record.
TEST(Document, NoteRecordsExistOnlyWhileNoteOrMarkIsSet)
{
    TVM2Document doc;
    doc.PutNote(4, 4, std::make_unique<TCellNote>(TCellNote{"", ""}));
    EXPECT_EQ(doc.GetNote(4, 4), nullptr);
    doc.PutNote(4, 4, std::make_unique<TCellNote>(TCellNote{std::string(200, 'n'), std::string(60, 'm')}));
    ASSERT_NE(doc.GetNote(4, 4), nullptr);
    EXPECT_EQ(doc.GetNote(4, 4)->Note.size(), kMaxKeyNoteLength);
    EXPECT_EQ(doc.GetNote(4, 4)->Mark.size(), kMaxMarkLength);
    doc.PutNote(255, 255, std::make_unique<TCellNote>(TCellNote{"", "corner"}));
    ASSERT_NE(doc.GetNote(255, 255), nullptr);
    doc.PutNote(4, 4, nullptr);
    EXPECT_EQ(doc.GetNote(4, 4), nullptr);
}

// Each cell of a new group stores place-dependent flags, the rectangle's bounds and a master
// reference starting at the top-left cell. The 3 by 3 case lists the flags for corners, edges and
// the inside. CreateGroup marks the document modified and sends one group event for the rectangle.
TEST(Document, CreateGroupFlagsByPlace)
{
    struct Cell { int c, r; std::uint8_t flags; };
    struct Case {
        int left, top, right, bottom;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {2, 3, 3, 4, {{2, 3, 0x33}, {2, 4, 0x19}, {3, 3, 0x16}, {3, 4, 0x1C}}},
        {5, 1, 6, 1, {{5, 1, 0x3B}, {6, 1, 0x1E}}},
        {7, 7, 7, 7, {{7, 7, 0x3F}}},
        {1, 1, 3, 3,
         {{1, 1, 0x33}, {2, 1, 0x12}, {3, 1, 0x16}, {1, 2, 0x11}, {2, 2, 0x10}, {3, 2, 0x14}, {1, 3, 0x19},
          {2, 3, 0x18}, {3, 3, 0x1C}}},
    };
    for (const Case& k : cases) {
        TVM2Document doc;
        RecordingView view;
        doc.SetGrid(&view);
        ASSERT_TRUE(doc.CanGroup(k.left, k.top, k.right, k.bottom));
        doc.CreateGroup(k.left, k.top, k.right, k.bottom);
        EXPECT_TRUE(doc.Modified());
        EXPECT_EQ(doc.Groups().Count(), k.cells.size());
        for (const Cell& cell : k.cells) {
            const TCellGroup g = doc.GetGroup(cell.c, cell.r);
            EXPECT_EQ(g, (TCellGroup{cell.flags, std::uint8_t(k.left), std::uint8_t(k.top), std::uint8_t(k.left),
                                     std::uint8_t(k.top), std::uint8_t(k.right), std::uint8_t(k.bottom)}))
                << cell.c << "," << cell.r;
        }
        // The new group covers right,bottom, so a rectangle starting there overlaps it and
        // CanGroup refuses.
        EXPECT_FALSE(doc.CanGroup(k.right, k.bottom, 20, 20));
        EXPECT_EQ(view.Events, std::vector<std::string>{"group " + std::to_string(k.left) + "," + std::to_string(k.top)
                                                        + "-" + std::to_string(k.right) + ","
                                                        + std::to_string(k.bottom)});
    }
}

// A zero or 256 coordinate, right before left, or bottom above top is ignored, and Modified stays
// false.
TEST(Document, CreateGroupOutsideTheGridChangesNothing)
{
    const int rects[][4] = {{0, 1, 2, 2}, {1, 1, 256, 2}, {3, 3, 2, 4}, {3, 4, 3, 3}};
    for (const auto& r : rects) {
        TVM2Document doc;
        doc.CreateGroup(r[0], r[1], r[2], r[3]);
        EXPECT_TRUE(doc.Groups().IsEmpty());
        EXPECT_FALSE(doc.Modified());
    }
}

TEST(Document, SetMasterMovesTheMasterFlagAndReference)
{
    TVM2Document doc;
    doc.CreateGroup(3, 1, 4, 2);
    RecordingView view;
    doc.SetGrid(&view);
    // The group is created before the view is attached, so only SetMaster's event is recorded.
    // Modified is reset so the check below sees SetMaster's own change.
    doc.SetModified(false);
    doc.SetMaster(4, 2);
    EXPECT_TRUE(doc.Modified());
    // Moving the master to 4,2 changes the flags of both the old and the new master cell. It
    // points every cell's master fields at 4,2 and repaints the whole group.
    EXPECT_EQ(doc.GetGroup(3, 1).Flags, 0x13);
    EXPECT_EQ(doc.GetGroup(4, 2).Flags, 0x3C);
    for (int c = 3; c <= 4; ++c)
        for (int r = 1; r <= 2; ++r) {
            EXPECT_EQ(doc.GetGroup(c, r).MasterColumn, 4);
            EXPECT_EQ(doc.GetGroup(c, r).MasterRow, 2);
        }
    EXPECT_THAT(view.Events, ElementsAre("group 3,1-4,2"));

    doc.SetModified(false);
    // Cell 9,9 is in no group, so nothing changes.
    doc.SetMaster(9, 9);
    EXPECT_FALSE(doc.Modified()) << "an ungrouped cell cannot become a master";
}

TEST(Document, UngroupOneCellDissolvesTheWholeGroup)
{
    TVM2Document doc;
    doc.CreateGroup(2, 2, 3, 3);
    doc.CreateGroup(10, 1, 10, 1);
    RecordingView view;
    doc.SetGrid(&view);
    // Touching any cell of a group clears Flags in all its cells but keeps the rectangle and
    // master bytes. Groups outside the area, such as 10,1, stay.
    doc.UngroupArea(3, 3, 3, 3);
    for (int c = 2; c <= 3; ++c)
        for (int r = 2; r <= 3; ++r) {
            const TCellGroup g = doc.GetGroup(c, r);
            EXPECT_EQ(g.Flags, 0);
            EXPECT_EQ(g.Left, 2) << "the other bytes stay";
            EXPECT_EQ(g.Bottom, 3);
        }
    EXPECT_EQ(doc.GetGroup(10, 1).Flags, 0x3F);
    EXPECT_TRUE(doc.CanGroup(2, 2, 3, 3));
    EXPECT_THAT(view.Events, ElementsAre("group 2,2-3,3"));
}

TEST(Document, UngroupRepaintsTheAreaAndEveryDissolvedGroup)
{
    TVM2Document doc;
    doc.CreateGroup(1, 1, 2, 2);
    doc.CreateGroup(5, 5, 8, 6);
    RecordingView view;
    doc.SetGrid(&view);
    // The area touches both groups, so both are dissolved. The view gets one event for the
    // rectangle bounding both, 1,1-8,6.
    doc.UngroupArea(2, 2, 5, 5);
    EXPECT_THAT(view.Events, ElementsAre("group 1,1-8,6"));
    EXPECT_TRUE(doc.CanGroup(1, 1, 8, 6));
}

TEST(Document, NotificationsReachTheViewOnlyWhenAttached)
{
    TVM2Document doc;
    // With no view attached, the notification is simply dropped.
    doc.NotifyRepaint();
    RecordingView view;
    doc.SetGrid(&view);
    doc.NotifyRepaint();
    doc.NotifyPasted(2, 1);
    doc.NotifyColumnsRowsChanged();
    doc.NotifyUndo();
    doc.NotifyGroup(1, 2, 3, 4);
    EXPECT_THAT(view.Events, ElementsAre("repaint", "pasted 2x1", "columns/rows", "undo", "group 1,2-3,4"));
}

// Destroying a document that holds a key calls BeginBusy and then EndBusy on its cursor, once
// each.
TEST(Document, ReleaseShowsTheHourglass)
{
    struct CountingCursor : BusyCursor {
        void BeginBusy() override { Events.push_back("begin"); }
        void EndBusy() override { Events.push_back("end"); }
        std::vector<std::string> Events;
    } cursor;
    {
        TVM2Document doc;
        doc.SetBusyCursor(&cursor);
        doc.PutKey(1, 1, MacroKey("\x1C"));
    }
    EXPECT_THAT(cursor.Events, ElementsAre("begin", "end"));
}

// CellClipboard returns one shared instance, so the test clears it before checking. Entry accepts
// indexes 0 to 255, including 255,255, and Get on an unset cell gives null. Clear empties the
// cells and resets width and level.
TEST(CellClipboard, StartsEmptyAndClearsBackToEmpty)
{
    TCellClipboard& clipboard = CellClipboard();
    EXPECT_EQ(&clipboard, &CellClipboard());
    clipboard.Clear();
    EXPECT_TRUE(clipboard.IsEmpty());
    EXPECT_EQ(clipboard.Level(), kAllLevels);
    clipboard.Entry(255, 255) = MacroKey("\x1C");
    clipboard.Entry(0, 1) = MacroKey("\x1B");
    clipboard.SetExtent(256, 256, 2);
    EXPECT_EQ(clipboard.Get(255, 255)->Levels[0].Codes[0], "\x1C");
    EXPECT_EQ(clipboard.Get(0, 1)->Levels[0].Codes[0], "\x1B");
    EXPECT_EQ(clipboard.Get(1, 0), nullptr);
    clipboard.Clear();
    EXPECT_EQ(clipboard.Get(255, 255), nullptr);
    EXPECT_EQ(clipboard.Width(), 0);
    EXPECT_EQ(clipboard.Level(), kAllLevels);
}

// Flags for a corner and an inside cell match those of the small groups. SetMaster reaches every
// cell of the 255 by 255 group. Ungrouping clears the flags but keeps the master bytes.
TEST(Document, GroupCoveringTheWholeGrid)
{
    TVM2Document doc;
    ASSERT_TRUE(doc.CanGroup(1, 1, 255, 255));
    doc.CreateGroup(1, 1, 255, 255);
    EXPECT_EQ(doc.GetGroup(255, 255).Flags, 0x1C);
    EXPECT_EQ(doc.GetGroup(128, 128).Flags, 0x10);
    doc.SetMaster(255, 255);
    EXPECT_EQ(doc.GetGroup(1, 1).Flags, 0x13);
    EXPECT_EQ(doc.GetGroup(200, 3).MasterColumn, 255);
    RecordingView view;
    doc.SetGrid(&view);
    doc.UngroupArea(1, 1, 255, 255);
    EXPECT_THAT(view.Events, ElementsAre("group 1,1-255,255"));
    EXPECT_TRUE(doc.CanGroup(1, 1, 255, 255));
    EXPECT_EQ(doc.GetGroup(255, 255).Flags, 0);
    EXPECT_EQ(doc.GetGroup(255, 255).MasterRow, 255);
}
