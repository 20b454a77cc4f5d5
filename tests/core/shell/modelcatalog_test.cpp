#include "core/shell/modelcatalog.h"

#include <gtest/gtest.h>

using vm::ModelCatalog;

namespace {

const std::string kGood =
    "; models\n"
    "[40]\n"
    "Title=Тест-40\n"
    "About=проверочная клавиатура\n"
    "Text=настольное\n"
    "Numeration=1\n"
    "KeyCount=30\n"
    "Columns=8\n"
    "Rows=4\n"
    "Size=4096\n"
    "CheckType=1\n"
    "TranslateFile=T40.TAB\n";

// A second model; each bad case below replaces one of its lines.
const std::string kSecond =
    "[7]\n"                  // line 14
    "Title=Семь\n"           // 15
    "Numeration=0\n"         // 16
    "KeyCount=12\n"          // 17
    "Columns=4\n"            // 18
    "Rows=3\n"               // 19
    "Size=2048\n"            // 20
    "CheckType=0\n"          // 21
    "TranslateFile=T7.TAB\n"; // 22

// Replaces only the first occurrence of from. The text must contain it, or replace throws
// std::out_of_range.
std::string withLine(const std::string& text, const std::string& from, const std::string& to)
{
    std::string s = text;
    s.replace(s.find(from), from.size(), to);
    return s;
}

} // namespace

TEST(ModelCatalog, ReadsModelsWithCommentsBomCrlfAndAnyKeyCase)
{
    // A byte order mark, a line with CRLF and spaces around a lower-case key all read as plain
    // lines.
    std::string text = "\xEF\xBB\xBF" + kGood + "\n" + kSecond;
    text = withLine(text, "Rows=4\n", "  rows = 4 \r\n");
    // Turning Text into a comment shows that Text may be absent; it then reads as empty.
    text = withLine(text, "Text=настольное\n", "; Text is optional\n");
    const ModelCatalog catalog = ModelCatalog::parse(text);
    ASSERT_TRUE(catalog.problems().empty()) << catalog.problems().front().message;
    ASSERT_EQ(catalog.models().size(), 2u);
    // Models are ordered by number, so 7 comes first even though it is listed second.
    EXPECT_EQ(catalog.models()[0].id, "7");   // sorted by number
    // Ids are compared as numbers, so 040 finds model 40, while a letter O or an empty id finds
    // nothing.
    const vm::KeyboardModel* m = catalog.find("040");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->title, "Тест-40");
    EXPECT_EQ(m->about, "проверочная клавиатура");
    EXPECT_EQ(m->text, "");
    EXPECT_EQ(m->numeration, 1);
    EXPECT_EQ(m->keyCount, 30);
    EXPECT_EQ(m->columns, 8);
    EXPECT_EQ(m->rows, 4);
    EXPECT_EQ(m->size, 4096);
    EXPECT_EQ(m->checkType, 1);
    EXPECT_EQ(m->translateFile, "T40.TAB");
    EXPECT_EQ(catalog.find("41"), nullptr);
    EXPECT_EQ(catalog.find("4O"), nullptr);
    EXPECT_EQ(catalog.find(""), nullptr);
}

// A faulty section is left out with one problem at its line; the good model stays.
TEST(ModelCatalog, FaultySectionIsReportedAndLeftOut)
{
    // A missing value is reported at the section header (14) and a repeated one at its second
    // occurrence (21). A matrix of 100 x 3 = 300 keys is reported at the Rows line (19). KeyCount
    // 13 exceeds the 4 x 3 = 12 places. Each message is matched as a substring.
    struct Case {
        std::string from, to;
        int line;
        std::string message;
    } cases[] = {
        {"Size=2048\n", "", 14, "модель 7: не указан параметр \"Size\""},
        {"Title=Семь\n", "Title=\n", 15, "модель 7: пустой параметр \"Title\""},
        {"Size=2048\n", "Size=2048\nSize=4096\n", 21, "параметр \"Size\" указан повторно"},
        {"Size=2048\n", "Sise=2048\n", 20, "неизвестный параметр \"Sise\""},
        {"Size=2048\n", "Size 2048\n", 20, "ожидается ПАРАМЕТР=ЗНАЧЕНИЕ"},
        {"Size=2048\n", "Size=32\n", 20, "модель 7: значение параметра \"Size\" должно быть числом от 33 до 65535: \"32\""},
        {"Size=2048\n", "Size=65536\n", 20, "должно быть числом от 33 до 65535"},
        {"CheckType=0\n", "CheckType=2\n", 21, "\"CheckType\" должно быть числом от 0 до 1"},
        {"Columns=4\n", "Columns=0\n", 18, "\"Columns\" должно быть числом от 1 до 255"},
        {"Columns=4\n", "Columns=-4\n", 18, "\"Columns\" должно быть числом от 1 до 255"},
        {"Columns=4\n", "Columns=4x\n", 18, "\"Columns\" должно быть числом"},
        {"Columns=4\n", "Columns=100\n", 19, "модель 7: в матрице 100x3 больше 255 клавиш"},
        {"KeyCount=12\n", "KeyCount=13\n", 17, "модель 7: клавиш (13) больше, чем мест в матрице (12)"},
        {"TranslateFile=T7.TAB\n", "TranslateFile=../T7.TAB\n", 22, "имя файла декодирующей таблицы должно быть без папки"},
        {"TranslateFile=T7.TAB\n", "TranslateFile=C:T7.TAB\n", 22, "без папки"},
        {"Title=Семь\n", "Title=" + std::string(256, 'a') + "\n", 15, "\"Title\" длиннее 255 знаков"},
        {"Title=Семь\n", "Title=\xE2\x9C\x93\n", 15, "вне кодовой страницы 1251"},
        {"[7]\n", "[7a]\n", 14, "неверный идентификатор модели \"7a\""},
        {"[7]\n", "[7\n", 14, "ожидается [ИДЕНТИФИКАТОР] модели"},
        {"[7]\n", "[40]\n", 14, "модель 40 описана повторно"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Each case joins the good model with a copy of kSecond that has one line replaced, so
        // only the damaged section can fail.
        const ModelCatalog catalog = ModelCatalog::parse(kGood + "\n" + withLine(kSecond, c.from, c.to));
        ASSERT_EQ(catalog.problems().size(), 1u);
        EXPECT_EQ(catalog.problems()[0].line, c.line);
        EXPECT_NE(catalog.problems()[0].message.find(c.message), std::string::npos) << catalog.problems()[0].message;
        // The good model 40 survives every fault in model 7.
        ASSERT_EQ(catalog.models().size(), 1u);
        EXPECT_EQ(catalog.models()[0].id, "40");
        EXPECT_EQ(catalog.models()[0].title, "Тест-40");
    }
}

TEST(ModelCatalog, TextThatIsNotUtf8IsReadAsCodePage1251)
{
    // "Семь" in code page 1251, "€" (0x88) included, and a stray high byte that UTF-8 cannot start with.
    const ModelCatalog catalog = ModelCatalog::parse(withLine(kSecond, "Семь", "\xD1\xE5\xEC\xFC \x88"));
    ASSERT_TRUE(catalog.problems().empty()) << catalog.problems().front().message;
    ASSERT_EQ(catalog.models().size(), 1u);
    EXPECT_EQ(catalog.models()[0].title, "Семь €");
}

TEST(ModelCatalog, LinesBeforeTheFirstSectionAreReported)
{
    const ModelCatalog catalog = ModelCatalog::parse("Title=x\n" + kGood);
    ASSERT_EQ(catalog.problems().size(), 1u);
    EXPECT_EQ(catalog.problems()[0].line, 1);
    EXPECT_EQ(catalog.problems()[0].message, "строка вне раздела модели");
    EXPECT_EQ(catalog.models().size(), 1u);
}

TEST(ModelCatalog, EmptyTextHasNoModels)
{
    // Empty text yields neither a model nor a problem.
    const ModelCatalog catalog = ModelCatalog::parse("");
    EXPECT_TRUE(catalog.models().empty());
    EXPECT_TRUE(catalog.problems().empty());
}
