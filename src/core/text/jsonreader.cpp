/*
 * A pull parser over a string view: mPos only moves forward, mOpen holds one entry per open
 * container with its closing character and whether its first element is still to come, and the
 * first error sticks in mFailed, mErrorOffset and mErrorText. Peek skips white space and
 * classifies a value by its first character only; the Read and Skip calls then check the full
 * form. A container must be entered before NextMember or NextItem is called, and those are looped
 * until false, which consumes the closing bracket and pops the entry. Finish is the last call.
 */
#include "core/text/jsonreader.h"

#include "core/text/hexdigit.h"
#include "core/text/utf8.h"

#include <charconv>

namespace vm {

namespace {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

JsonReader::JsonReader(std::string_view text)
    : mText(text)
{
}

// Only the first failure is recorded, so later calls that fail because of it cannot move the
// reported place. It always returns false so callers can return its result directly.
bool JsonReader::Fail(std::size_t offset, const char* what)
{
    if (!mFailed) {
        mFailed = true;
        mErrorOffset = offset;
        mErrorText = what;
    }
    return false;
}

void JsonReader::SkipWhiteSpace()
{
    while (mPos < mText.size()) {
        const char c = mText[mPos];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return;
        ++mPos;
    }
}

// 't', 'f' and 'n' only guess the kind; Literal later checks the whole word, so "nope" passes Peek
// as Null and fails in ReadNull.
JsonReader::Kind JsonReader::Peek()
{
    if (mFailed)
        return Kind::Invalid;
    SkipWhiteSpace();
    if (mPos >= mText.size()) {
        Fail(mPos, "текст кончился, ожидается значение");
        return Kind::Invalid;
    }
    const char c = mText[mPos];
    switch (c) {
    case '{':
        return Kind::Object;
    case '[':
        return Kind::Array;
    case '"':
        return Kind::String;
    case 't':
    case 'f':
        return Kind::Boolean;
    case 'n':
        return Kind::Null;
    default:
        if (c == '-' || IsDigit(c))
            return Kind::Number;
        Fail(mPos, "ожидается значение");
        return Kind::Invalid;
    }
}

bool JsonReader::Enter(char open, char close, const char* expected)
{
    if (mFailed)
        return false;
    SkipWhiteSpace();
    if (mPos >= mText.size() || mText[mPos] != open)
        return Fail(mPos, expected);
    // The depth is checked before anything is consumed, so Skip, which enters one level per
    // recursive call, recurses at most kMaxDepth deep.
    if (mOpen.size() >= kMaxDepth)
        return Fail(mPos, "слишком глубокая вложенность");
    ++mPos;
    mOpen.push_back({close, true});
    return true;
}

bool JsonReader::EnterObject()
{
    return Enter('{', '}', "ожидается объект");
}

bool JsonReader::EnterArray()
{
    return Enter('[', ']', "ожидается массив");
}

bool JsonReader::NextInContainer(char close)
{
    if (mFailed)
        return false;
    if (mOpen.empty() || mOpen.back().close != close)
        return Fail(mPos, close == '}' ? "здесь нет объекта" : "здесь нет массива");
    SkipWhiteSpace();
    if (mPos >= mText.size())
        return Fail(mPos, close == '}' ? "текст кончился внутри объекта" : "текст кончился внутри массива");
    // The closing bracket ends the loop: it is consumed and the container's entry popped, so the
    // caller is back in the enclosing container.
    if (mText[mPos] == close) {
        ++mPos;
        mOpen.pop_back();
        return false;
    }
    // The first element needs no comma before it; each later one must be preceded by a comma,
    // consumed here together with the white space after it.
    if (mOpen.back().first) {
        mOpen.back().first = false;
        return true;
    }
    if (mText[mPos] != ',')
        return Fail(mPos, close == '}' ? "ожидается , или }" : "ожидается , или ]");
    ++mPos;
    SkipWhiteSpace();
    return true;
}

bool JsonReader::NextMember(std::string& name)
{
    if (!NextInContainer('}'))
        return false;
    // NextInContainer has already skipped white space, so mPos stands where the name's opening
    // quote must be.
    if (mPos >= mText.size() || mText[mPos] != '"')
        return Fail(mPos, "ожидается имя поля в кавычках");
    if (!ReadString(name))
        return false;
    SkipWhiteSpace();
    if (mPos >= mText.size() || mText[mPos] != ':')
        return Fail(mPos, "ожидается : после имени поля");
    ++mPos;
    return true;
}

bool JsonReader::NextItem()
{
    return NextInContainer(']');
}

// substr clips at the end of the text, so a word cut short by the end compares unequal and fails
// instead of reading past.
bool JsonReader::Literal(std::string_view word)
{
    if (mText.substr(mPos, word.size()) != word)
        return Fail(mPos, "ожидается значение");
    mPos += word.size();
    return true;
}

bool JsonReader::ReadNull()
{
    if (Peek() != Kind::Null)
        return Fail(mPos, "ожидается null");
    return Literal("null");
}

bool JsonReader::ReadBoolean(bool& value)
{
    if (Peek() != Kind::Boolean)
        return Fail(mPos, "ожидается true или false");
    // Peek has left mPos on the 't' or 'f'.
    value = mText[mPos] == 't';
    return Literal(value ? "true" : "false");
}

bool JsonReader::ReadNumber(double& value)
{
    if (Peek() != Kind::Number)
        return Fail(mPos, "ожидается число");
    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    const std::size_t start = mPos;
    std::size_t p = mPos;
    const auto digits = [&]() {
        const std::size_t from = p;
        while (p < mText.size() && IsDigit(mText[p]))
            ++p;
        return p > from;
    };
    // Peek guarantees a character at mPos, so this first index needs no bound check.
    if (mText[p] == '-')
        ++p;
    // A leading 0 takes no more digits, so "012" reads as 0 and the following "12" then fails at
    // the next separator or in Finish.
    if (p < mText.size() && mText[p] == '0')
        ++p;
    else if (!digits())
        return Fail(start, "неверное число");
    if (p < mText.size() && mText[p] == '.') {
        ++p;
        if (!digits())
            return Fail(start, "неверное число");
    }
    if (p < mText.size() && (mText[p] == 'e' || mText[p] == 'E')) {
        ++p;
        if (p < mText.size() && (mText[p] == '+' || mText[p] == '-'))
            ++p;
        if (!digits())
            return Fail(start, "неверное число");
    }
    // from_chars converts exactly the checked span; an out-of-range value such as "1e999" fails
    // the number instead of yielding infinity.
    const auto [end, error] = std::from_chars(mText.data() + start, mText.data() + p, value);
    if (error != std::errc() || end != mText.data() + p)
        return Fail(start, "неверное число");
    // mPos moves only on success, so a failed number leaves the error offset at its start.
    mPos = p;
    return true;
}

bool JsonReader::ReadEscape(std::string& value)
{
    // mPos stands on the character after the backslash.
    const auto unit = [this](std::size_t at, char32_t& code) {
        // Exactly four hexadecimal digits are required; e.g. "00e9" gives 0xE9.
        if (at + 4 > mText.size())
            return false;
        code = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            const int digit = HexDigitValue(mText[i]);
            if (digit < 0)
                return false;
            code = code * 16 + static_cast<char32_t>(digit);
        }
        return true;
    };
    // Every escape error points at the backslash.
    const std::size_t at = mPos - 1;
    if (mPos >= mText.size())
        return Fail(at, "неверная escape-последовательность");
    const char c = mText[mPos++];
    switch (c) {
    case '"': value += '"'; return true;
    case '\\': value += '\\'; return true;
    case '/': value += '/'; return true;
    case 'b': value += '\b'; return true;
    case 'f': value += '\f'; return true;
    case 'n': value += '\n'; return true;
    case 'r': value += '\r'; return true;
    case 't': value += '\t'; return true;
    case 'u': break;
    default: return Fail(at, "неверная escape-последовательность");
    }
    char32_t code = 0;
    if (!unit(mPos, code))
        return Fail(at, "неверная escape-последовательность");
    mPos += 4;
    // A low surrogate is accepted only right after a high one.
    if (code >= 0xDC00 && code <= 0xDFFF)
        return Fail(at, "одиночная половина суррогатной пары");
    if (code >= 0xD800 && code <= 0xDBFF) {
        char32_t low = 0;
        if (mText.substr(mPos, 2) != "\\u" || !unit(mPos + 2, low) || low < 0xDC00 || low > 0xDFFF)
            return Fail(at, "одиночная половина суррогатной пары");
        mPos += 6;
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(value, code);
    return true;
}

bool JsonReader::ReadString(std::string& value)
{
    if (Peek() != Kind::String)
        return Fail(mPos, "ожидается строка");
    // start is the opening quote, reported when the string is never closed.
    const std::size_t start = mPos++;
    value.clear();
    for (;;) {
        // Copy the plain run up to the next quote, backslash or control character at once.
        std::size_t run = mPos;
        while (run < mText.size()) {
            const auto c = static_cast<unsigned char>(mText[run]);
            // Bytes above 0x7F are copied raw; their UTF-8 form is checked for the whole string
            // once it is closed.
            if (c == '"' || c == '\\' || c < 0x20)
                break;
            ++run;
        }
        value.append(mText.data() + mPos, run - mPos);
        mPos = run;
        if (mPos >= mText.size())
            return Fail(start, "строка не закрыта");
        const char c = mText[mPos++];
        if (c == '"')
            break;
        if (c != '\\')
            return Fail(mPos - 1, "управляющий символ внутри строки");
        if (!ReadEscape(value))
            return false;
    }
    // Escapes always produce valid UTF-8, so a failure here comes from raw bytes of the text.
    if (!IsValidUtf8(value))
        return Fail(start, "строка не в кодировке UTF-8");
    return true;
}

bool JsonReader::Skip()
{
    switch (Peek()) {
    case Kind::Null:
        return ReadNull();
    case Kind::Boolean: {
        bool ignored = false;
        return ReadBoolean(ignored);
    }
    case Kind::Number: {
        double ignored = 0;
        return ReadNumber(ignored);
    }
    case Kind::String: {
        std::string ignored;
        return ReadString(ignored);
    }
    case Kind::Array:
        if (!EnterArray())
            return false;
        while (NextItem()) {
            if (!Skip())
                return false;
        }
        // NextItem returns false both at the array's end and on an error; mFailed tells the two
        // apart.
        return !mFailed;
    case Kind::Object: {
        if (!EnterObject())
            return false;
        std::string name;
        while (NextMember(name)) {
            if (!Skip())
                return false;
        }
        return !mFailed;
    }
    case Kind::Invalid:
        break;
    }
    return false;
}

bool JsonReader::Finish()
{
    if (mFailed)
        return false;
    // An entry left in mOpen means the caller stopped walking before a closing bracket was
    // consumed.
    if (!mOpen.empty())
        return Fail(mPos, "объект или массив не закрыт");
    SkipWhiteSpace();
    if (mPos != mText.size())
        return Fail(mPos, "лишний текст после конца");
    return true;
}

} // namespace vm
