/*
 * Tests the edits that write chosen fields into every cell of a rectangle. CopyToLevels copies one
 * level of macro keys to other levels. ChangeData writes the fields of a source key selected by a
 * mask. SetCodes, SetRepeat and SetLevelNotes each write a single field. ChangeData records its
 * own undo step, while CopyToLevels and the single-field setters leave undo to the caller. In the
 * cases shown, a key left with every level empty is removed.
 */
#include "core/model/changedata.h"
#include "core/model/copytolevels.h"
#include "core/model/undo.h"
#include "editfixture.h"

#include <gmock/gmock.h>

using namespace vm;
using testing::ElementsAre;

using CopyToLevelsTest = EditTest;

TEST_F(CopyToLevelsTest, CopiesTheSourceLevelOfMacroKeysOnly)
{
    struct Case {
        int source;
        std::array<bool, 4> targets;
        bool clearSource;
        const char* after;
    };
    const char* layout = "1,1 f0 0:a 1:b; 2,1 f0 1:c; 3,1 f6 1:x; 9,9 f0 1:out";
    // The targets array is indexed by level. In the first case, level 1 goes to levels 0 and 2, so
    // (1, 1) ends with b at levels 0-2. The level switch at (3, 1) and the key at (9, 9), outside
    // the rectangle, are untouched.
    const Case cases[] = {
        {1, {true, false, true, false}, false, "1,1 f0 0:b 1:b 2:b; 2,1 f0 0:c 1:c 2:c; 3,1 f6 1:x; 9,9 f0 1:out"},
        {1, {false, false, false, true}, true, "1,1 f0 0:a 3:b; 2,1 f0 3:c; 3,1 f6 1:x; 9,9 f0 1:out"},
        // A target equal to the source with clearing: the source level ends empty.
        {1, {false, true, false, false}, true, "1,1 f0 0:a; 3,1 f6 1:x; 9,9 f0 1:out"},
        // An empty source level empties the targets.
        {0, {false, true, false, false}, false, "1,1 f0 0:a 1:a; 3,1 f6 1:x; 9,9 f0 1:out"},
    };
    for (const Case& c : cases) {
        TVM2Document d;
        RecordingView v;
        d.SetGrid(&v);
        Load(d, layout);
        CopyToLevels(d, Rect(1, 1, 3, 1), c.source, c.targets, c.clearSource);
        EXPECT_EQ(Dump(d), c.after);
        EXPECT_TRUE(d.Modified());
        EXPECT_THAT(v.Events, ElementsAre("repaint"));
        // The caller records the undo.
        EXPECT_FALSE(d.UndoAvailable());
    }
}

using ChangeDataTest = EditTest;

TEST_F(ChangeDataTest, WritesTheMaskedFieldsIntoEveryCell)
{
    TMacroButton source = *Key("f0 0:p/q 2:s");
    source.Levels[1].Repeat = 1;
    source.Levels[2].Click = 3;
    source.Levels[3].Note = "уровень";
    struct Case {
        const char* layout;
        ChangeMask mask;
        const char* after;
    };
    // The source holds p/q at level 0, repeat 1 at level 1, s with click 3 at level 2, and a note
    // at level 3; the mask picks which of these reach all four cells. In the last case, the
    // source's level 1 press codes are empty, so (1, 1) loses its only level and the keyless cells
    // get no key.
    const Case cases[] = {
        // Cells without a record get a macro key; cells left out by the mask keep their fields.
        {"1,1 f0 0:a/b 1:c", PressFlag(0), "1,1 f0 0:p/b 1:c; 1,2 f0 0:p; 2,1 f0 0:p; 2,2 f0 0:p"},
        {"1,1 f0 0:a/b", ReleaseFlag(0) | RepeatFlag(1) | ClickFlag(2) | NoteFlag(3),
         "1,1 f0 0:a/q 1: r1 2: c3 3: n=уровень; 1,2 f0 0:/q 1: r1 2: c3 3: n=уровень; "
         "2,1 f0 0:/q 1: r1 2: c3 3: n=уровень; 2,2 f0 0:/q 1: r1 2: c3 3: n=уровень"},
        // A level switch keeps its function unless the function flag says otherwise.
        {"1,1 f5", PressFlag(2), "1,1 f5 2:s; 1,2 f0 2:s; 2,1 f0 2:s; 2,2 f0 2:s"},
        {"1,1 f5", PressFlag(2) | kFunctionFlag, "1,1 f0 2:s; 1,2 f0 2:s; 2,1 f0 2:s; 2,2 f0 2:s"},
        // Emptied keys are released.
        {"1,1 f0 1:c", PressFlag(1), ""},
    };
    for (const Case& c : cases) {
        TVM2Document d;
        Load(d, c.layout);
        SCOPED_TRACE(c.layout);
        EXPECT_TRUE(ChangeData(d, Rect(1, 1, 2, 2), source, c.mask));
        EXPECT_EQ(Dump(d), c.after);
        EXPECT_EQ(d.UndoName(), "изменение данных");
        EXPECT_TRUE(d.Modified());
        Undo(d);
        EXPECT_EQ(Dump(d), c.layout);
    }
}

TEST_F(ChangeDataTest, TheFunctionFlagSetsALevelSwitch)
{
    Load(doc, "1,1 f0 0:a");
    // Only the function is written: (1, 1) keeps its level 0 codes, and the keyless (2, 1) gets a
    // bare key with function 8.
    ASSERT_TRUE(ChangeData(doc, Rect(1, 1, 2, 1), *Key("f8"), kFunctionFlag));
    EXPECT_EQ(Dump(doc), "1,1 f8 0:a; 2,1 f8");
    EXPECT_THAT(view.Events, ElementsAre("repaint"));
}

TEST_F(ChangeDataTest, CodesLongerThanAFileCanStoreAreRefused)
{
    Load(doc, "1,1 f0 0:a");
    const KeyPtr source = Key("f0");
    // At 256 bytes the codes are one byte over the limit, and both ChangeData and SetCodes refuse
    // them without touching the document.
    source->Levels[0].Codes[0] = std::string(256, 'x');
    EXPECT_FALSE(ChangeData(doc, Rect(1, 1, 1, 1), *source, PressFlag(0)));
    EXPECT_FALSE(SetCodes(doc, Rect(1, 1, 1, 1), 0, 0, source->Levels[0].Codes[0]));
    EXPECT_EQ(Dump(doc), "1,1 f0 0:a");
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.UndoAvailable());
    EXPECT_TRUE(view.Events.empty());
    // 255 bytes fit.
    source->Levels[0].Codes[0].resize(255);
    EXPECT_TRUE(ChangeData(doc, Rect(1, 1, 1, 1), *source, PressFlag(0)));
    EXPECT_EQ(doc.GetKey(1, 1)->Levels[0].Codes[0].size(), 255u);
}

using SpecialPasteSettersTest = EditTest;

TEST_F(SpecialPasteSettersTest, StoreOneFieldAndMakeMacroKeys)
{
    struct Case {
        const char* what;
        void (*apply)(TVM2Document&);
        const char* after;
    };
    const char* layout = "1,1 f0 0:a 1:b; 2,1 f5 0:x";
    // SetCodes takes a level (4 meaning all levels) and which codes to write: 0 for press, 1 for
    // release. Writing codes turns the level switch at (2, 1) into a macro key that keeps its
    // level 0 codes; even a repeat of 0 does the same. The note of 49 n plus xyz (52 characters)
    // is cut to its first 50.
    const Case cases[] = {
        {"press codes at level 1", [](TVM2Document& d) { SetCodes(d, Rect(1, 1, 3, 1), 1, 0, "k"); },
         "1,1 f0 0:a 1:k; 2,1 f0 0:x 1:k; 3,1 f0 1:k"},
        {"release codes at all levels", [](TVM2Document& d) { SetCodes(d, Rect(3, 1, 3, 1), 4, 1, "u"); },
         "1,1 f0 0:a 1:b; 2,1 f5 0:x; 3,1 f0 0:/u 1:/u 2:/u 3:/u"},
        // The level switch left with empty levels goes rather than stay as an empty record.
        {"empty press codes", [](TVM2Document& d) { SetCodes(d, Rect(1, 1, 3, 1), 0, 0, ""); },
         "1,1 f0 1:b"},
        {"repeat", [](TVM2Document& d) { SetRepeat(d, Rect(2, 1, 2, 1), 2, 1); }, "1,1 f0 0:a 1:b; 2,1 f0 0:x 2: r1"},
        {"no repeat", [](TVM2Document& d) { SetRepeat(d, Rect(1, 1, 3, 1), 3, 0); }, "1,1 f0 0:a 1:b; 2,1 f0 0:x"},
        {"level note cut to 50",
         [](TVM2Document& d) { SetLevelNotes(d, Rect(1, 1, 1, 1), 0, std::string(49, 'n') + "xyz"); },
         "1,1 f0 0:a n=nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnx 1:b; 2,1 f5 0:x"},
    };
    for (const Case& c : cases) {
        TVM2Document d;
        RecordingView v;
        d.SetGrid(&v);
        Load(d, layout);
        SaveUndo(d, "старое");
        c.apply(d);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Dump(d), c.after);
        EXPECT_TRUE(d.Modified());
        // The undo name stays the earlier one, since these setters record no undo step.
        EXPECT_EQ(d.UndoName(), "старое");
        EXPECT_THAT(v.Events, ElementsAre("repaint"));
    }
}
