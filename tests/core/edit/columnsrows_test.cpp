/*
 * Tests inserting and deleting columns or rows at one level, or at level 4 for whole keys. Every
 * case runs twice: once as written for columns, then with layout and rectangle transposed for
 * rows. Layouts pass through Load and Dump first, so their text matches Dump's column-major order.
 * Each edit is checked for the shifted layout, a single columns/rows notification, the undo name
 * and modified flag, and that one Undo restores the layout. Inserts also check the question asked
 * before content past column or row 255 is lost.
 */
#include "core/model/columnsrows.h"
#include "core/model/undo.h"
#include "editfixture.h"

#include <gmock/gmock.h>

using namespace vm;
using testing::ElementsAre;

namespace {

// Loading and dumping puts a case written in any order into the same text and order that Dump
// produces.
std::string Canonical(const std::string& layout)
{
    TVM2Document d;
    Load(d, layout);
    return Dump(d);
}

// Layouts are written for columns; the row cases use the same layouts with column and row swapped.
std::string Transposed(const std::string& layout)
{
    TVM2Document d;
    Load(d, layout);
    TVM2Document t;
    // Each key is copied into the second document with its column and row exchanged.
    d.Cells().ForEach([&t](int column, int row, const TMacroButton& key) {
        t.PutKey(row, column, std::make_unique<TMacroButton>(key));
    });
    return Dump(t);
}

// TCellRect is {Left, Top, Right, Bottom}, so swapping the pairs turns a column range into the
// same row range: Rect(3, 1, 4, 1) becomes {1, 3, 1, 4}.
TCellRect Transposed(const TCellRect& r) { return {r.Top, r.Left, r.Bottom, r.Right}; }

struct Axis {
    const char* name;
    bool columns;
};
const Axis kAxes[] = {{"columns", true}, {"rows", false}};

} // namespace

using ColumnsRowsTest = EditTest;

TEST_F(ColumnsRowsTest, InsertShiftsKeysAtTheLevelAndAsksBeforeLosingTheEdge)
{
    struct Case {
        const char* layout;
        TCellRect area;
        int level;
        std::vector<PromptAnswer> answers;
        const char* after;   // "" with an answer No: unchanged
    };
    // In the first case, inserting columns 3 and 4 at level 0 moves a from (3, 1) to (5, 1) and c
    // from (4, 2) to (6, 2). The b at level 1 and the key in column 2 stay where they are.
    const Case cases[] = {
        // Two columns at column 3, one level: that level shifts, the others stay.
        {"3,1 f0 0:a 1:b; 4,2 f0 0:c; 2,1 f0 0:l", Rect(3, 1, 4, 1), 0, {},
         "2,1 f0 0:l; 3,1 f0 1:b; 5,1 f0 0:a; 6,2 f0 0:c"},
        // Whole keys; level switches shift whole at any level.
        {"3,1 f0 0:a 1:b; 4,2 f9", Rect(3, 7, 3, 7), 4, {}, "4,1 f0 0:a 1:b; 5,2 f9"},
        {"3,1 f9", Rect(3, 1, 3, 1), 2, {}, "4,1 f9"},
        // Content in the last columns: asked; Yes loses columns 254 and 255, No changes nothing.
        {"3,1 f0 0:a; 254,4 f0 0:e; 255,5 f0 0:f", Rect(3, 1, 4, 1), 0, {PromptAnswer::Yes}, "5,1 f0 0:a"},
        {"3,1 f0 0:a; 254,4 f0 0:e", Rect(3, 1, 4, 1), 0, {PromptAnswer::No}, ""},
        // Content there but not at the level: nothing to ask, and it stays.
        {"3,1 f0 0:a; 254,4 f0 1:e", Rect(3, 1, 4, 1), 0, {}, "5,1 f0 0:a; 254,4 f0 1:e"},
        // The key that would be pushed onto the card marker cell (255, 255) is lost too: asked.
        {"253,255 f0 0:a", Rect(3, 1, 4, 1), 0, {PromptAnswer::Yes}, ""},
        {"253,255 f0 0:a; 252,255 f0 0:b", Rect(3, 1, 4, 1), 0, {PromptAnswer::Yes}, "254,255 f0 0:b"},
    };
    for (const Axis& axis : kAxes) {
        for (const Case& c : cases) {
            const std::string layout = axis.columns ? Canonical(c.layout) : Transposed(c.layout);
            const TCellRect area = axis.columns ? c.area : Transposed(c.area);
            // A first answer of No refuses the insert, and the expected layout is then the loaded
            // one, which is why such cases leave after empty.
            const bool refused = !c.answers.empty() && c.answers[0] == PromptAnswer::No;
            const std::string after = refused ? layout : axis.columns ? c.after : Transposed(c.after);
            TVM2Document d;
            RecordingView v;
            ScriptedPrompter p;
            p.Answers.assign(c.answers.begin(), c.answers.end());
            d.SetGrid(&v);
            d.SetPrompter(&p);
            Load(d, layout);
            SCOPED_TRACE(std::string(axis.name) + ": " + layout);

            const bool inserted = axis.columns ? InsertColumns(d, area, c.level) : InsertRows(d, area, c.level);
            EXPECT_EQ(inserted, !refused);
            EXPECT_EQ(Dump(d), after);
            EXPECT_EQ(d.GetKey(255, 255), nullptr);
            // The prompter must be asked exactly as many questions as the case scripts answers, so
            // a case without answers proves that no question came.
            ASSERT_EQ(p.Asked.size(), c.answers.size());
            if (!p.Asked.empty()) {
                EXPECT_EQ(p.Asked[0].Text, axis.columns
                              ? "При добавлении столбцов значения правых столбцов будут удалены. Продолжить?"
                              : "При добавлении строк значения нижних строк будут удалены. Продолжить?");
                EXPECT_EQ(p.Asked[0].Caption, "Внимание");
                EXPECT_EQ(p.Asked[0].Icon, PromptIcon::Question);
                EXPECT_EQ(p.Asked[0].Buttons, PromptButtons::YesNo);
            }
            if (refused) {
                EXPECT_FALSE(d.UndoAvailable());
                EXPECT_FALSE(d.Modified());
                EXPECT_TRUE(v.Events.empty());
                continue;
            }
            EXPECT_EQ(d.UndoName(), axis.columns ? "добавление колонок" : "добавление строк");
            EXPECT_TRUE(d.Modified());
            EXPECT_THAT(v.Events, ElementsAre("columns/rows"));
            Undo(d);
            EXPECT_EQ(Dump(d), layout);
        }
    }
}

TEST_F(ColumnsRowsTest, DeleteShiftsTheFollowingKeysBackAtTheLevel)
{
    struct Case {
        const char* layout;
        TCellRect area;
        int level;
        const char* after;
    };
    // First case: deleting columns 3-4 at level 0 drops a, brings c from column 5 to 3 where it
    // joins b at level 1, and moves e from 255 to 253. In the second case, the level switch at
    // column 4 shifts whole into column 3 and replaces the macro key there, which had nothing at
    // level 3.
    const Case cases[] = {
        {"2,1 f0 0:l; 3,1 f0 0:a 1:b; 5,1 f0 0:c 1:d; 255,3 f0 0:e", Rect(3, 9, 4, 9), 0,
         "2,1 f0 0:l; 3,1 f0 0:c 1:b; 5,1 f0 1:d; 253,3 f0 0:e"},
        {"3,1 f0 0:a; 4,1 f2; 6,6 f0 1:x 3:y", Rect(3, 1, 3, 1), 3, "3,1 f2; 5,6 f0 3:y; 6,6 f0 1:x"},
        // Up to the last column: nothing follows.
        {"200,1 f0 0:a; 199,1 f0 0:b", Rect(200, 1, 255, 1), 4, "199,1 f0 0:b"},
        {"254,254 f0 0:a", Rect(1, 1, 1, 1), 4, "253,254 f0 0:a"},
    };
    for (const Axis& axis : kAxes) {
        for (const Case& c : cases) {
            const std::string layout = axis.columns ? Canonical(c.layout) : Transposed(c.layout);
            TVM2Document d;
            RecordingView v;
            d.SetGrid(&v);
            Load(d, layout);
            SCOPED_TRACE(std::string(axis.name) + ": " + layout);
            if (axis.columns)
                DeleteColumns(d, c.area, c.level);
            else
                DeleteRows(d, Transposed(c.area), c.level);
            EXPECT_EQ(Dump(d), axis.columns ? c.after : Transposed(c.after));
            EXPECT_EQ(d.UndoName(), axis.columns ? "удаление колонок" : "удаление строк");
            EXPECT_TRUE(d.Modified());
            EXPECT_THAT(v.Events, ElementsAre("columns/rows"));
            Undo(d);
            EXPECT_EQ(Dump(d), layout);
        }
    }
}

TEST_F(ColumnsRowsTest, NotesMarksAndGroupsKeepTheirCells)
{
    // Whole-key inserts at column 1 and row 1 move the key from (2, 2) to (3, 3), while the note
    // and the group created at (2, 2) stay put. Deleting column 1 afterwards moves only the key,
    // to (2, 3).
    Load(doc, "2,2 f0 0:a");
    doc.PutNote(2, 2, std::make_unique<TCellNote>(TCellNote{"n", "m"}));
    doc.CreateGroup(2, 2, 3, 3);
    ASSERT_TRUE(InsertColumns(doc, Rect(1, 1, 1, 1), 4));
    ASSERT_TRUE(InsertRows(doc, Rect(1, 1, 1, 1), 4));
    EXPECT_EQ(Dump(doc), "3,3 f0 0:a");
    EXPECT_EQ(DumpNotes(doc), "2,2 n|m");
    EXPECT_EQ(doc.GetGroup(2, 2).Flags, 0x33);
    DeleteColumns(doc, Rect(1, 1, 1, 1), 4);
    EXPECT_EQ(Dump(doc), "2,3 f0 0:a");
    EXPECT_EQ(DumpNotes(doc), "2,2 n|m");
}
