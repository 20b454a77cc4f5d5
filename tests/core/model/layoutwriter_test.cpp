/*
 * Checks the bytes and side effects of TVM2Document::SaveToFile. Each test builds a document
 * through its public setters and saves it into a TempFolder. It then compares the bytes read back,
 * the document's state afterwards or the progress events. The small layouts are matched byte for
 * byte, and a password-protected save is checked against the same layout saved plain. Failed saves
 * must leave the document and any old file as they were. A large layout is loaded back with
 * LoadFromFile and compared through Dump.
 */
#include "core/model/tvm2document.h"
#include "layoutfixtures.h"
#include "tempfolder.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>

using namespace vm;

namespace {

// Expected body of a freshly built document; most cases append their records to it, so a change in
// the default properties shows up in each of them.
const std::string kEmptyBody = "21 03 22 00 23 01 28 01";

// Only slot 0 of the chosen level gets the code string; every other level stays as NewKey left it.
KeyPtr Macro(int level, const std::string& press)
{
    KeyPtr key = NewKey();
    key->Func = kFuncMacro;
    key->Levels[level].Codes[0] = press;
    return key;
}

// The document takes ownership of a new TCellNote; an empty mark is the default, which the "equal
// notes without marks" case relies on.
void PutNote(TVM2Document& doc, int c, int r, const std::string& note, const std::string& mark = "")
{
    doc.PutNote(c, r, std::make_unique<TCellNote>(TCellNote{note, mark}));
}

// Always saves under the same name, so a second call with the same folder overwrites the first
// file, as the password test does. EXPECT rather than ASSERT lets the caller still compare
// whatever bytes were read.
std::vector<std::uint8_t> Saved(TVM2Document& doc, const TempFolder& folder)
{
    const std::string path = folder.File("layout.vmd");
    const FileResult result = doc.SaveToFile(path);
    EXPECT_TRUE(result.IsOk()) << result.Detail;
    return TempFolder::Read(path);
}

} // namespace

// Each case gets a fresh folder and document, and the expected file is "FF 52 " followed by the
// case's body.
TEST(LayoutWriter, ExactBytes)
{
    struct Case {
        const char* name;
        std::function<void(TVM2Document&)> build;
        std::string body;   // after FF 52
    };
    const Case cases[] = {
        {"empty layout", [](TVM2Document&) {}, kEmptyBody},
        {"properties",
         [](TVM2Document& d) {
             d.SetCardTracks(5);
             d.SetMaxLevel(1);
             d.SetLanguage(2);
             d.SetLockCorrection(true);
             d.SetCodeInterval(15);
             d.SetBuffered(false);
         },
         "21 15 22 82 23 0F 28 00"},
        {"one macro key", [](TVM2Document& d) { d.PutKey(1, 1, Macro(0, "\x1C\xF0\x1C")); },
         kEmptyBody + " 40 01 01 27 00 24 00 90 03 1C F0 1C 01"},
        {"same key twice",
         [](TVM2Document& d) {
             // Two equal keys: the expected body is the one-key body plus three more bytes, so the
             // key content itself is written only once.
             d.PutKey(2, 5, Macro(0, "\x1C\xF0\x1C"));
             d.PutKey(1, 1, Macro(0, "\x1C\xF0\x1C"));
         },
         kEmptyBody + " 40 01 01 27 00 24 00 90 03 1C F0 1C 01 41 02 05"},
        {"level switch without content",
         [](TVM2Document& d) {
             KeyPtr k = NewKey();
             // A key with function 3 and no level content still yields a record, unlike the
             // untouched NewKey in the "blank" case below.
             k->Func = 3;
             d.PutKey(3, 4, std::move(k));
         },
         kEmptyBody + " 40 03 04 27 03 01"},
        {"every field of a level, level 2 only",
         [](TVM2Document& d) {
             KeyPtr k = NewKey();
             k->Func = kFuncMacro;
             // Levels 0 and 1 stay blank, and level 3 carries nothing but its Click value.
             k->Levels[2] = TMacros{{"\x1C", "\xF0\x1C"}, 1, 3, "n"};
             k->Levels[3].Click = 2;
             d.PutKey(1, 2, std::move(k));
         },
         kEmptyBody + " 40 01 02 27 00 24 02 90 01 1C 91 02 F0 1C 25 01 26 03 92 01 6E 24 03 26 02 01"},
        {"equal keys in order of first appearance",
         [](TVM2Document& d) {
             // Inserted in an order unrelated to the output, so the expectation shows the writer's
             // own ordering rather than insertion order.
             d.PutKey(3, 3, Macro(0, "\x22"));
             d.PutKey(2, 1, Macro(0, "\x11"));
             d.PutKey(1, 2, Macro(0, "\x22"));
             d.PutKey(1, 1, Macro(0, "\x11"));
         },
         kEmptyBody + " 40 01 01 27 00 24 00 90 01 11 01 41 02 01 40 01 02 27 00 24 00 90 01 22 01 41 03 03"},
        {"card record first, keys in column 255 under their row",
         [](TVM2Document& d) {
             TMacroButton card;
             card.Levels[1].Codes[1] = "\x5A";
             // The card is set before and apart from the keys, and a key is placed in column 255
             // as well.
             d.SetCard(card);
             d.PutKey(255, 3, Macro(0, "\x16"));
             d.PutKey(1, 1, Macro(0, "\x16"));
         },
         kEmptyBody + " 40 FF FF 27 0B 24 01 91 01 5A 01 40 01 01 27 00 24 00 90 01 16 01 41 FF 03"},
        {"blank card and blank keys are not written",
         [](TVM2Document& d) {
             // A default TMacroButton card and an unchanged NewKey add nothing, so the body is the
             // empty one.
             d.SetCard(TMacroButton{});
             d.PutKey(4, 4, NewKey());
         },
         kEmptyBody},
        {"equal notes without marks",
         [](TVM2Document& d) {
             PutNote(d, 1, 1, "A");
             PutNote(d, 1, 2, "A");
         },
         kEmptyBody + " 42 01 01 93 01 41 02 43 01 02"},
        {"equal notes with different marks",
         [](TVM2Document& d) {
             PutNote(d, 1, 1, "A", "M");
             PutNote(d, 1, 2, "A", "N");
         },
         kEmptyBody + " 42 01 01 93 01 41 94 01 4D 02 42 01 02 93 01 41 94 01 4E 02"},
        {"a marked note is not copied, nor copied into",
         [](TVM2Document& d) {
             // The marked note at (1,3) sits between equal unmarked notes; per the case name it is
             // neither reused for them nor made to reuse theirs.
             PutNote(d, 2, 1, "A");
             PutNote(d, 1, 3, "A", "M");
             PutNote(d, 1, 2, "B");
             PutNote(d, 1, 1, "A");
         },
         kEmptyBody + " 42 01 01 93 01 41 02 43 02 01 42 01 02 93 01 42 02 42 01 03 93 01 41 94 01 4D 02"},
        {"mark only",
         [](TVM2Document& d) { PutNote(d, 9, 9, "", "M"); },
         kEmptyBody + " 42 09 09 94 01 4D 02"},
        {"a group once, with its master",
         [](TVM2Document& d) {
             // The group spans (3,1)-(4,2) and its master is one of its own cells; the name says
             // the group is written once, not once per cell.
             d.CreateGroup(3, 1, 4, 2);
             d.SetMaster(4, 2);
         },
         kEmptyBody + " 96 06 04 02 03 01 04 02"},
        {"two groups in scan order",
         [](TVM2Document& d) {
             // Created in the reverse of scan order; the single-cell group at (5,5) is created
             // first.
             d.CreateGroup(5, 5, 5, 5);
             d.CreateGroup(1, 7, 2, 7);
         },
         kEmptyBody + " 96 06 01 07 01 07 02 07 96 06 05 05 05 05 05 05"},
        {"dissolved group cells are not written",
         [](TVM2Document& d) {
             d.CreateGroup(1, 1, 2, 2);
             // Ungrouping just one cell of the 2x2 group leaves nothing to write: the expected
             // body is the empty one.
             d.UngroupArea(1, 1, 1, 1);
         },
         kEmptyBody},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        TVM2Document doc;
        c.build(doc);
        // c.name labels a failing case, since all cases share one test.
        EXPECT_EQ(ToHex(Saved(doc, folder)), "FF 52 " + c.body) << c.name;
    }
}

TEST(LayoutWriter, PasswordBlockAndScrambledBody)
{
    TempFolder folder;
    TVM2Document plainDoc;
    plainDoc.PutKey(1, 1, Macro(0, "\x1C\xF0\x1C"));
    // The same layout saved without a password is the reference for checking the scrambled body
    // byte by byte.
    const std::vector<std::uint8_t> plain = Saved(plainDoc, folder);

    TVM2Document doc;
    doc.PutKey(1, 1, Macro(0, "\x1C\xF0\x1C"));
    const std::string password = "Pw\xC9";
    doc.SetPassword(password);
    const std::vector<std::uint8_t> bytes = Saved(doc, folder);

    // With a 3-character password the file grows by 2 + 3 = 5 bytes over the plain one.
    ASSERT_EQ(bytes.size(), plain.size() + 2 + password.size());
    // Only a range is checked for the first byte, so the test does not depend on its exact value.
    EXPECT_GE(bytes[0], 15);
    EXPECT_LE(bytes[0], 254);
    EXPECT_EQ(bytes[1], 0x52);
    EXPECT_EQ(bytes[2], 0x95);
    EXPECT_EQ(bytes[3], password.size());
    // The stored characters are not the password itself.
    EXPECT_NE(std::string(bytes.begin() + 4, bytes.begin() + 7), password);
    // Worked example: plain byte i = 2 is stored at 2 + 2 + 3 = 7 and XORed with password[0]; i =
    // 5 wraps round to password[0] again, since (5 - 2) % 3 = 0.
    for (std::size_t i = 2; i < plain.size(); ++i) {
        const auto key = static_cast<std::uint8_t>(password[(i - 2) % password.size()]);
        EXPECT_EQ(bytes[i + 2 + password.size()], plain[i] ^ key) << "body byte " << i - 2;
    }
}

TEST(LayoutWriter, ProgressAndStatusOfTheThreeStages)
{
    TempFolder folder;
    TVM2Document doc;
    doc.PutKey(1, 1, Macro(0, "\x1C"));
    RecordingProgress progress;
    ASSERT_TRUE(doc.SaveToFile(folder.File("a.vmd"), &progress).IsOk());
    // Three status texts, one per stage, with progress reported during the first two. The bar is
    // shown after the first progress and hidden before the status is cleared to an empty text.
    EXPECT_THAT(progress.Events,
                testing::ElementsAre("status Сохранение функций кнопок", "progress", "show",
                                     "status Сохр. примечаний и закладок", "progress", "status Сохр. групп клавиш",
                                     "hide", "status "));
}

TEST(LayoutWriter, SaveSetsTheFileStateAndReplacesTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.File("layout.vmd");
    // A 50000-byte old file with its own permissions; afterwards it must hold only the new bytes,
    // keep those permissions and leave no other entry in the folder.
    TempFolder::Write(path, std::vector<std::uint8_t>(50000, 0xAA));
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                                           | std::filesystem::perms::group_read);
    TVM2Document doc;
    // Any property change marks the document modified; saving must clear that but keep the undo
    // state.
    doc.SetLanguage(1);
    ASSERT_TRUE(doc.Modified());
    doc.SetUndoAvailable(true);
    doc.SetUndoName("удаление");
    ASSERT_TRUE(doc.SaveToFile(path).IsOk());
    EXPECT_FALSE(doc.Modified());
    EXPECT_TRUE(doc.HasFile());
    EXPECT_EQ(doc.FileName(), path);
    EXPECT_TRUE(doc.UndoAvailable());
    EXPECT_EQ(doc.UndoName(), "удаление");
    EXPECT_EQ(ToHex(TempFolder::Read(path)), "FF 52 21 03 22 01 23 01 28 01");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                  | std::filesystem::perms::group_read);
    // Counts every directory entry, so a leftover temporary file would fail this.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no file left behind";
}

TEST(LayoutWriter, WriteErrorLeavesDocumentAndOldFileAsTheyWere)
{
    struct Case {
        const char* name;
        std::function<std::string(const TempFolder&)> target;
        std::function<void(TVM2Document&)> spoil;
    };
    // Two cases give a path that cannot be written. The other two overflow a one-byte length field
    // with 256 and 300 characters, so writing fails only once the content is reached.
    const Case cases[] = {
        {"target is a folder",
         [](const TempFolder& f) {
             std::filesystem::create_directory(f.File("dir.vmd"));
             return f.File("dir.vmd");
         },
         nullptr},
        {"missing folder", [](const TempFolder& f) { return f.File("none/x.vmd"); }, nullptr},
        {"code string too long for its length byte", [](const TempFolder& f) { return f.File("old.vmd"); },
         [](TVM2Document& d) { d.PutKey(1, 1, Macro(0, std::string(256, '\x1C'))); }},
        {"note too long for its length byte", [](const TempFolder& f) { return f.File("old.vmd"); },
         [](TVM2Document& d) {
             KeyPtr k = Macro(0, "\x1C");
             k->Levels[0].Note = std::string(300, 'n');
             d.PutKey(1, 1, std::move(k));
         }},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // old.vmd is written before the target is chosen. The two length cases try to replace it,
        // while in the folder cases it only stands by to show nothing else was touched.
        const std::vector<std::uint8_t> old = Hex("FF 52 21 03");
        TempFolder::Write(folder.File("old.vmd"), old);
        const std::string target = c.target(folder);
        TVM2Document doc;
        doc.SetLanguage(2);
        if (c.spoil)
            c.spoil(doc);
        RecordingProgress progress;
        const FileResult result = doc.SaveToFile(target, &progress);
        EXPECT_EQ(result.Outcome, FileOutcome::WriteError) << c.name;
        EXPECT_FALSE(result.Detail.empty()) << c.name;
        EXPECT_TRUE(doc.Modified()) << c.name;
        EXPECT_FALSE(doc.HasFile()) << c.name;
        EXPECT_EQ(doc.FileName(), "") << c.name;
        EXPECT_EQ(TempFolder::Read(folder.File("old.vmd")), old) << c.name;
        // The status text is cleared even when the save fails.
        EXPECT_EQ(progress.Events.back(), "status ") << c.name;
        std::size_t files = 0;
        // Only regular files are counted, so the dir.vmd folder of the first case does not count
        // as a leftover.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            files += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(files, 1u) << c.name << ": no partial file left";
    }
}

TEST(LayoutWriter, LargeLayoutWithRepeatedKeysRoundTrips)
{
    // 60 000 distinct keys and one key repeated in every other cell of a column.
    TempFolder folder;
    TVM2Document doc;
    // 240 x 250 = 60000 cells whose contents differ by column, row and their XOR, spread over
    // levels 0 to 3 by r % 4.
    for (int c = 1; c <= 240; ++c)
        for (int r = 1; r <= 250; ++r)
            doc.PutKey(c, r, Macro(r % 4, std::string{char(c), char(r), char(c ^ r)}));
    // Odd rows 1 to 255 give 128 equal keys in column 254, outside the first block of columns, so
    // the counts simply add up.
    for (int r = 1; r <= 255; r += 2)
        doc.PutKey(254, r, Macro(0, "\x1C"));
    const std::vector<std::uint8_t> bytes = Saved(doc, folder);
    TVM2Document back;
    ASSERT_TRUE(back.LoadFromFile(folder.File("layout.vmd")).IsOk());
    EXPECT_EQ(Dump(back), Dump(doc));
    EXPECT_EQ(back.Cells().Count(), 60000u + 128u);
}
