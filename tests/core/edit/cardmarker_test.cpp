/*
 * Runs each edit that can write cells on a fresh two-key layout and checks three things: cell
 * (255, 255) holds no key afterwards, the rest of the layout changed as expected, and the cell is
 * still empty after one Undo. Every case gets a prompter scripted with a single Yes, so an
 * operation that asks before losing cells goes ahead. Cases that never ask simply leave that
 * answer unused.
 */
#include "core/model/changedata.h"
#include "core/model/columnsrows.h"
#include "core/model/copypaste.h"
#include "core/model/movearea.h"
#include "core/model/placekey.h"
#include "core/model/undo.h"
#include "editfixture.h"

using namespace vm;

// The cell (255, 255) marks the card record in layout files: no operation may leave a key there.
TEST(CardMarkerCell, NoOperationStoresAKeyThere)
{
    struct Case {
        const char* what;
        void (*apply)(TVM2Document&, TCellClipboard&);
        const char* after;   // the rest of the layout, to see that the operation did its other work
    };
    const Case cases[] = {
        {"one-cell paste filling the corner",
         [](TVM2Document& d, TCellClipboard& c) {
             // Level 4 copies the whole key, so the one-cell clipboard fills every cell of the 2 x
             // 2 corner except (255, 255).
             CopyArea(d, Rect(1, 1, 1, 1), 4, c);
             PasteArea(d, Rect(254, 254, 255, 255), 0, c);
         },
         "1,1 f0 0:a; 1,2 f0 0:b; 254,254 f0 0:a; 254,255 f0 0:a; 255,254 f0 0:a"},
        {"block paste cut at the edge",
         [](TVM2Document& d, TCellClipboard& c) {
             // The 2 x 2 block has entries only in its first column (a at row 1, b at row 2).
             // Pasted at (254, 254), it is cut at the edge, so its empty second column falls on
             // column 255.
             CopyArea(d, Rect(1, 1, 2, 2), 0, c);
             PasteArea(d, Rect(254, 254, 254, 254), 0, c);
         },
         "1,1 f0 0:a; 1,2 f0 0:b; 254,254 f0 0:a; 254,255 f0 0:b"},
        {"change data", [](TVM2Document& d, TCellClipboard&) { ChangeData(d, Rect(255, 255, 255, 255), *Key("f4"), kFunctionFlag); },
         "1,1 f0 0:a; 1,2 f0 0:b"},
        {"set codes", [](TVM2Document& d, TCellClipboard&) { SetCodes(d, Rect(254, 255, 255, 255), 0, 0, "c"); },
         "1,1 f0 0:a; 1,2 f0 0:b; 254,255 f0 0:c"},
        {"set repeat", [](TVM2Document& d, TCellClipboard&) { SetRepeat(d, Rect(255, 255, 255, 255), 4, 1); },
         "1,1 f0 0:a; 1,2 f0 0:b"},
        {"set level notes", [](TVM2Document& d, TCellClipboard&) { SetLevelNotes(d, Rect(255, 255, 255, 255), 1, "n"); },
         "1,1 f0 0:a; 1,2 f0 0:b"},
        {"place key", [](TVM2Document& d, TCellClipboard&) { PlaceKey(d, Rect(254, 254, 255, 255), 1, 1, *Key("f3"), false); },
         "1,1 f0 0:a; 1,2 f0 0:b"},
        {"move onto it with nothing at the level",
         [](TVM2Document& d, TCellClipboard&) { MoveArea(d, Rect(1, 1, 1, 2), 2, 254, 253); },
         "1,1 f0 0:a; 1,2 f0 0:b"},
        {"move a key onto it",
         [](TVM2Document& d, TCellClipboard&) { MoveArea(d, Rect(1, 1, 1, 2), 0, 254, 253); },
         "1,1 f0 0:a; 1,2 f0 0:b"},
        {"insert columns after a yes",
         [](TVM2Document& d, TCellClipboard&) {
             // Inserting two columns would move this key from column 253 to 255, onto the marker
             // cell, so the insert asks; the scripted Yes lets it drop the key.
             SetCodes(d, Rect(253, 255, 253, 255), 0, 0, "e");
             InsertColumns(d, Rect(1, 1, 2, 1), 0);
         },
         "3,1 f0 0:a; 3,2 f0 0:b"},
    };
    for (const Case& c : cases) {
        TVM2Document d;
        TCellClipboard clipboard;
        ScriptedPrompter yes;
        yes.Answers = {PromptAnswer::Yes};
        d.SetPrompter(&yes);
        Load(d, "1,1 f0 0:a; 1,2 f0 0:b");
        c.apply(d, clipboard);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(d.GetKey(255, 255), nullptr);
        EXPECT_EQ(Dump(d), c.after);
        Undo(d);
        EXPECT_EQ(d.GetKey(255, 255), nullptr);
    }
}
