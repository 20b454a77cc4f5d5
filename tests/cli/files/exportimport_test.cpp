/*
 * Covers the export and import commands, which turn a binary layout file into JSON text and back
 * again. The fixture reads and writes raw bytes in a temporary directory. FillRichLayout and
 * kSmallJson give layouts with many kinds of content, and OlderFile gives bytes in an older
 * format. The tests check the exact JSON produced, and that an export, import, export cycle keeps
 * both the text and the file bytes. They also check import defaults and rebuilt group flags, the
 * password and conversion options, and the exit code and message for each read, write, usage and
 * JSON error.
 */
#include "clirunner.h"

#include "core/model/tvm2document.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vm;

namespace {

using Bytes = QByteArray;

class Files : public testing::Test {
protected:
    // Every fixture file lives in mDir, which is removed along with the fixture.
    QString File(const char* name) const { return mDir.filePath(QString::fromUtf8(name)); }

    static void Write(const QString& path, const Bytes& bytes)
    {
        QFile file(path);
        // ASSERT inside this void helper ends only the helper when the file cannot be opened for
        // writing.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static Bytes Read(const QString& path)
    {
        QFile file(path);
        // A missing or unreadable file reads as empty bytes, so a comparison against it fails
        // rather than stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : Bytes();
    }
    static void Save(TVM2Document& document, const QString& path)
    {
        ASSERT_TRUE(document.SaveToFile(path.toStdString()).IsOk());
    }

    QTemporaryDir mDir;
};

// Builds a key with function func and puts each given string into Codes[0], the press codes, of
// successive levels from 0. An empty list leaves every level empty. Codes[1] holds the release
// codes, as the Press and Release fields of the export show.
KeyPtr Macro(int func, std::initializer_list<const char*> press)
{
    KeyPtr key = NewKey();
    key->Func = static_cast<std::uint8_t>(func);
    int level = 0;
    for (const char* codes : press)
        key->Levels[level++].Codes[0] = codes;
    return key;
}

// Every kind of content the file and the JSON carry, with text the JSON must escape and equal keys
// and notes that the file stores as references.
void FillRichLayout(TVM2Document& doc)
{
    // Code interval 0 and Buffered false differ from the defaults import fills in (1 and true), so
    // losing either field on the round trip changes the output.
    doc.SetMaxLevel(1);
    doc.SetCardTracks(15);
    doc.SetLanguage(2);
    doc.SetLockCorrection(true);
    doc.SetCodeInterval(0);
    doc.SetBuffered(false);

    TMacroButton card;
    card.Levels[0].Codes[0] = "\x3B";
    card.Levels[0].Codes[1] = "\x5A";
    card.Levels[0].Click = 3;
    card.Levels[3].Note = "\xC4\xEE\xF0\xEE\xE6\xEA\xE0 4";   // "Дорожка 4"
    doc.PutCard(card);

    // Level 1 gets an empty press while level 2 has codes, so an empty level between filled ones
    // must survive the round trip.
    KeyPtr rich = Macro(0, {"\x12\x1C\xF0\x1C\xF0\x12", "", "\xE1\x14\x77\xE1\xF0\x14\xF0\x77"});
    rich->Levels[0].Codes[1] = "\xFF\x5A\xE0\xF0\x6B";
    rich->Levels[0].Repeat = 1;
    rich->Levels[0].Click = 6;
    // The length of 12 is given explicitly. The note mixes quotes, a backslash, tab, newline,
    // carriage return, a control byte and high bytes, all of which the JSON must escape and
    // restore.
    rich->Levels[0].Note = std::string("\"q\" \\ \t\n\r\x01\x98\xFF", 12);
    // Fifty bytes is the longest key note that import accepts; the malformed-JSON cases below
    // refuse 51.
    rich->Levels[3].Note = std::string(50, '\xE9');
    doc.PutKey(1, 1, std::move(rich));
    doc.PutKey(1, 2, Macro(0, {"\x1C"}));
    doc.PutKey(7, 3, Macro(0, {"\x1C"}));
    doc.PutKey(2, 1, Macro(5, {}));
    // A key with no function still carries a note on level 1 and must be written and read back.
    KeyPtr unassigned = Macro(kFuncNone, {});
    unassigned->Levels[1].Note = "x";
    doc.PutKey(3, 4, std::move(unassigned));
    // Column 255 and row 255 are the edges of the cell range. A press of 255 bytes is the longest
    // import accepts; 256 is refused below.
    doc.PutKey(255, 1, Macro(0, {"\x32"}));
    doc.PutKey(254, 255, Macro(0, {std::string(255, '\x16').c_str()}));

    // 150 characters is the longest cell note; 151 is refused below.
    doc.PutNote(1, 1, std::make_unique<TCellNote>(TCellNote{std::string(150, 'n'), "\xC7\xE0\xEA\xEB\xE0\xE4\xEA\xE0"}));
    // Three equal notes, plus one differing only in its mark, exercise the notes that the file
    // stores by reference.
    doc.PutNote(2, 2, std::make_unique<TCellNote>(TCellNote{"A", ""}));
    doc.PutNote(9, 9, std::make_unique<TCellNote>(TCellNote{"A", ""}));
    doc.PutNote(9, 10, std::make_unique<TCellNote>(TCellNote{"A", "M"}));
    doc.PutNote(255, 255, std::make_unique<TCellNote>(TCellNote{"", "edge"}));
    // Every byte of the code page, control characters included, travels through the JSON text.
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes += static_cast<char>(b);
    // The 256 byte values are split across two notes: 150 in one note plus 50 in its mark, and the
    // remaining 56 in the next note.
    doc.PutNote(30, 1, std::make_unique<TCellNote>(TCellNote{allBytes.substr(0, 150), allBytes.substr(150, 50)}));
    doc.PutNote(30, 2, std::make_unique<TCellNote>(TCellNote{allBytes.substr(200), ""}));

    // A 2x2 group with its master moved off the top-left cell, a single-cell group, and a row of
    // three cells with the middle one as master.
    doc.CreateGroup(3, 1, 4, 2);
    doc.SetMaster(4, 2);
    doc.CreateGroup(10, 10, 10, 10);
    doc.CreateGroup(20, 5, 22, 5);
    doc.SetMaster(21, 5);
}

// The exact expected export. It uses two-space indentation, one line per level, four levels for
// each key and for the card, and one Groups entry per cell of a group. The Cyrillic note and mark
// are UTF-8 forms of the code page bytes set in the document.
const char* const kSmallJson = R"({
  "MaxLevel": 3,
  "CardTracks": 1,
  "Language": 1,
  "LockCorrection": false,
  "CodeInterval": 4,
  "Buffered": true,
  "Password": "",
  "Card": { "Func": 11, "Levels": [
    { "Press": "", "Release": "", "Repeat": 0, "Click": 3, "Note": "" },
    { "Press": "", "Release": "", "Repeat": 0, "Click": 3, "Note": "" },
    { "Press": "", "Release": "", "Repeat": 0, "Click": 3, "Note": "" },
    { "Press": "", "Release": "", "Repeat": 0, "Click": 3, "Note": "" }
  ] },
  "Keys": [
    { "Column": 1, "Row": 1, "Func": 0, "Levels": [
      { "Press": "1C F0 1C", "Release": "FF 5A", "Repeat": 1, "Click": 2, "Note": "Ура" },
      { "Press": "", "Release": "", "Repeat": 0, "Click": 0, "Note": "" },
      { "Press": "", "Release": "", "Repeat": 0, "Click": 0, "Note": "" },
      { "Press": "", "Release": "", "Repeat": 0, "Click": 0, "Note": "" }
    ] },
    { "Column": 2, "Row": 1, "Func": 3, "Levels": [
      { "Press": "", "Release": "", "Repeat": 0, "Click": 0, "Note": "" },
      { "Press": "", "Release": "", "Repeat": 0, "Click": 0, "Note": "" },
      { "Press": "", "Release": "", "Repeat": 0, "Click": 0, "Note": "" },
      { "Press": "", "Release": "", "Repeat": 0, "Click": 0, "Note": "" }
    ] }
  ],
  "Notes": [
    { "Column": 2, "Row": 1, "Note": "a\"b", "Mark": "Итог" }
  ],
  "Groups": [
    { "Column": 5, "Row": 1, "Flags": 59, "MasterColumn": 5, "MasterRow": 1, "Left": 5, "Top": 1, "Right": 6, "Bottom": 1 },
    { "Column": 6, "Row": 1, "Flags": 30, "MasterColumn": 5, "MasterRow": 1, "Left": 5, "Top": 1, "Right": 6, "Bottom": 1 }
  ]
}
)";

// A type-7 older-format file: a key at (0, 0) with press 16 F0 16, code interval 3.
Bytes OlderFile()
{
    // Adjacent literals are joined into one hex string before fromHex decodes it.
    return Bytes::fromHex("0751010003" "000000000000000000000000" "000000"
                          "0316F01600000000" "0000000000");
}

} // namespace

TEST_F(Files, ExportWritesEveryFieldInItsPlace)
{
    TVM2Document doc;
    doc.SetCardTracks(1);
    doc.SetLanguage(1);
    doc.SetCodeInterval(4);
    doc.SetCardFlags(3);
    KeyPtr key = Macro(0, {"\x1C\xF0\x1C"});
    key->Levels[0].Codes[1] = "\xFF\x5A";
    key->Levels[0].Repeat = 1;
    key->Levels[0].Click = 2;
    key->Levels[0].Note = "\xD3\xF0\xE0";   // "Ура"
    doc.PutKey(1, 1, std::move(key));
    // A key with function 3 and no codes still gets its own entry with four empty levels.
    doc.PutKey(2, 1, Macro(3, {}));
    // The quote in the note must come out escaped in the JSON.
    doc.PutNote(2, 1, std::make_unique<TCellNote>(TCellNote{"a\"b", "\xC8\xF2\xEE\xE3"}));
    // One group over two cells exports as two entries that share the same master and bounds.
    doc.CreateGroup(5, 1, 6, 1);
    Save(doc, File("small.vmd"));

    const CliResult r = runCli({"export", File("small.vmd")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kSmallJson);
    EXPECT_EQ(r.err, "");
}

TEST_F(Files, ExportImportExportGivesTheSameJsonAndTheSameFile)
{
    // The document takes the password as code page bytes, while the command line passes it as
    // UTF-8 text.
    for (const char* password : {"", "\xCF\xE0\xF0\xEE\xEB\xFC"}) {   // none, "Пароль"
        SCOPED_TRACE(password);
        TVM2Document doc;
        FillRichLayout(doc);
        doc.SetPassword(password);
        Save(doc, File("rich.vmd"));
        const QStringList passwordArgs = *password ? QStringList{"--password", "Пароль"} : QStringList{};

        const CliResult first = runCli(QStringList{"export", File("rich.vmd")} + passwordArgs);
        ASSERT_EQ(first.exitCode, 0) << first.err;
        Write(File("rich.json"), Bytes::fromStdString(first.out));
        const CliResult import = runCli({"import", File("rich.json"), File("again.vmd")});
        ASSERT_EQ(import.exitCode, 0) << import.err;
        const CliResult second = runCli(QStringList{"export", File("again.vmd")} + passwordArgs);
        ASSERT_EQ(second.exitCode, 0) << second.err;
        // Text round trip: the JSON exported from the re-imported file equals the first export
        // exactly.
        EXPECT_EQ(second.out, first.out);

        // Byte 0 of a protected file is drawn afresh on every save; everything after it must match.
        const Bytes original = Read(File("rich.vmd"));
        const Bytes again = Read(File("again.vmd"));
        ASSERT_EQ(again.size(), original.size());
        EXPECT_EQ(again.mid(1), original.mid(1));
        if (*password) {
            EXPECT_GE(std::uint8_t(again[0]), 15);
            EXPECT_LE(std::uint8_t(again[0]), 254);
        } else {
            // Without a password, the whole file matches, byte 0 included.
            EXPECT_EQ(again, original);
        }
    }
}

TEST_F(Files, ImportTakesDefaultsForMissingFieldsAndRebuildsGroupFlags)
{
    // An empty object imports to the minimal file. The import of contentless macro keys in a later
    // test yields the same bytes.
    Write(File("empty.json"), "{}");
    ASSERT_EQ(runCli({"import", File("empty.json"), File("empty.vmd")}).exitCode, 0);
    EXPECT_EQ(Read(File("empty.vmd")), Bytes::fromHex("FF522103220023012801"));

    // Flags of 0 and a key written lower-case and without its function; read from standard input.
    const Bytes partial = R"({"Keys": [{"Column": 2, "Row": 3, "Levels": [{"Press": "1c f0 1c"}]}],
        "Groups": [{"Column": 5, "Row": 1, "Flags": 0, "MasterColumn": 6, "MasterRow": 1,
                    "Left": 5, "Top": 1, "Right": 6, "Bottom": 1}]})";
    // The input path - makes import read the JSON from the runner's standard input argument.
    const CliResult import = runCli({"import", "-", File("partial.vmd")}, partial);
    ASSERT_EQ(import.exitCode, 0) << import.err;
    TVM2Document doc;
    ASSERT_TRUE(doc.LoadFromFile(File("partial.vmd").toStdString()).IsOk());
    const TMacroButton* key = doc.GetKey(2, 3);
    ASSERT_NE(key, nullptr);
    // A missing Func becomes kFuncNone, and the lower-case hex press is accepted.
    EXPECT_EQ(key->Func, kFuncNone);
    EXPECT_EQ(key->Levels[0].Codes[0], "\x1C\xF0\x1C");
    EXPECT_TRUE(IsLevelEmpty(key->Levels[1]));
    // The given Flags of 0 are not kept. Import rebuilds each cell's flags from the group bounds:
    // the left cell gets 0x1B and the right cell 0x3E. The master given as 6,1 is kept.
    EXPECT_EQ(doc.GetGroup(5, 1).Flags, 0x1B);
    EXPECT_EQ(doc.GetGroup(6, 1).Flags, 0x3E);
    EXPECT_EQ(doc.GetGroup(6, 1).MasterColumn, 6);
    // Missing CodeInterval and Buffered take the defaults 1 and true.
    EXPECT_EQ(doc.CodeInterval(), 1);
    EXPECT_TRUE(doc.Buffered());
}

TEST_F(Files, ImportPasswordOptionProtectsTheFile)
{
    Write(File("small.json"), kSmallJson);
    ASSERT_EQ(runCli({"import", File("small.json"), File("p.vmd"), "--password", "Ключ"}).exitCode, 0);
    // Unprotected files in these tests start with 0xFF; a protected file does not.
    EXPECT_NE(std::uint8_t(Read(File("p.vmd"))[0]), 0xFF);
    // Exporting a protected file without --password gives exit 6.
    EXPECT_EQ(runCli({"export", File("p.vmd")}).exitCode, 6);
    const CliResult r = runCli({"export", File("p.vmd"), "--password", "Ключ"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The export puts the password itself into the JSON, as UTF-8.
    EXPECT_NE(r.out.find("\"Password\": \"Ключ\""), std::string::npos);
}

TEST_F(Files, OlderFormatIsConvertedOnlyWhenAsked)
{
    Write(File("old.vmo"), OlderFile());
    // Without --convert, export refuses the older format with exit 7, prints nothing, and names
    // the option in its message.
    const CliResult declined = runCli({"export", File("old.vmo")});
    EXPECT_EQ(declined.exitCode, 7);
    EXPECT_NE(declined.err.find("--convert"), std::string::npos) << declined.err;
    EXPECT_EQ(declined.out, "");

    const CliResult converted = runCli({"export", File("old.vmo"), "--convert"});
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    // The code interval carries over, and the key at older cell 0,0 appears as Column 1, Row 1.
    EXPECT_NE(converted.out.find("\"CodeInterval\": 3,"), std::string::npos);
    EXPECT_NE(converted.out.find("{ \"Column\": 1, \"Row\": 1, \"Func\": 0, \"Levels\": [\n"
                                 "      { \"Press\": \"16 F0 16\", \"Release\": \"\""),
              std::string::npos)
        << converted.out;
}

TEST_F(Files, ReadFailuresGiveTheirExitCodeAndMessage)
{
    TVM2Document doc;
    doc.SetPassword("abc");
    Save(doc, File("protected.vmd"));
    // Malformed contents give exit 3 and missing or truncated input gives 4, as the cases below
    // expect.
    Write(File("badinterval.vmd"), Bytes::fromHex("FF522310"));
    Write(File("badold.vmo"), Bytes::fromHex("0851000001"));
    Write(File("shortold.vmo"), OlderFile().chopped(3));
    // Read errors put the path in parentheses after a newline and a carriage return.
    const std::string readError = "Ошибка чтения из файла.\n\r(";

    struct Case { QStringList args; int exitCode; std::string err; };
    const Case cases[] = {
        {{"export", File("none.vmd")}, 4, readError + File("none.vmd").toStdString() + ")\n"},
        {{"export", File("badinterval.vmd")}, 3, readError + File("badinterval.vmd").toStdString() + ")\n"},
        {{"export", File("badold.vmo"), "--convert"}, 3, readError + File("badold.vmo").toStdString() + ")\n"},
        {{"export", File("shortold.vmo"), "--convert"}, 4, readError + File("shortold.vmo").toStdString() + ")\n"},
        {{"export", File("protected.vmd"), "--password", "abd"}, 5,
         "Указан неверный пароль. Не удается открыть раскладку.\n\r(" + File("protected.vmd").toStdString() + ")\n"},
        {{"export", File("protected.vmd")}, 6,
         "Раскладка защищена паролем: укажите --password (" + File("protected.vmd").toStdString() + ")\n"},
        {{"import", File("none.json"), File("out.vmd")}, 4, readError + File("none.json").toStdString() + ")\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, c.err) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, "");
    }
    // The failed import of a missing JSON file leaves no output file behind.
    EXPECT_FALSE(QFile::exists(File("out.vmd")));
}

TEST_F(Files, SaveFailureIsAWriteError)
{
    Write(File("small.json"), kSmallJson);
    // Both a path inside a folder that does not exist and the temporary directory itself fail to
    // be written, giving exit 8.
    for (const QString& out : {File("missing/folder/out.vmd"), mDir.path()}) {
        const CliResult r = runCli({"import", File("small.json"), out});
        EXPECT_EQ(r.exitCode, 8) << out.toStdString();
        EXPECT_EQ(r.err, "Ошибка записи в файл.\n\r(" + out.toStdString() + ")\n");
    }
}

TEST_F(Files, BadCommandLinesAreUsageErrors)
{
    Write(File("small.json"), kSmallJson);
    // Each line is a usage error: a missing or extra file, a misspelt or valueless option,
    // --convert on import, or a password over 20 characters or outside code page 1251.
    const QStringList cases[] = {
        {"export"},
        {"export", File("a.vmd"), File("b.vmd")},
        {"export", File("a.vmd"), "--pasword", "x"},
        {"export", File("a.vmd"), "--password"},
        {"import", File("small.json")},
        {"import", File("small.json"), File("out.vmd"), File("more.vmd")},
        {"import", File("small.json"), File("out.vmd"), "--convert"},
        {"import", File("small.json"), File("out.vmd"), "--password", "123456789012345678901"},
        {"import", File("small.json"), File("out.vmd"), "--password", "日本"},
    };
    for (const QStringList& args : cases) {
        const CliResult r = runCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_NE(r.err.find("Использование: vormatic-cli"), std::string::npos) << r.err;
    }
    // Usage errors are caught before anything is written.
    EXPECT_FALSE(QFile::exists(File("out.vmd")));
}

TEST_F(Files, MalformedJsonIsRefusedSayingWhereAndWhat)
{
    // 256 copies of "1C ", trimmed of the final blank, give 256 code bytes, one over the 255-byte
    // limit.
    const std::string longPress = "\"" + QByteArray(256, 'x').replace("x", "1C ").trimmed().toStdString() + "\"";
    struct Case { std::string json; std::string where; };
    // Each case must fail with exit 2 and an error containing its fragment, which names the JSON
    // path of the bad field. No output file may be left.
    const Case cases[] = {
        {"{\"Keys\": [", "Неверный JSON (позиция"},
        {"[]", "ожидается объект"},
        {R"({"Colour": 1})", "Colour: неизвестное поле"},
        {R"({"MaxLevel": 4})", "MaxLevel: ожидается целое число от 0 до 3"},
        {R"({"CardTracks": 64})", "CardTracks:"},
        {R"({"Language": 128})", "Language:"},
        {R"({"CodeInterval": 16})", "CodeInterval:"},
        {R"({"CodeInterval": "1"})", "CodeInterval:"},
        {R"({"LockCorrection": 1})", "LockCorrection: ожидается true или false"},
        {R"({"Password": "123456789012345678901"})", "Password: длиннее 20 символов"},
        {R"({"Password": "日本"})", "Password: символ вне кодовой страницы 1251"},
        {R"({"Card": []})", "Card: ожидается объект"},
        {R"({"Card": {"Func": 12}})", "Card.Func:"},
        {R"({"Card": {"Levels": [{}, {}, {}, {}, {}]}})", "Card.Levels:"},
        {R"({"Keys": {}})", "Keys: ожидается массив"},
        {R"({"Keys": [{"Row": 1}]})", "Keys[0].Column: поле обязательно"},
        {R"({"Keys": [{"Column": 0, "Row": 1}]})", "Keys[0].Column:"},
        {R"({"Keys": [{"Column": 1, "Row": 256}]})", "Keys[0].Row:"},
        {R"({"Keys": [{"Column": 1.5, "Row": 1}]})", "Keys[0].Column:"},
        {R"({"Keys": [{"Column": 255, "Row": 255, "Func": 3}]})", "Keys[0]: ячейка 255, 255"},
        {R"({"Keys": [{"Column": 1, "Row": 1}, {"Column": 1, "Row": 1}]})", "Keys[1]: ячейка 1, 1 указана дважды"},
        {R"({"Keys": [{"Column": 1, "Row": 1, "Levels": [{"Press": "1G"}]}]})", "Keys[0].Levels[0].Press:"},
        {R"({"Keys": [{"Column": 1, "Row": 1, "Levels": [{"Release": "1C F"}]}]})", "Keys[0].Levels[0].Release:"},
        {R"({"Keys": [{"Column": 1, "Row": 1, "Levels": [{"Press": )" + longPress + "}]}]}",
         "Keys[0].Levels[0].Press: длиннее 255 байтов"},
        {R"({"Keys": [{"Column": 1, "Row": 1, "Levels": [{}, {"Repeat": 256}]}]})", "Keys[0].Levels[1].Repeat:"},
        {R"({"Keys": [{"Column": 1, "Row": 1, "Levels": [{"Note": ")" + std::string(51, 'a') + "\"}]}]}",
         "Keys[0].Levels[0].Note: длиннее 50 символов"},
        {R"({"Notes": [{"Column": 1, "Row": 1, "Note": ")" + std::string(151, 'a') + "\"}]}", "Notes[0].Note:"},
        {R"({"Notes": [{"Column": 1, "Row": 1, "Mark": "M"}, {"Column": 1, "Row": 1, "Note": "M"}]})",
         "Notes[1]: ячейка 1, 1 указана дважды"},
        {R"({"Keys": [{"Column": 1, "Row": 1, "Func": 0, "Func": 3}]})", "Keys[0].Func: поле указано дважды"},
        {"{} {}", "Неверный JSON (позиция 3): лишний текст после конца"},
        {R"({"Groups": [{"Column": 1, "Row": 1, "MasterColumn": 3, "MasterRow": 1, "Left": 1, "Top": 1, "Right": 2, "Bottom": 1}]})",
         "Groups[0]: главная ячейка лежит вне"},
        {R"({"Groups": [{"Column": 3, "Row": 1, "MasterColumn": 1, "MasterRow": 1, "Left": 1, "Top": 1, "Right": 2, "Bottom": 1}]})",
         "Groups[0]: ячейка лежит вне"},
        {R"({"Groups": [{"Column": 2, "Row": 1, "MasterColumn": 2, "MasterRow": 1, "Left": 2, "Top": 1, "Right": 1, "Bottom": 1}]})",
         "Groups[0].Right:"},
        {R"({"Groups": [{"Column": 1, "Row": 1, "MasterColumn": 1, "MasterRow": 1, "Left": 1, "Top": 1, "Right": 2, "Bottom": 2},
                        {"Column": 2, "Row": 2, "MasterColumn": 2, "MasterRow": 2, "Left": 2, "Top": 2, "Right": 3, "Bottom": 3}]})",
         "Groups: группа (2, 2) - (3, 3) перекрывает другую группу"},
        {R"({"Groups": [{"Column": 1, "Row": 1, "MasterColumn": 1, "MasterRow": 1, "Left": 1, "Top": 1, "Right": 2, "Bottom": 1},
                        {"Column": 2, "Row": 1, "MasterColumn": 2, "MasterRow": 1, "Left": 1, "Top": 1, "Right": 2, "Bottom": 1}]})",
         "Groups[1]: у ячеек одной группы разные главные ячейки"},
    };
    for (const Case& c : cases) {
        Write(File("bad.json"), Bytes::fromStdString(c.json));
        const CliResult r = runCli({"import", File("bad.json"), File("out.vmd")});
        EXPECT_EQ(r.exitCode, 2) << c.json;
        EXPECT_NE(r.err.find(c.where), std::string::npos) << c.json << "\n" << r.err;
        EXPECT_FALSE(QFile::exists(File("out.vmd"))) << c.json;
    }
}

TEST_F(Files, AFileWithOneBookmarkOnTwoCellsExportsAndImportsBack)
{
    // Layout files may carry the same bookmark twice; the JSON takes them as the reader does.
    Write(File("marks.vmd"), Bytes::fromHex("FF52" "2103220023012801" "420101940246D002" "420501930178940246D002"));
    const CliResult exported = runCli({"export", File("marks.vmd")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_NE(exported.out.find("{ \"Column\": 5, \"Row\": 1, \"Note\": \"x\", \"Mark\": \"FР\" }"), std::string::npos)
        << exported.out;
    Write(File("marks.json"), Bytes::fromStdString(exported.out));
    const CliResult imported = runCli({"import", File("marks.json"), File("again.vmd")});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(Read(File("again.vmd")), Read(File("marks.vmd")));
}

TEST_F(Files, ImportStoresNoRecordForAMacroKeyWithoutContent)
{
    // Both keys have function 0 with no codes or notes, so import writes no record for them and
    // the file equals the empty import above.
    const Bytes json = R"({"Keys": [{"Column": 1, "Row": 1, "Func": 0},
                                     {"Column": 2, "Row": 1, "Func": 0, "Levels": [{}, {}, {}, {}]}]})";
    const CliResult r = runCli({"import", "-", File("empty.vmd")}, json);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Read(File("empty.vmd")), Bytes::fromHex("FF522103220023012801"));
}

TEST_F(Files, ImportRefusesPasswordsThePasswordDialogRefuses)
{
    Write(File("small.json"), kSmallJson);
    struct Case { std::string password; std::string message; };
    // Only the first line of the error is compared with the message.
    const Case cases[] = {
        {"ab\x01" "c", "Пароль содержит управляющие символы"},
        {"tab\there", "Пароль содержит управляющие символы"},
        {"line\n", "Пароль содержит управляющие символы"},
        {"日本", "Пароль содержит символы вне кодовой страницы 1251"},
        {"\xF0\x9F\x98\x80", "Пароль содержит символы вне кодовой страницы 1251"},
        {std::string(21, 'a'), "Пароль длиннее 20 символов"},
        {"ЖжЖжЖжЖжЖжЖжЖжЖжЖжЖжЖ", "Пароль длиннее 20 символов"},
    };
    for (const Case& c : cases) {
        const CliResult r = runCli({"import", File("small.json"), File("p.vmd"), "--password", QString::fromStdString(c.password)});
        EXPECT_EQ(r.exitCode, 2) << c.password;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message) << c.password;
        EXPECT_FALSE(QFile::exists(File("p.vmd"))) << c.password;
    }

    // Twenty characters of the code page, blank and punctuation included, are a password.
    const QString longest = QStringLiteral("Пароль из 20 знаков!");
    ASSERT_EQ(longest.size(), 20);
    const CliResult ok = runCli({"import", File("small.json"), File("p.vmd"), "--password", longest});
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    // The same password given to export opens the protected file.
    EXPECT_EQ(runCli({"export", File("p.vmd"), "--password", longest}).exitCode, 0);
}
