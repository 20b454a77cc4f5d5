/*
 * Tests JsonReader's pull interface through Echo, which recurses by the kind Peek reports.
 * Readable inputs must echo exactly and end cleanly at Finish. Broken ones must fail with the
 * offset and message the reader reports. Skip must step over a nested member and leave the reader
 * at the next one.
 */
#include "core/text/jsonreader.h"

#include <gtest/gtest.h>

#include <string>

using namespace vm;

namespace {

// Writes any JSON value back in one canonical line, to show what the reader saw.
bool Echo(JsonReader& json, std::string& out)
{
    switch (json.Peek()) {
    case JsonReader::Kind::Null:
        out += "null";
        return json.ReadNull();
    case JsonReader::Kind::Boolean: {
        bool value = false;
        if (!json.ReadBoolean(value))
            return false;
        out += value ? "true" : "false";
        return true;
    }
    case JsonReader::Kind::Number: {
        double value = 0;
        if (!json.ReadNumber(value))
            return false;
        // std::to_string prints six decimals, hence 1.000000 in the expected text.
        out += std::to_string(value);
        return true;
    }
    case JsonReader::Kind::String: {
        std::string value;
        if (!json.ReadString(value))
            return false;
        // Angle brackets keep string values apart from numbers and member names in the echo.
        out += "<" + value + ">";
        return true;
    }
    case JsonReader::Kind::Array: {
        if (!json.EnterArray())
            return false;
        out += "[";
        bool first = true;
        // NextItem is false both at the closing bracket and on error, so Failed() after the loop
        // tells the two apart.
        while (json.NextItem()) {
            out += first ? "" : ",";
            first = false;
            if (!Echo(json, out))
                return false;
        }
        out += "]";
        return !json.Failed();
    }
    case JsonReader::Kind::Object: {
        if (!json.EnterObject())
            return false;
        out += "{";
        bool first = true;
        std::string name;
        while (json.NextMember(name)) {
            out += (first ? "" : ",") + name + "=";
            first = false;
            if (!Echo(json, out))
                return false;
        }
        out += "}";
        return !json.Failed();
    }
    case JsonReader::Kind::Invalid:
        break;
    }
    // Invalid, or any kind not handled above, gives false without reading.
    return false;
}

} // namespace

TEST(JsonReader, ReadsEveryKindOfValue)
{
    struct Case { std::string json; std::string seen; };
    const Case cases[] = {
        {" { \"a\" : [ 1 , -0.5e1, 2E+2 ], \"b\":{}, \"c\":[], \"d\":null,\"e\":true,\"f\":false } \r\n",
         "{a=[1.000000,-5.000000,200.000000],b={},c=[],d=null,e=true,f=false}"},
        {R"(["\"\\\/\b\f\n\r\t", "\u0041\u0439\u20AC", "\uD83D\uDE00", "Ключ"])",
         "[<\"\\/\b\f\n\r\t>,<Aй€>,<\xF0\x9F\x98\x80>,<Ключ>]"},
        {R"("\u0000x")", std::string("<\0x>", 4)},
        {"0", "0.000000"},
    };
    for (const Case& c : cases) {
        JsonReader json(c.json);
        std::string seen;
        EXPECT_TRUE(Echo(json, seen) && json.Finish()) << c.json << ": " << json.ErrorText();
        EXPECT_EQ(seen, c.seen) << c.json;
    }
}

TEST(JsonReader, SyntaxErrorsSayWhere)
{
    struct Case { std::string json; std::size_t offset; const char* text; };
    // Offsets point at the token where another was expected: 8 is the '}' after the trailing
    // comma, and in [01] it is the 1 after a leading zero. They point at the first character of a
    // bad number, an unclosed string or a non-UTF-8 string, and at the backslash of a bad escape.
    // They point at the tab itself for a control character, at the text's end for a cut-off array,
    // and at the first bracket past kMaxDepth.
    const Case cases[] = {
        {"", 0, "текст кончился, ожидается значение"},
        {"{\"a\": 1,}", 8, "ожидается имя поля в кавычках"},
        {"{\"a\" 1}", 5, "ожидается : после имени поля"},
        {"{\"a\": 1 \"b\": 2}", 8, "ожидается , или }"},
        {"[1 2]", 3, "ожидается , или ]"},
        {"[1,]", 3, "ожидается значение"},
        {"[01]", 2, "ожидается , или ]"},
        {"[-]", 1, "неверное число"},
        {"[1.]", 1, "неверное число"},
        {"[1e]", 1, "неверное число"},
        {"[tru]", 1, "ожидается значение"},
        {"[\"a", 1, "строка не закрыта"},
        {"[\"a\tb\"]", 3, "управляющий символ внутри строки"},
        {"[\"\\x\"]", 2, "неверная escape-последовательность"},
        {"[\"\\u12G4\"]", 2, "неверная escape-последовательность"},
        {"[\"\\uDC00\"]", 2, "одиночная половина суррогатной пары"},
        {"[\"\\uD800x\"]", 2, "одиночная половина суррогатной пары"},
        {"[\"\xC0\xAF\"]", 1, "строка не в кодировке UTF-8"},
        {"[1", 2, "текст кончился внутри массива"},
        {"{} {}", 3, "лишний текст после конца"},
        {std::string(JsonReader::kMaxDepth + 1, '['), JsonReader::kMaxDepth, "слишком глубокая вложенность"},
    };
    for (const Case& c : cases) {
        JsonReader json(c.json);
        std::string seen;
        // Either the walk or Finish may report the fault; Failed() is checked either way.
        EXPECT_FALSE(Echo(json, seen) && json.Finish()) << c.json;
        EXPECT_TRUE(json.Failed()) << c.json;
        EXPECT_EQ(json.ErrorOffset(), c.offset) << c.json;
        EXPECT_EQ(json.ErrorText(), c.text) << c.json;
    }
}

TEST(JsonReader, SkipStepsOverAnyValue)
{
    // The string "]}" inside the skipped value must not end the skip early.
    JsonReader json(R"({"skip": {"x": [1, {"y": "]}"}], "z": null}, "keep": 7})");
    ASSERT_TRUE(json.EnterObject());
    std::string name;
    ASSERT_TRUE(json.NextMember(name));
    EXPECT_EQ(name, "skip");
    ASSERT_TRUE(json.Skip());
    ASSERT_TRUE(json.NextMember(name));
    EXPECT_EQ(name, "keep");
    double value = 0;
    ASSERT_TRUE(json.ReadNumber(value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(json.NextMember(name));
    EXPECT_TRUE(json.Finish()) << json.ErrorText();
}
