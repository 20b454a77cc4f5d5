/*
 * Checks the layout JSON export and import. Documents read from raw file bytes must survive
 * LayoutToJson followed by LayoutFromJson unchanged. Keys with nothing to store are dropped on
 * import. Malformed JSON is refused with a message that names the path of the offending field.
 * Each refusal case starts from a fresh document, and the error text goes into the string passed
 * by reference.
 */
#include "core/model/layoutjson.h"

#include "core/model/tvm2document.h"
#include "layoutfixtures.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace vm;

// Files the reader takes although the program's own edits never make them: each must come back
// from its JSON as the same document.
TEST(LayoutJson, EveryFileTheReaderAcceptsExportsAndImportsBack)
{
    struct Case { const char* what; const char* body; };
    // Each body follows the two header bytes, and the file reader must accept it before the JSON
    // round trip is checked.
    const Case cases[] = {
        {"one bookmark on two cells", "42 01 01 94 01 4D 02 42 02 01 93 01 6E 94 01 4D 02"},
        {"extreme properties", "21 FC 22 FF 23 00 28 00"},
        {"a card record with a function", "40 FF FF 27 03 24 02 26 03 01"},
        {"column 255 and a copy onto the card cell", "40 FF 01 27 00 24 00 90 01 1C 01 41 FF FF"},
        {"function 11 with content", "40 02 02 27 0B 24 01 92 01 6E 01"},
        {"codes given in two parts, repeat and click of 255",
         "40 03 03 27 00 24 00 90 01 1C 90 02 F0 1C 25 FF 26 FF 01"},
        {"every byte of the code page in notes", "42 04 04 93 04 00 09 98 FF 94 02 1F 7F 02 42 FF FF 93 01 41 02"},
        {"a group whose master is not its first cell", "96 06 04 02 03 01 04 02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("in.vmd");
        TempFolder::Write(path, Hex(std::string("FF 52 ") + c.body));
        TVM2Document original;
        const FileResult read = original.LoadFromFile(path);
        // The failure detail is streamed so that a refused file shows why.
        ASSERT_TRUE(read.IsOk()) << read.Detail;

        const std::string json = LayoutToJson(original);
        TVM2Document back;
        std::string error;
        ASSERT_TRUE(LayoutFromJson(json, back, error)) << error << "\n" << json;
        // Equal dumps show the imported document matches the original, and equal JSON on re-export
        // shows that the same content always exports the same way.
        EXPECT_EQ(Dump(back), Dump(original));
        EXPECT_EQ(LayoutToJson(back), json);
    }
}

TEST(LayoutJson, AKeyWithoutContentIsNotStored)
{
    // Keys 1 and 2 have function 0 and no content, and key 3 has function 11 and no levels. Only
    // the key with a repeat of 1 and the key with function 7 are expected to be stored, so
    // function 11 alone does not keep a key but 7 does.
    const std::string json = R"({"Keys": [
        {"Column": 1, "Row": 1, "Func": 0},
        {"Column": 2, "Row": 1, "Func": 0, "Levels": [{}, {"Press": "", "Repeat": 0}]},
        {"Column": 3, "Row": 1, "Func": 11},
        {"Column": 4, "Row": 1, "Func": 0, "Levels": [{"Repeat": 1}]},
        {"Column": 5, "Row": 1, "Func": 7}]})";
    TVM2Document doc;
    std::string error;
    ASSERT_TRUE(LayoutFromJson(json, doc, error)) << error;
    EXPECT_EQ(doc.Cells().Count(), 2u);
    ASSERT_NE(doc.GetKey(4, 1), nullptr);
    EXPECT_EQ(doc.GetKey(4, 1)->Levels[0].Repeat, 1);
    ASSERT_NE(doc.GetKey(5, 1), nullptr);
    EXPECT_EQ(doc.GetKey(5, 1)->Func, 7);
}

TEST(LayoutJson, RefusalsSayWhereAndWhat)
{
    struct Case { std::string json; std::string error; };
    // Field errors share one prefix, followed by a path such as Keys[0].Levels[0].Press and the
    // reason. The last case has text after the closing brace and gets a syntax prefix with the
    // zero-based offset of the '[', which is 16 counted through the text.
    const Case cases[] = {
        {R"({"Keys": [{"Column": 1, "Row": 1, "Column": 2}]})",
         "Неверный JSON раскладки: Keys[0].Column: поле указано дважды"},
        {R"({"Notes": [{"Column": 1, "Row": 1, "Mark": "M"}, {"Column": 1, "Row": 1, "Mark": "N"}]})",
         "Неверный JSON раскладки: Notes[1]: ячейка 1, 1 указана дважды"},
        {R"({"Groups": [{"Column": 1, "Row": 1, "MasterColumn": 1, "Left": 1, "Top": 1, "Right": 1, "Bottom": 1}]})",
         "Неверный JSON раскладки: Groups[0].MasterRow: поле обязательно"},
        {R"({"Keys": [{"Column": 1, "Row": 1, "Levels": [{"Press": 12}]}]})",
         "Неверный JSON раскладки: Keys[0].Levels[0].Press: ожидается строка"},
        {R"({"Buffered": null})", "Неверный JSON раскладки: Buffered: ожидается true или false"},
        {R"({"MaxLevel": 1} [)", "Неверный JSON (позиция 16): лишний текст после конца"},
    };
    for (const Case& c : cases) {
        TVM2Document doc;
        std::string error;
        // Each case uses a fresh document, so one refusal cannot affect the next.
        EXPECT_FALSE(LayoutFromJson(c.json, doc, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}
