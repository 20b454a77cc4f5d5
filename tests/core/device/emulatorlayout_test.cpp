// The emulator's keyboard: device keys at their cells, groups as one key, labels per level, PC keys.
#include "core/device/emulatorlayout.h"
#include "core/model/tvm2document.h"
#include "core/text/cp1251.h"

#include "fakekbdesc.h"
#include "testkeys.h"

#include <gtest/gtest.h>

namespace {

using namespace vm;
using vm::test::FakeKbDesc;

TEST(EmulatorLayout, KeysSitAtTheirCellsAndAGroupIsOneKeyPressedAtItsMaster)
{
    // A 3 x 2 matrix whose first two columns are wired crosswise, laid over cell (2, 3).
    FakeKbDesc models(2, 1, 4096, 0);
    // GetRealKey for cell offset (0,0) now answers contact (1,0) and for (1,0) answers (0,0); the
    // other four cells keep their own contacts.
    models.map[{0, 0}] = {1, 0};
    models.map[{1, 0}] = {0, 0};
    TVM2Document doc;
    // Cell (2,3) is offset (0,0) of the area, so the key there must report contact (1,0) through
    // the swapped map.
    doc.PutKey(2, 3, test::MacroKey({{"\x1C", ""}, {"\x32", ""}}));  // A on level 0, B on level 1
    // The group covers offsets (1,1) and (2,1); its master (3,4) keeps contact (1,1) and the
    // member's contact (2,1) is dropped.
    doc.CreateGroup(3, 4, 4, 4);                    // the lower right two cells are one key
    doc.PutKey(3, 4, test::MacroKey({{"\x21", ""}}));

    // The selection reaches far past the 3 x 2 model, so the area is clipped to columns 2 to 4 and
    // rows 3 to 4.
    const EmulatorLayout layout = BuildEmulatorLayout(doc, models, "1", GridRect{2, 3, 255, 255});
    EXPECT_EQ(layout.Area, (GridRect{2, 3, 4, 4}));
    ASSERT_EQ(layout.Keys.size(), 5u) << "six contacts, two of them under one key";

    const EmulatorKey* a = layout.KeyAt(2, 3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::pair(a->X, a->Y), std::pair(1, 0)) << "the crossed wiring";
    EXPECT_EQ(a->Labels[0], "a");
    EXPECT_EQ(a->Labels[1], "b");
    // The macro has codes on two levels only, so the third label stays empty.
    EXPECT_EQ(a->Labels[2], "");

    const EmulatorKey* wide = layout.KeyAt(4, 4);
    ASSERT_NE(wide, nullptr);
    // Both cells of the group return the same key object.
    EXPECT_EQ(wide, layout.KeyAt(3, 4));
    EXPECT_EQ(wide->Cells, (GridRect{3, 4, 4, 4}));
    EXPECT_EQ(std::pair(wide->X, wide->Y), std::pair(1, 1)) << "the master's contact";
    EXPECT_EQ(wide->Labels[0], "c");
    EXPECT_EQ(layout.KeyOfDevice(2, 1), nullptr) << "the member's contact is no key of its own";
    EXPECT_EQ(layout.KeyOfDevice(1, 1), wide);
}

// A note on the cell replaces the letters of the codes as the label of every level.
TEST(EmulatorLayout, AKeyNoteIsTheLabelOnEveryLevel)
{
    FakeKbDesc models(1, 0, 4096, 0);
    TVM2Document doc;
    doc.PutKey(1, 1, test::MacroKey({{"\x1C", ""}, {"\x32", ""}}));
    auto note = std::make_unique<TCellNote>();
    // The document keeps the note in CP1251, yet the labels compare equal to the UTF-8 text, so
    // the layout converts it back.
    note->Note = *utf8ToCp1251("Итого");
    doc.PutNote(1, 1, std::move(note));
    const EmulatorLayout layout = BuildEmulatorLayout(doc, models, "1", GridRect{});
    ASSERT_NE(layout.KeyAt(1, 1), nullptr);
    for (int level = 0; level < kLevelCount; ++level)
        EXPECT_EQ(layout.KeyAt(1, 1)->Labels[static_cast<std::size_t>(level)], "Итого");
}

// A 4 x 2 model under a 2 x 2 selection: only the four cells inside become keys, even with an
// empty document.
TEST(EmulatorLayout, ContactsBeyondTheSelectionAreNoKeys)
{
    FakeKbDesc models(3, 1, 4096, 0);
    TVM2Document doc;
    const EmulatorLayout layout = BuildEmulatorLayout(doc, models, "1", GridRect{1, 1, 2, 2});
    EXPECT_EQ(layout.Area, (GridRect{1, 1, 2, 2}));
    EXPECT_EQ(layout.Keys.size(), 4u);
    // Contact (2,0) lies in the third column, outside the two selected columns.
    EXPECT_EQ(layout.KeyOfDevice(2, 0), nullptr);
}

// Without modifiers the four character rows land on rows 0 to 3; Shift moves a key four rows down
// and Ctrl twelve columns right, so '/' at (9,3) with both lands on (21,7).
TEST(EmulatorLayout, PcKeysLieOverTheDrawnRows)
{
    struct Case {
        std::uint8_t set1;
        bool shift;
        bool ctrl;
        std::optional<CellOffset> cell;
    };
    const Case cases[] = {
        {0x02, false, false, CellOffset{0, 0}},   // 1
        {0x0D, false, false, CellOffset{11, 0}},  // =
        {0x10, false, false, CellOffset{0, 1}},   // Q
        {0x1B, false, false, CellOffset{11, 1}},  // ]
        {0x1E, false, false, CellOffset{0, 2}},   // A
        {0x28, false, false, CellOffset{10, 2}},  // '
        {0x2C, false, false, CellOffset{0, 3}},   // Z
        {0x35, false, false, CellOffset{9, 3}},   // /
        {0x1E, true, false, CellOffset{0, 6}},
        {0x1E, false, true, CellOffset{12, 2}},
        {0x35, true, true, CellOffset{21, 7}},
        {0x01, false, false, std::nullopt},       // Esc
        {0x0E, false, false, std::nullopt},       // Backspace
        {0x1C, false, false, std::nullopt},       // Enter
        {0x39, false, false, std::nullopt},       // Space
        {0x2A, false, false, std::nullopt},       // Shift itself
    };
    // The message prints the scan code in hex and both flags so a failing case can be found.
    for (const Case& c : cases)
        EXPECT_EQ(PcKeyCell(c.set1, c.shift, c.ctrl), c.cell) << std::hex << int(c.set1) << " " << c.shift << c.ctrl;
}

} // namespace
