/*
 * Tests TVM2Document's file reading and writing. A rich document must round-trip byte for byte.
 * Password-protected files ask once and refuse wrong or missing answers. Broken byte streams give
 * FormatError, and each tagged record builds the expected content. Over-long notes are cut, the
 * leading bytes choose between the current format and a conversion prompt, and loading reports
 * progress. Files are written from hex text by LoadBytes, which loads them from a temporary folder
 * and keeps both the result and a Dump of the document.
 */
#include "core/model/tvm2document.h"
#include "layoutfixtures.h"
#include "tempfolder.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

using namespace vm;
using testing::ElementsAre;

namespace {

const std::string kHeader = "FF 52 ";
// The WhatTheTagsBuild cases show this record loads as key 1,1 with function 0 and the code 1C on
// level 0.
const std::string kKey11 = "40 01 01 27 00 24 00 90 01 1C 01 ";

struct Loaded {
    FileResult Result;
    std::string Dump;
};

// The folder goes away on return, so the file lives only during the load. The dump is taken
// straight after, so it shows the document's state even when the load failed.
Loaded LoadBytes(const std::string& hex, TVM2Document& doc)
{
    TempFolder folder;
    const std::string path = folder.File("in.vmd");
    TempFolder::Write(path, Hex(hex));
    Loaded loaded{doc.LoadFromFile(path), ""};
    loaded.Dump = Dump(doc);
    return loaded;
}

Loaded LoadBytes(const std::string& hex)
{
    TVM2Document doc;
    return LoadBytes(hex, doc);
}

// A document with something in every field the file can hold.
void FillRichLayout(TVM2Document& doc)
{
    doc.SetCardTracks(0x0B);
    doc.SetMaxLevel(2);
    doc.SetLanguage(1);
    doc.SetLockCorrection(true);
    doc.SetCodeInterval(0);
    doc.SetBuffered(false);
    TMacroButton card;
    card.Levels[0] = TMacros{{"\x3B", "\x5A"}, 0, 3, "трек"};
    card.Levels[3] = TMacros{{"", "\x5A"}, 0, 3, ""};
    doc.SetCard(card);
    for (int c = 1; c <= 22; ++c)
        for (int r = 1; r <= 8; ++r) {
            KeyPtr key = NewKey();
            // Cells whose column times row is a multiple of 9 get function c % 11, for example 3
            // at 3,3 and 0 at 9,1; the other cells are macro keys.
            key->Func = (c * r) % 9 == 0 ? static_cast<std::uint8_t>(c % 11) : kFuncMacro;
            for (int l = 0; l < kLevelCount; ++l) {
                // Roughly a third of the levels stay empty, for example level 1 of 1,1, since
                // 1+1+1 is divisible by 3.
                if ((c + r + l) % 3 == 0)
                    continue;
                key->Levels[l] = TMacros{{std::string{char(0x10 + l), '\xF0', char(0x10 + l)}, "\xFF\x55\x12"},
                                         std::uint8_t((c + l) % 2), std::uint8_t(r % 7),
                                         (c % 4 == 0) ? "" : "Клавиша " + std::to_string(l)};
            }
            doc.PutKey(c, r, std::move(key));
        }
    KeyPtr edge = NewKey();
    edge->Func = kFuncMacro;
    // A 255-byte code and a 50-character note at 255,254 sit at the lengths that the reader tests
    // accept without cutting.
    edge->Levels[1].Codes[0] = std::string(255, '\x1C');
    edge->Levels[1].Note = std::string(50, 'x');
    doc.PutKey(255, 254, std::move(edge));
    for (int r = 1; r <= 8; ++r)
        doc.PutNote(3, r, std::make_unique<TCellNote>(TCellNote{r % 2 ? "Итог" : "", r == 2 ? "Закладка" : ""}));
    // A 150-character note and a 50-character mark, the longest that NotesAreCutToTheirLimits
    // leaves uncut.
    doc.PutNote(255, 255, std::make_unique<TCellNote>(TCellNote{std::string(150, 'n'), std::string(50, 'm')}));
    doc.CreateGroup(5, 2, 7, 3);
    // The master is moved away from the group's first cell, and a one-cell group and a corner
    // group at 254..255 follow.
    doc.SetMaster(6, 3);
    doc.CreateGroup(1, 1, 1, 1);
    doc.CreateGroup(254, 254, 255, 255);
}

} // namespace

TEST(LayoutReader, RichLayoutRoundTripsByteForByte)
{
    TempFolder folder;
    TVM2Document doc;
    FillRichLayout(doc);
    const std::string path = folder.File("rich.vmd");
    ASSERT_TRUE(doc.SaveToFile(path).IsOk());

    TVM2Document back;
    // Starting out modified shows that loading clears the flag.
    back.SetModified(true);
    const FileResult result = back.LoadFromFile(path);
    ASSERT_TRUE(result.IsOk()) << result.Detail;
    EXPECT_EQ(Dump(back), Dump(doc));
    EXPECT_FALSE(back.Modified());
    EXPECT_TRUE(back.HasFile());
    EXPECT_EQ(back.FileName(), path);

    const std::string again = folder.File("again.vmd");
    ASSERT_TRUE(back.SaveToFile(again).IsOk());
    // A second save of the loaded document matches the first file byte for byte, so what the
    // writer produces depends only on the content.
    EXPECT_EQ(TempFolder::Read(again), TempFolder::Read(path));
}

TEST(LayoutReader, PasswordRoundTripAndAnswers)
{
    TempFolder folder;
    TVM2Document doc;
    FillRichLayout(doc);
    const Cp1251String password = "Секрет\x01\xFF";
    const auto cp = utf8ToCp1251("Секрет");
    // The password mixes Cyrillic text converted to CP1251 with bytes 01 and FF, so control and
    // high bytes must survive the file.
    ASSERT_TRUE(doc.SetPassword(*cp + "\x01\xFF"));
    const std::string path = folder.File("protected.vmd");
    ASSERT_TRUE(doc.SaveToFile(path).IsOk());

    struct Case {
        const char* name;
        std::vector<Cp1251String> answers;
        bool withAsker;
        FileOutcome outcome;
    };
    // The comparison is exact: another letter case or a prefix gives WrongPassword, an empty
    // answer gives PasswordNotGiven, and so does having no asker at all.
    const Case cases[] = {
        {"right password", {*cp + "\x01\xFF"}, true, FileOutcome::Ok},
        {"other case", {*utf8ToCp1251("секрет") + "\x01\xFF"}, true, FileOutcome::WrongPassword},
        {"prefix", {*cp}, true, FileOutcome::WrongPassword},
        {"cancel", {""}, true, FileOutcome::PasswordNotGiven},
        {"nobody to ask", {}, false, FileOutcome::PasswordNotGiven},
    };
    for (const Case& c : cases) {
        TVM2Document back;
        ScriptedPasswords asker(c.answers);
        if (c.withAsker)
            back.SetPasswordAsker(&asker);
        const FileResult result = back.LoadFromFile(path);
        EXPECT_EQ(result.Outcome, c.outcome) << c.name;
        if (c.withAsker) {
            // Even a wrong answer leads to one request only, with an empty second part and a
            // length of 20, so there is no retry.
            EXPECT_THAT(asker.Asked, ElementsAre("Введите пароль для открытия раскладки||20")) << c.name;
        }
        if (c.outcome == FileOutcome::Ok) {
            EXPECT_EQ(Dump(back), Dump(doc));
            EXPECT_EQ(back.Password(), *cp + "\x01\xFF");
            EXPECT_FALSE(back.Modified());
        }
    }

    // Cleared again, the next save has no password block and opening asks nothing.
    doc.SetPassword("");
    ASSERT_TRUE(doc.SaveToFile(path).IsOk());
    // Without a password the file starts with FF again, as kHeader-based files do.
    EXPECT_EQ(TempFolder::Read(path)[0], 0xFF);
    TVM2Document plain;
    ScriptedPasswords asker;
    plain.SetPasswordAsker(&asker);
    EXPECT_TRUE(plain.LoadFromFile(path).IsOk());
    EXPECT_TRUE(asker.Asked.empty());
}

TEST(LayoutReader, FormatErrors)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Every row must be refused as FormatError; runs of three spaces are placeholders filled by
    // the loop below.
    const Case cases[] = {
        {"code interval 16", kHeader + "23 10"},
        {"level 4", kHeader + "24 04"},
        {"function 12", kHeader + "40 01 01 27 0C 01"},
        {"key at column 0", kHeader + "40 00 01 27 00 24 00 90 01 1C 01"},
        {"key at row 0", kHeader + "40 01 00 27 00 24 00 90 01 1C 01"},
        {"key end without a start", kHeader + "27 03 01"},
        {"copy to row 0", kHeader + kKey11 + "41 05 00"},
        {"note at column 0", kHeader + "42 00 03 93 01 41 02"},
        {"note copy to column 0", kHeader + "42 01 03 93 01 41 02 43 00 01"},
        {"group outside the grid", kHeader + "96 06 00 01 00 01 01 01"},
        {"group right of left", kHeader + "96 06 02 01 02 01 01 01"},
        {"group bottom above top", kHeader + "96 06 01 02 01 02 01 01"},
        {"group master outside it", kHeader + "96 06 03 01 01 01 02 02"},
        {"group overlapping another", kHeader + "96 06 01 01 01 01 02 02 96 06 02 02 02 02 03 03"},
        {"same group twice", kHeader + "96 06 01 01 01 01 01 01 96 06 01 01 01 01 01 01"},
        {"code string grown past 255 bytes",
         kHeader + "40 01 01 27 00 24 00 90 FF" + std::string(255 * 3, ' ').replace(0, 0, "") + " 90 01 1C 01"},
        {"password block of 21", kHeader + "95 15" + std::string(21 * 3, ' ')},
        {"password block of 0", kHeader + "95 00"},
        {"no header", "FF"},
        {"empty file", ""},
        {"ends inside a property", kHeader + "21"},
        {"ends inside a cell", kHeader + "40 01"},
        {"ends inside a string", kHeader + "40 01 01 90 05 1C F0"},
        {"ends inside a group", kHeader + "96 06 01 01 01 01 01"},
        {"ends inside an unknown tag", kHeader + "A0 03 01 02"},
        {"ends inside the password block", kHeader + "95 03 41"},
    };
    for (const Case& c : cases) {
        std::string bytes = c.bytes;
        // Fill the placeholders of repeated bytes.
        for (std::size_t at = bytes.find("   "); at != std::string::npos; at = bytes.find("   "))
            bytes.replace(at, 3, " 1C");
        const Loaded loaded = LoadBytes(bytes);
        EXPECT_EQ(loaded.Result.Outcome, FileOutcome::FormatError) << c.name << ": " << loaded.Result.Detail;
        // Whatever the cause, the user text starts with the same fixed message and an opening
        // parenthesis, and the detail follows.
        EXPECT_THAT(loaded.Result.Text, testing::StartsWith("Ошибка чтения раскладки.\n\r(")) << c.name;
    }
}

TEST(LayoutReader, CodeStringOfExactly255BytesIsRead)
{
    // 254 bytes plus one more from a second part make exactly 255, which must load, while the 255
    // plus one in FormatErrors must not.
    std::string bytes = kHeader + "40 01 01 27 00 24 00 90 FE";
    for (int i = 0; i < 254; ++i)
        bytes += " 1C";
    bytes += " 90 01 F0 01";
    TVM2Document doc;
    const Loaded loaded = LoadBytes(bytes, doc);
    ASSERT_TRUE(loaded.Result.IsOk()) << loaded.Result.Detail;
    ASSERT_NE(doc.GetKey(1, 1), nullptr);
    EXPECT_EQ(doc.GetKey(1, 1)->Levels[0].Codes[0], std::string(254, '\x1C') + "\xF0");
}

TEST(LayoutReader, WhatTheTagsBuild)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string dump;   // the lines after "tracks ..." and "card ..."
        // A file without a card record leaves the card at function 11.
        std::string card = " func 11\n";
    };
    const Case cases[] = {
        {"unknown tags are skipped by their range", kHeader + "05 30 77 50 01 02 A0 02 40 01 " + kKey11,
         "key 1,1 func 0 | L0 [1C] [] r0 c0 []\n"},
        {"card record", kHeader + "40 FF FF 27 0B 24 02 91 01 5A 26 03 01", "", " func 11 | L2 [] [5A] r0 c3 []\n"},
        {"a key at column 255 stays a key", kHeader + "40 FF 07 27 00 24 00 90 01 1C 01",
         "key 255,7 func 0 | L0 [1C] [] r0 c0 []\n"},
        {"a copy into the card cell is the card", kHeader + kKey11 + "41 FF FF", "key 1,1 func 0 | L0 [1C] [] r0 c0 []\n",
         " func 0 | L0 [1C] [] r0 c0 []\n"},
        {"copies", kHeader + kKey11 + "41 02 05 41 FF 01", "key 1,1 func 0 | L0 [1C] [] r0 c0 []\n"
                                                          "key 2,5 func 0 | L0 [1C] [] r0 c0 []\n"
                                                          "key 255,1 func 0 | L0 [1C] [] r0 c0 []\n"},
        {"the level stays current across records",
         kHeader + "40 01 01 27 00 24 02 90 01 1C 01 40 01 02 27 00 90 01 1B 01",
         "key 1,1 func 0 | L2 [1C] [] r0 c0 []\nkey 1,2 func 0 | L2 [1B] [] r0 c0 []\n"},
        {"strings are appended", kHeader + "40 01 01 27 00 24 00 90 01 1C 90 02 F0 1C 92 01 61 92 01 62 01",
         "key 1,1 func 0 | L0 [1C F0 1C] [] r0 c0 [ab]\n"},
        {"a later record replaces the earlier", kHeader + kKey11 + "40 01 01 27 05 01", "key 1,1 func 5\n"},
        {"notes and copies", kHeader + "42 02 02 93 01 41 02 43 03 03 42 04 04 94 01 4D 02 43 05 05",
         "note 2,2 [A] []\nnote 3,3 [A] []\nnote 4,4 [] [M]\n"},
        {"an empty note record and its copies leave nothing", kHeader + "42 00 00 02 43 00 00", ""},
        {"the key note and mark are appended", kHeader + "42 01 01 93 01 41 93 01 42 94 01 4D 94 01 4E 02",
         "note 1,1 [AB] [MN]\n"},
        {"group with its master", kHeader + "96 06 04 02 03 01 04 02",
         "group 3,1 19 m4,2 3,1-4,2\ngroup 3,2 25 m4,2 3,1-4,2\ngroup 4,1 22 m4,2 3,1-4,2\n"
         "group 4,2 60 m4,2 3,1-4,2\n"},
    };
    for (const Case& c : cases) {
        const Loaded loaded = LoadBytes(c.bytes);
        ASSERT_TRUE(loaded.Result.IsOk()) << c.name << ": " << loaded.Result.Detail;
        // The defaults of a document after loading a file with no property records.
        const std::string header = "tracks 0 max 3 lang 0 lock 0 interval 1 buffered 1 password []\n";
        EXPECT_EQ(loaded.Dump, header + "card" + c.card + c.dump) << c.name;
    }
}

TEST(LayoutReader, NotesAreCutToTheirLimits)
{
    // A 60-byte key note is expected to be cut to 50, a 200-byte cell note to 150 and a 60-byte
    // mark to 50, keeping the leading bytes.
    std::string bytes = kHeader + "40 01 01 27 00 24 00 92 3C";
    for (int i = 0; i < 60; ++i)
        bytes += " 61";
    bytes += " 01 42 01 01 93 C8";
    for (int i = 0; i < 200; ++i)
        bytes += " 62";
    bytes += " 94 3C";
    for (int i = 0; i < 60; ++i)
        bytes += " 63";
    bytes += " 02";
    TVM2Document doc;
    ASSERT_TRUE(LoadBytes(bytes, doc).Result.IsOk());
    EXPECT_EQ(doc.GetKey(1, 1)->Levels[0].Note, std::string(50, 'a'));
    EXPECT_EQ(doc.GetNote(1, 1)->Note, std::string(150, 'b'));
    EXPECT_EQ(doc.GetNote(1, 1)->Mark, std::string(50, 'c'));
}

TEST(LayoutReader, VersionDecidesTheFormat)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool asks;
    };
    // A first byte of 07 with these second bytes triggers the conversion prompt. In the other
    // rows, including first byte 3A, the file is read as the current format with no prompt.
    const Case cases[] = {
        {"1.5", "07 51 01 00 03", true},
        {"1.9", "07 91 01 00 03", true},
        {"2.0", "FF 02 " + kKey11, false},
        {"2.5", "FF 52 " + kKey11, false},
        {"3.0", "FF 03 " + kKey11, false},
        {"random first byte", "3A 52 " + kKey11, false},
    };
    for (const Case& c : cases) {
        TVM2Document doc;
        // Answering No to the conversion question must give ConversionDeclined.
        ScriptedPrompter prompter(PromptAnswer::No);
        doc.SetPrompter(&prompter);
        const Loaded loaded = LoadBytes(c.bytes, doc);
        if (c.asks) {
            EXPECT_EQ(loaded.Result.Outcome, FileOutcome::ConversionDeclined) << c.name;
            ASSERT_EQ(prompter.Asked.size(), 1u) << c.name;
            EXPECT_EQ(prompter.Asked[0].Text, "Формат файла соответсвует формату программы Vormatic 1.5. "
                                              "Преобразовать файл в формат Vormatic 2.0?");
            EXPECT_EQ(prompter.Asked[0].Caption, "Внимание");
            EXPECT_EQ(prompter.Asked[0].Icon, PromptIcon::Warning);
            EXPECT_EQ(prompter.Asked[0].Buttons, PromptButtons::YesNo);
        } else {
            EXPECT_TRUE(loaded.Result.IsOk()) << c.name;
            EXPECT_TRUE(prompter.Asked.empty()) << c.name;
            EXPECT_NE(doc.GetKey(1, 1), nullptr) << c.name;
        }
    }
    // Nobody to ask: the conversion is declined.
    EXPECT_EQ(LoadBytes("07 51 01 00 03").Result.Outcome, FileOutcome::ConversionDeclined);
}

TEST(LayoutReader, FileErrorsAndTheProgressShownMeanwhile)
{
    TempFolder folder;
    struct Case {
        std::string path;
        FileOutcome outcome;
    };
    TempFolder::Write(folder.File("bad.vmd"), Hex("FF 52 23 10"));
    TempFolder::Write(folder.File("good.vmd"), Hex("FF 52 " + kKey11));
    const Case cases[] = {
        {folder.File("missing.vmd"), FileOutcome::FileError},
        {folder.Path().string(), FileOutcome::FileError},
        {folder.File("bad.vmd"), FileOutcome::FormatError},
        {folder.File("good.vmd"), FileOutcome::Ok},
    };
    for (const Case& c : cases) {
        TVM2Document doc;
        RecordingProgress progress;
        EXPECT_EQ(doc.LoadFromFile(c.path, &progress).Outcome, c.outcome) << c.path;
        // Every outcome shows the same frame: the status text first, "show" third, then "hide" and
        // an emptied status at the end; the event in second place is not checked.
        ASSERT_GE(progress.Events.size(), 4u);
        EXPECT_EQ(progress.Events[0], "status Чтение раскладки из файла");
        EXPECT_EQ(progress.Events[2], "show");
        EXPECT_EQ(progress.Events[progress.Events.size() - 2], "hide");
        EXPECT_EQ(progress.Events.back(), "status ");
        // Percent values never go down, they end at 100 on success, and after a failure the
        // document keeps no file name.
        EXPECT_TRUE(std::is_sorted(progress.Percents.begin(), progress.Percents.end()));
        if (c.outcome == FileOutcome::Ok) {
            EXPECT_EQ(progress.Percents.back(), 100);
        } else {
            EXPECT_FALSE(doc.HasFile());
            EXPECT_EQ(doc.FileName(), "");
        }
    }
}
