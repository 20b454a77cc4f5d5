/*
 * Builds old-format layout files byte by byte and runs them through ReadOldFormat, after taking
 * bytes 0 and 1 off the input the way the layout reader does. Type7Header and Level assemble the
 * header with its key-kind table and the parts of a level record, Cat joins pieces, and Read hands
 * the result to the reader. The tests pin header fields, how records map onto grid cells and the
 * card reader, which values are format errors, and where a cut-off file fails. They also pin the
 * full open through LoadFromFile, which asks before converting and leaves a modified untitled
 * layout.
 */
#include "core/model/vmoreader.h"

#include "core/model/tvm2document.h"
#include "core/shell/progresssink.h"
#include "core/shell/prompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

using namespace vm;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appears in error texts, so the expected message below ends with it.
const std::string kPath = "/data/old.vmo";

// Joins byte pieces in order, keeping the record layout visible in each test.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Header of a file of keyboard type 7 (4 x 3): twelve key kinds follow.
Bytes Type7Header(std::uint8_t levels, std::uint8_t language, std::uint8_t interval)
{
    // Bytes: type 7, version 0x51, levels byte, language byte, code interval, then one kind byte
    // for each of the 4 x 3 keys.
    return Cat({{0x07, 0x51, levels, language, interval}, Bytes(12, 0x00)});
}

// One level: press codes, release codes, repeat and click, the unused byte, note.
Bytes Level(const Bytes& press, const Bytes& release = {}, std::uint8_t flags = 0, const std::string& note = {})
{
    // Each length is a single byte written before its data; the byte after the flags is written as
    // 0.
    Bytes b{static_cast<std::uint8_t>(press.size())};
    b.insert(b.end(), press.begin(), press.end());
    b.push_back(static_cast<std::uint8_t>(release.size()));
    b.insert(b.end(), release.begin(), release.end());
    b.push_back(flags);
    b.push_back(0x00);
    b.push_back(static_cast<std::uint8_t>(note.size()));
    b.insert(b.end(), note.begin(), note.end());
    return b;
}

// The outcome and the document it filled, so tests can check both.
struct Reading {
    FileResult result;
    TVM2Document document;
};

// Reads a whole file the way the layout reader hands it over: after bytes 0 and 1.
void Read(const Bytes& file, Reading& reading, ProgressSink* progress = nullptr)
{
    ByteInput input = ByteInput::FromMemory(file);
    std::uint8_t type = 0;
    std::uint8_t version = 0;
    // Asserted here, so a file shorter than two bytes stops the test; the truncation test
    // therefore starts at length 2.
    ASSERT_TRUE(input.Next(type));
    ASSERT_TRUE(input.Next(version));
    reading.result = ReadOldFormat(reading.document, input, type, version, kPath, progress);
}

// Keeps only the last percentage, which must be 100 once a read finishes.
struct LastProgress : ProgressSink {
    void SetStatusText(const std::string&) override {}
    void SetProgressVisible(bool) override {}
    void SetProgress(int percent) override { last = percent; }
    int last = -1;
};

// Returns a fixed answer and keeps the question text for comparison.
struct Answer : Prompter {
    explicit Answer(PromptAnswer a) : answer(a) {}
    PromptAnswer Ask(const std::string& text, const std::string&, PromptIcon, PromptButtons) override
    {
        question = text;
        return answer;
    }
    PromptAnswer answer;
    std::string question;
};

std::string WriteTemp(const std::string& name, const Bytes& bytes)
{
    // testing::TempDir() is shared, so each test uses its own file name.
    const std::string path = (std::filesystem::path(testing::TempDir()) / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace

TEST(OldFormat, Type7FileWithOneMacroKey)
{
    // 07 51 01 00 03, twelve kinds, then the key at (0, 0) with two levels stored.
    const Bytes file = Cat({{0x07, 0x51, 0x01, 0x00, 0x03}, Bytes(12, 0x00), {0x00, 0x00, 0x00},
                            {0x03, 0x16, 0xF0, 0x16, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x00, 0x00}});
    Reading r;
    LastProgress progress;
    Read(file, r, &progress);
    ASSERT_TRUE(r.result.IsOk()) << r.result.Detail;
    const TVM2Document& doc = r.document;
    // Record column and row 0, 0 land in cell 1, 1. Only level 0 has codes; the second stored
    // level is blank like the two never stored.
    EXPECT_EQ(doc.Cells().Count(), 1u);
    const TMacroButton* key = doc.GetKey(1, 1);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Func, kFuncMacro);
    EXPECT_EQ(key->Levels[0].Codes[0], "\x16\xF0\x16");
    for (int level = 1; level < kLevelCount; ++level)
        EXPECT_TRUE(IsLevelEmpty(key->Levels[level])) << level;
    EXPECT_EQ(doc.CardTracks(), 0);
    // MaxLevel is 3 here although only two levels per key are stored in the file.
    EXPECT_EQ(doc.MaxLevel(), 3);
    EXPECT_EQ(doc.CodeInterval(), 3);
    EXPECT_EQ(doc.Language(), 0);
    EXPECT_FALSE(doc.LockCorrection());
    EXPECT_TRUE(IsKeyBlank(&doc.Card()));
    EXPECT_EQ(progress.last, 100);
}

TEST(OldFormat, HeaderFieldsLevelsPerKeyAndRecordContent)
{
    // Byte 2 = 0x0E: card tracks 3, three levels per key; byte 3 = 0x82: Ukrainian with lock correction.
    const std::string longNote(60, 'n');
    const Bytes file = Cat({Type7Header(0x0E, 0x82, 0x0F),
                            {0x03, 0x02, 0x00}, Level({0x1C}, {0xF0, 0x1C}, 0x05, "a"), Level({}),
                            Level({0xFF, 0x5A}, {}, 0x00, longNote),
                            {0x00, 0x01, 0x04}, Level({}), Level({}), Level({}),
                            {0x01, 0x01, 0x0B}, Level({}), Level({}), Level({}, {}, 0x02)});
    Reading r;
    Read(file, r);
    ASSERT_TRUE(r.result.IsOk()) << r.result.Detail;
    const TVM2Document& doc = r.document;
    EXPECT_EQ(doc.CardTracks(), 3);
    EXPECT_EQ(doc.MaxLevel(), 3);
    EXPECT_EQ(doc.Language(), 2);
    EXPECT_TRUE(doc.LockCorrection());
    EXPECT_EQ(doc.CodeInterval(), 15);

    // Record (3, 2) is cell (4, 3). Flags 0x05 give Repeat 1 and Click 2, and the 60-byte note is
    // cut to 50.
    const TMacroButton* macro = doc.GetKey(4, 3);
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(macro->Func, kFuncMacro);
    EXPECT_EQ(macro->Levels[0].Codes[0], "\x1C");
    EXPECT_EQ(macro->Levels[0].Codes[1], "\xF0\x1C");
    EXPECT_EQ(macro->Levels[0].Repeat, 1);
    EXPECT_EQ(macro->Levels[0].Click, 2);
    EXPECT_EQ(macro->Levels[0].Note, "a");
    EXPECT_TRUE(IsLevelEmpty(macro->Levels[1]));
    EXPECT_EQ(macro->Levels[2].Codes[0], "\xFF\x5A");
    EXPECT_EQ(macro->Levels[2].Note, std::string(50, 'n'));
    EXPECT_TRUE(IsLevelEmpty(macro->Levels[3]));

    // Function 4 stays 4; only function 0 became kFuncMacro above, and 11 becomes kFuncNone below.
    const TMacroButton* levelSwitch = doc.GetKey(1, 2);
    ASSERT_NE(levelSwitch, nullptr);
    EXPECT_EQ(levelSwitch->Func, 4);

    // Function 11 with content is kept as it stands: only blank records are dropped.
    const TMacroButton* unassigned = doc.GetKey(2, 2);
    ASSERT_NE(unassigned, nullptr);
    EXPECT_EQ(unassigned->Func, kFuncNone);
    EXPECT_EQ(unassigned->Levels[2].Click, 1);
    // Three records, three cells: no record here was blank.
    EXPECT_EQ(doc.Cells().Count(), 3u);
}

TEST(OldFormat, CardRecordAlwaysHasFourLevels)
{
    // One level per key, yet the card record (FF, FF) carries four tracks; a key follows it.
    const Bytes file = Cat({Type7Header(0x00, 0x00, 0x01),
                            {0xFF, 0xFF, 0x0B}, Level({0x3B}), Level({}), Level({}, {}, 0x06),
                            Level({0x4C}, {0x5A}, 0x00, "t4"),
                            {0x02, 0x00, 0x00}, Level({0x1C})});
    Reading r;
    Read(file, r);
    ASSERT_TRUE(r.result.IsOk()) << r.result.Detail;
    // The fourth track's release code and note arrive intact, and the next key lands at cell (3,
    // 1), so the card took exactly four tracks.
    const TMacroButton& card = r.document.Card();
    EXPECT_EQ(card.Func, kFuncNone);
    EXPECT_EQ(card.Levels[0].Codes[0], "\x3B");
    // Flags 0x06 give Click 3.
    EXPECT_EQ(card.Levels[2].Click, 3);
    EXPECT_EQ(card.Levels[3].Codes[1], "\x5A");
    EXPECT_EQ(card.Levels[3].Note, "t4");
    ASSERT_NE(r.document.GetKey(3, 1), nullptr);
    EXPECT_EQ(r.document.GetKey(3, 1)->Levels[0].Codes[0], "\x1C");
    EXPECT_EQ(r.document.Cells().Count(), 1u);
}

TEST(OldFormat, ColumnFFIsTheCardRecordWhateverItsRow)
{
    // Type 4 (15 x 7), three levels per key: 105 kinds, then the card record at row 0 with four
    // tracks, each press 11, release 22, click 1 (older writers gave the card any row), then a key.
    const Bytes track = {0x01, 0x11, 0x01, 0x22, 0x02, 0x00, 0x00};
    // Rows 0, 7, 0xFE and 0xFF must all be taken as the card record because its column is 0xFF.
    for (const std::uint8_t row : {std::uint8_t{0x00}, std::uint8_t{0x07}, std::uint8_t{0xFE}, std::uint8_t{0xFF}}) {
        // If the card record were read with any track count but four, the key after it would not
        // land at cell (1, 1).
        const Bytes file = Cat({{0x04, 0x51, 0x02, 0x00, 0x01}, Bytes(105, 0x00), {0xFF, row, 0x0B},
                                track, track, track, track, {0x00, 0x00, 0x00}, Level({0x1C}), Level({}), Level({})});
        Reading r;
        Read(file, r);
        ASSERT_TRUE(r.result.IsOk()) << int(row) << ": " << r.result.Detail;
        const TMacroButton& card = r.document.Card();
        EXPECT_EQ(card.Func, kFuncNone) << int(row);
        for (int level = 0; level < kLevelCount; ++level) {
            EXPECT_EQ(card.Levels[level].Codes[0], "\x11") << int(row) << " track " << level;
            EXPECT_EQ(card.Levels[level].Codes[1], "\x22") << int(row) << " track " << level;
            EXPECT_EQ(card.Levels[level].Click, 1) << int(row) << " track " << level;
            EXPECT_EQ(card.Levels[level].Repeat, 0) << int(row) << " track " << level;
        }
        // The card takes no cell: only the key after it is in the grid.
        EXPECT_EQ(r.document.Cells().Count(), 1u) << int(row);
        EXPECT_NE(r.document.GetKey(1, 1), nullptr) << int(row);
    }
}

TEST(OldFormat, BlankRecordsAreDroppedAndLaterRecordsReplaceEarlier)
{
    const Bytes file = Cat({Type7Header(0x00, 0x00, 0x01),
                            {0x00, 0x00, 0x00}, Level({0x1C}),
                            {0x00, 0x00, 0x00}, Level({0x32}),
                            {0x00, 0x00, 0x0B}, Level({}),
                            {0x01, 0x00, 0x0B}, Level({}),
                            {0xFF, 0xFF, 0x0B}, Level({}), Level({}), Level({}), Level({})});
    Reading r;
    Read(file, r);
    ASSERT_TRUE(r.result.IsOk()) << r.result.Detail;
    // Two records for (0, 0): the second's codes win. The blank function 11 record that follows
    // does not clear the cell, and the blank card record leaves Card() blank.
    EXPECT_EQ(r.document.Cells().Count(), 1u);
    ASSERT_NE(r.document.GetKey(1, 1), nullptr);
    EXPECT_EQ(r.document.GetKey(1, 1)->Levels[0].Codes[0], "\x32");
    EXPECT_TRUE(IsKeyBlank(&r.document.Card()));
}

TEST(OldFormat, KindTableSizeFollowsTheKeyboardType)
{
    struct Case { std::uint8_t type; int tableBytes; };
    // Kind table length per keyboard type; type 5 has none. Filling the table with 0x04 also shows
    // that kind 4 is accepted.
    const Case cases[] = {{1, 64}, {2, 64}, {3, 128}, {4, 105}, {5, 0}, {6, 32}, {7, 12}};
    for (const Case& c : cases) {
        // The table, then a key at (0, 0): read with the wrong table size it would not land there.
        const Bytes file = Cat({{c.type, 0x51, 0x00, 0x00, 0x01}, Bytes(c.tableBytes, 0x04),
                                {0x00, 0x00, 0x00}, Level({0x1C})});
        Reading r;
        Read(file, r);
        ASSERT_TRUE(r.result.IsOk()) << int(c.type) << " " << r.result.Detail;
        ASSERT_NE(r.document.GetKey(1, 1), nullptr) << int(c.type);
        EXPECT_EQ(r.document.GetKey(1, 1)->Levels[0].Codes[0], "\x1C") << int(c.type);
    }
}

TEST(OldFormat, RecordsMoveOneCellDownAndRightUpToTheGridEdge)
{
    struct Case { std::uint8_t column, row; int cellColumn, cellRow; };
    // Each record gets one added to column and row: (253, 254) becomes (254, 255) and (254, 0)
    // becomes (255, 1).
    const Case cases[] = {{0, 0, 1, 1}, {21, 7, 22, 8}, {253, 254, 254, 255}, {254, 0, 255, 1}, {254, 253, 255, 254}};
    for (const Case& c : cases) {
        const Bytes file = Cat({Type7Header(0x00, 0x00, 0x01), {c.column, c.row, 0x03}, Level({})});
        Reading r;
        Read(file, r);
        ASSERT_TRUE(r.result.IsOk()) << r.result.Detail;
        ASSERT_NE(r.document.GetKey(c.cellColumn, c.cellRow), nullptr) << c.cellColumn << "," << c.cellRow;
        EXPECT_EQ(r.document.GetKey(c.cellColumn, c.cellRow)->Func, 3);
        // Function 3 with no codes is kept, so a record need not carry codes to take a cell.
        EXPECT_EQ(r.document.Cells().Count(), 1u);
    }
}

TEST(OldFormat, OutOfRangeValuesAreFormatErrors)
{
    // A valid key record placed after the varied headers, so each case's error comes from the
    // value under test.
    const Bytes key = Cat({{0x00, 0x00, 0x00}, Level({0x1C})});
    struct Case { const char* what; Bytes file; };
    // These cases fix the limits: a code interval up to 15 (16 fails), kinds up to 4, functions up
    // to 11, and keyboard types 1 to 7 only.
    const Case cases[] = {
        {"code interval 16", Cat({Type7Header(0x00, 0x00, 0x10), key})},
        {"key kind 5", Cat({{0x07, 0x51, 0x00, 0x00, 0x01}, Bytes(11, 0x00), {0x05}, key})},
        {"key function 12", Cat({Type7Header(0x00, 0x00, 0x01), {0x00, 0x00, 0x0C}, Level({0x1C})})},
        {"key function 255", Cat({Type7Header(0x00, 0x00, 0x01), {0x00, 0x00, 0xFF}, Level({0x1C})})},
        {"keyboard type 0", Cat({{0x00, 0x51, 0x00, 0x00, 0x01}, key})},
        {"keyboard type 8", Cat({{0x08, 0x51, 0x00, 0x00, 0x01}, Bytes(12, 0x00), key})},
        {"keyboard type 200", Cat({{0xC8, 0x51, 0x00, 0x00, 0x01}, key})},
        // Row 0xFF puts a key below row 255.
        {"row past the grid", Cat({Type7Header(0x00, 0x00, 0x01), {0x00, 0xFF, 0x00}, Level({0x1C})})},
        // (254, 254) would be the cell 255, 255 that stands for the card reader in layout files.
        {"the card cell", Cat({Type7Header(0x00, 0x00, 0x01), {0xFE, 0xFE, 0x00}, Level({0x1C})})},
        {"error after good keys", Cat({Type7Header(0x00, 0x00, 0x01), key, {0x01, 0x00, 0x0C}, Level({})})},
    };
    for (const Case& c : cases) {
        Reading r;
        Read(c.file, r);
        // Every case ends in FormatError, even when good keys were read before the bad one.
        EXPECT_EQ(r.result.Outcome, FileOutcome::FormatError) << c.what << ": " << r.result.Detail;
        // The message carries the file path in parentheses after the fixed text.
        EXPECT_EQ(r.result.Text, "Ошибка чтения раскладки.\n\r(/data/old.vmo)") << c.what;
    }
}

TEST(OldFormat, FileEndingInsideHeaderTableOrRecordIsAFileError)
{
    const Bytes head = Type7Header(0x01, 0x00, 0x01);
    const Bytes first = Cat({{0x00, 0x00, 0x00}, Level({0x1C}, {0xF0, 0x1C}, 0x01, "ab"), Level({0x32})});
    const Bytes second = Cat({{0xFF, 0xFF, 0x0B}, Level({0x3B}), Level({}), Level({}), Level({}, {}, 0x00, "xyz")});
    const Bytes file = Cat({head, first, second});
    // The end of the header with its table, the end of the first record and the end of the whole
    // file are the only lengths at which reading stops cleanly.
    const std::size_t boundaries[] = {head.size(), head.size() + first.size(), file.size()};
    // Every prefix from 2 bytes up, because Read needs the type and version bytes.
    for (std::size_t length = 2; length <= file.size(); ++length) {
        Reading r;
        Read(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)), r);
        const bool atBoundary = std::find(std::begin(boundaries), std::end(boundaries), length) != std::end(boundaries);
        if (atBoundary) {
            EXPECT_TRUE(r.result.IsOk()) << length << ": " << r.result.Detail;
        } else {
            EXPECT_EQ(r.result.Outcome, FileOutcome::FileError) << length;
            // Offset equals the prefix length: the error is placed where the bytes ran out.
            EXPECT_EQ(r.result.Offset, length) << length;
        }
    }
}

TEST(OldFormat, OpenedFileIsConvertedIntoANewModifiedLayoutThatSavesAndReadsBack)
{
    // Levels byte 0x07 gives four stored levels per key and card tracks 1; language byte 0x81
    // gives language 1 with lock correction.
    const Bytes file = Cat({Type7Header(0x07, 0x81, 0x02),
                            {0x00, 0x00, 0x00}, Level({0x1C}, {0xF0, 0x1C}, 0x03, "n"), Level({}), Level({}), Level({0x32}),
                            {0x01, 0x02, 0x06}, Level({}), Level({}), Level({}), Level({}),
                            {0xFE, 0x05, 0x00}, Level({0x1C}, {0xF0, 0x1C}, 0x03, "n"), Level({}), Level({}), Level({0x32}),
                            {0xFF, 0xFF, 0x0B}, Level({0x3B}, {}, 0x06), Level({}), Level({}), Level({})});
    const std::string path = WriteTemp("convert.vmo", file);

    TVM2Document declined;
    Answer no(PromptAnswer::No);
    declined.SetPrompter(&no);
    // Answering No stops the open with ConversionDeclined after exactly this question.
    EXPECT_EQ(declined.LoadFromFile(path).Outcome, FileOutcome::ConversionDeclined);
    EXPECT_EQ(no.question, "Формат файла соответсвует формату программы Vormatic 1.5. "
                           "Преобразовать файл в формат Vormatic 2.0?");

    TVM2Document doc;
    Answer yes(PromptAnswer::Yes);
    doc.SetPrompter(&yes);
    const FileResult result = doc.LoadFromFile(path);
    ASSERT_TRUE(result.IsOk()) << result.Detail;
    // The converted layout is modified and untitled: the .vmo path is not kept as its file name.
    EXPECT_TRUE(doc.Modified());
    EXPECT_FALSE(doc.HasFile());
    EXPECT_EQ(doc.FileName(), "");
    EXPECT_EQ(doc.Cells().Count(), 3u);
    EXPECT_EQ(doc.CardTracks(), 1);
    EXPECT_EQ(doc.Language(), 1);
    EXPECT_TRUE(doc.LockCorrection());
    // Record (0xFE, 5) becomes cell (255, 6), the last column a key may use.
    ASSERT_NE(doc.GetKey(255, 6), nullptr);

    // The converted layout is stored in the current format and reads back the same.
    const std::string saved = (std::filesystem::path(testing::TempDir()) / "converted.vmd").string();
    ASSERT_TRUE(doc.SaveToFile(saved).IsOk());
    TVM2Document back;
    ASSERT_TRUE(back.LoadFromFile(saved).IsOk());
    EXPECT_EQ(back.Cells().Count(), doc.Cells().Count());
    doc.Cells().ForEach([&back](int column, int row, const TMacroButton& key) {
        // Every converted key, found by its cell, must equal the key read back.
        EXPECT_TRUE(KeysEqual(&key, back.GetKey(column, row))) << column << "," << row;
    });
    EXPECT_TRUE(KeysEqual(&back.Card(), &doc.Card()));
    EXPECT_EQ(back.CardTracks(), doc.CardTracks());
    EXPECT_EQ(back.Language(), doc.Language());
    EXPECT_EQ(back.LockCorrection(), doc.LockCorrection());
    EXPECT_EQ(back.CodeInterval(), doc.CodeInterval());
    EXPECT_EQ(back.MaxLevel(), 3);
}
