/*
 * Reads the model list text into KeyboardModel records: parse converts the text to UTF-8 when
 * needed, a Parser walks it line by line collecting each section's raw values, and when the next
 * header comes or the text ends it checks them and either appends a model or reports the faults
 * against their lines. Models and problems go straight into the catalog's vectors, which parse
 * then sorts by model number; find looks a model up by any spelling of its identifier.
 */
#include "core/shell/modelcatalog.h"

#include "core/text/cp1251.h"
#include "core/text/utf8.h"

#include <algorithm>
#include <array>
#include <utility>
#include <set>
#include <optional>

namespace vm {

namespace {

constexpr int kMaxText = 255;
constexpr int kMaxMatrixKeys = 255;   // the device image counts its keys in one byte
constexpr int kMinSize = 33;          // the memory check leaves size - 32 bytes for the image

// Indexes kKeyNames, Section::values and Parser::mLines alike; KeyTotal is their count and must
// stay last.
enum Key { Title, About, Text, Numeration, KeyCount, Columns, Rows, Size, CheckType, TranslateFile, KeySize, KeyTotal };

constexpr std::array<const char*, KeyTotal> kKeyNames = {
    "Title", "About", "Text", "Numeration", "KeyCount", "Columns", "Rows", "Size", "CheckType", "TranslateFile",
    "KeySize"};

constexpr int kMinKeySize = 50;    // tenths of a millimetre: a legend smaller than 5 mm holds no text
constexpr int kMaxKeySize = 1000;  // and none is larger than 100 mm

std::string_view trim(std::string_view s)
{
    // Only spaces and tabs go at the front, but a trailing carriage return is removed too, so
    // lines ending in CR LF read like LF lines.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::optional<Key> keyOf(std::string_view name)
{
    // Names match without regard to ASCII case: "keysize" finds KeySize.
    const std::string upper = asciiUpper(name);
    for (int k = 0; k < KeyTotal; ++k)
        if (asciiUpper(kKeyNames[k]) == upper)
            return static_cast<Key>(k);
    return std::nullopt;
}

std::optional<int> parseNumber(std::string_view s)
{
    // At most nine digits, so the value stays below 10^9 and fits an int; no sign, no spaces, no
    // empty text.
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int n = 0;
    for (char c : s)
        n = n * 10 + (c - '0');
    return n;
}

// Millimetres with at most one decimal (point or comma), as tenths: "14" 140, "14.5" 145.
std::optional<int> parseTenths(std::string_view s)
{
    const std::size_t dot = s.find_first_of(".,");
    const std::optional<int> whole = parseNumber(s.substr(0, dot));
    // The whole part is bounded before it is multiplied, keeping tenths small; parseKeySize then
    // applies the real range of 50..1000 tenths.
    if (!whole || *whole > kMaxKeySize)
        return std::nullopt;
    if (dot == std::string_view::npos)
        return *whole * 10;
    const std::string_view fraction = s.substr(dot + 1);
    // Exactly one digit after the separator: "14.5" is 145, while "14.50" and "14." fail.
    if (fraction.size() != 1 || fraction[0] < '0' || fraction[0] > '9')
        return std::nullopt;
    return *whole * 10 + (fraction[0] - '0');
}

// "W x H" in millimetres ("15x14,5"); nothing when malformed or out of range.
std::optional<std::pair<int, int>> parseKeySize(std::string_view s)
{
    // Splits at the first x: "15x14,5" gives 150 and 145; spaces around either number are allowed.
    const std::size_t x = s.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> w = parseTenths(trim(s.substr(0, x)));
    const std::optional<int> h = parseTenths(trim(s.substr(x + 1)));
    if (!w || !h || *w < kMinKeySize || *w > kMaxKeySize || *h < kMinKeySize || *h > kMaxKeySize)
        return std::nullopt;
    return std::pair{*w, *h};
}

std::string quoted(std::string_view s)
{
    return "\"" + std::string(s) + "\"";
}

// One section as read, before its values are checked.
struct Section {
    std::string id;
    int line = 0;
    bool broken = false;
    // A value is set at most once; an absent parameter stays empty, which build tells apart from
    // an empty value.
    std::array<std::optional<std::string>, KeyTotal> values;
};

class Parser {
public:
    Parser(std::vector<KeyboardModel>& models, std::vector<ModelCatalog::Problem>& problems)
        : mModels(models), mProblems(problems)
    {
    }

    void run(std::string_view text)
    {
        // Marker bytes at the very start are skipped so they do not stick to the first line.
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            text.remove_prefix(3);
        // Lines are counted from 1 and the last needs no newline; the open section is closed after
        // the loop, so the final model is built as well.
        for (int lineNo = 1;; ++lineNo) {
            const std::size_t end = text.find('\n');
            readLine(trim(text.substr(0, end)), lineNo);
            if (end == std::string_view::npos)
                break;
            text.remove_prefix(end + 1);
        }
        finishSection();
    }

private:
    void report(int line, std::string message)
    {
        mProblems.push_back({line, std::move(message)});
    }

    void readLine(std::string_view line, int lineNo)
    {
        if (line.empty() || line.front() == ';')
            return;
        if (line.front() == '[') {
            // An unclosed header still opens a broken section, so its parameter lines are absorbed
            // without further faults and no model is made from them.
            if (line.back() != ']') {
                report(lineNo, "ожидается [ИДЕНТИФИКАТОР] модели");
                startSection({}, lineNo, true);
                return;
            }
            const std::string_view name = trim(line.substr(1, line.size() - 2));
            const std::string id = canonicalModelId(name);
            if (id.empty()) {
                report(lineNo, "неверный идентификатор модели " + quoted(name));
                startSection({}, lineNo, true);
            } else if (mSeen.count(id)) {
                report(lineNo, "модель " + id + " описана повторно");
                startSection(id, lineNo, true);
            } else {
                startSection(id, lineNo, false);
            }
            return;
        }
        if (!mCurrent) {
            report(lineNo, "строка вне раздела модели");
            return;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            report(lineNo, "ожидается ПАРАМЕТР=ЗНАЧЕНИЕ");
            mCurrent->broken = true;
            return;
        }
        const std::string_view name = trim(line.substr(0, eq));
        const std::optional<Key> key = keyOf(name);
        if (!key) {
            report(lineNo, "неизвестный параметр " + quoted(name));
            mCurrent->broken = true;
            return;
        }
        // A second value for a parameter breaks the section instead of replacing the first.
        if (mCurrent->values[*key]) {
            report(lineNo, "параметр " + quoted(kKeyNames[*key]) + " указан повторно");
            mCurrent->broken = true;
            return;
        }
        mCurrent->values[*key] = std::string(trim(line.substr(eq + 1)));
        // Remembers where each value came from so that a later fault in build points at its line.
        mLines[*key] = lineNo;
    }

    void startSection(std::string id, int lineNo, bool broken)
    {
        // The previous section is finished first; mSeen keeps an identifier whether or not its
        // section builds, so a later section with it is still a repeat.
        finishSection();
        if (!id.empty())
            mSeen.insert(id);
        mCurrent = Section {std::move(id), lineNo, broken, {}};
        // Parameters missing from the section are reported at its header line.
        mLines.fill(lineNo);
    }

    void finishSection()
    {
        if (!mCurrent)
            return;
        // A section broken while reading is dropped here without a word; its faults were reported
        // as its lines were read.
        std::optional<KeyboardModel> model = mCurrent->broken ? std::nullopt : build(*mCurrent);
        if (model)
            mModels.push_back(std::move(*model));
        mCurrent.reset();
    }

    std::optional<KeyboardModel> build(const Section& s)
    {
        const std::string prefix = "модель " + s.id + ": ";
        // Every field check runs even after a fault, so all faults of a section are reported at
        // once; ok then decides whether a model is made.
        bool ok = true;
        auto fail = [&](Key k, std::string message) {
            report(mLines[k], prefix + message);
            ok = false;
        };
        auto text = [&](Key k, bool required) -> std::string {
            if (!s.values[k]) {
                if (required)
                    fail(k, "не указан параметр " + quoted(kKeyNames[k]));
                return {};
            }
            // Texts must survive the program's code page: titles reach places that keep code page 1251.
            std::optional<std::string> bytes = utf8ToCp1251(*s.values[k]);
            if (!bytes)
                fail(k, "текст параметра " + quoted(kKeyNames[k]) + " содержит знаки вне кодовой страницы 1251");
            else if (bytes->size() > kMaxText)
                fail(k, "текст параметра " + quoted(kKeyNames[k]) + " длиннее 255 знаков");
            // The value is returned even when it failed, since ok already rules the model out.
            return *s.values[k];
        };
        auto number = [&](Key k, int lowest, int highest) -> int {
            if (!s.values[k]) {
                fail(k, "не указан параметр " + quoted(kKeyNames[k]));
                return 0;
            }
            std::optional<int> n = parseNumber(*s.values[k]);
            if (!n || *n < lowest || *n > highest) {
                fail(k, "значение параметра " + quoted(kKeyNames[k]) + " должно быть числом от " +
                            std::to_string(lowest) + " до " + std::to_string(highest) + ": " +
                            quoted(*s.values[k]));
                return 0;
            }
            return *n;
        };

        KeyboardModel m;
        m.id = s.id;
        m.title = text(Title, true);
        if (s.values[Title] && m.title.empty())
            fail(Title, "пустой параметр \"Title\"");
        m.about = text(About, false);
        m.text = text(Text, false);
        m.numeration = number(Numeration, 0, 255);
        m.columns = number(Columns, 1, kMaxMatrixKeys);
        m.rows = number(Rows, 1, kMaxMatrixKeys);
        m.keyCount = number(KeyCount, 0, kMaxMatrixKeys);
        m.size = static_cast<std::uint16_t>(number(Size, kMinSize, 65535));
        m.checkType = number(CheckType, 0, 1);
        m.translateFile = text(TranslateFile, true);
        if (s.values[KeySize]) {
            if (const std::optional<std::pair<int, int>> size = parseKeySize(*s.values[KeySize])) {
                m.keyWidthTenths = size->first;
                m.keyHeightTenths = size->second;
            } else {
                fail(KeySize, "значение параметра \"KeySize\" должно быть ШИРИНАxВЫСОТА в миллиметрах, от 5 до 100: " +
                                  quoted(*s.values[KeySize]));
            }
        }
        // The checks between fields need valid numbers, so they run only after every field passed.
        if (!ok)
            return std::nullopt;

        // With each side at most 255 the product cannot overflow; 16 columns by 16 rows gives 256
        // and fails, and only a matrix that fits is compared with keyCount.
        if (m.columns * m.rows > kMaxMatrixKeys) {
            fail(Rows, "в матрице " + std::to_string(m.columns) + "x" + std::to_string(m.rows) +
                           " больше 255 клавиш");
        } else if (m.keyCount > m.columns * m.rows) {
            fail(KeyCount, "клавиш (" + std::to_string(m.keyCount) + ") больше, чем мест в матрице (" +
                               std::to_string(m.columns * m.rows) + ")");
        }
        // The name is appended to the program folder: it must stay inside it.
        if (m.translateFile.find_first_of("/\\:") != std::string::npos || m.translateFile == "." ||
            m.translateFile == "..")
            fail(TranslateFile, "имя файла декодирующей таблицы должно быть без папки: " + quoted(m.translateFile));
        if (!ok)
            return std::nullopt;
        return m;
    }

    std::vector<KeyboardModel>& mModels;
    std::vector<ModelCatalog::Problem>& mProblems;
    std::optional<Section> mCurrent;
    std::array<int, KeyTotal> mLines {};
    std::set<std::string> mSeen;
};

} // namespace

std::string canonicalModelId(std::string_view id)
{
    if (id.empty() || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    // Leading zeros go but one digit stays: "000" becomes "0"; the length limit applies after
    // stripping, so "0000000001" is accepted.
    while (id.size() > 1 && id.front() == '0')
        id.remove_prefix(1);
    if (id.size() > 9)
        return {};
    return std::string(id);
}

ModelCatalog ModelCatalog::parse(std::string_view text)
{
    ModelCatalog catalog;
    // Lists written in the program's code page keep working: text that is not UTF-8 is read as code page 1251.
    const std::string utf8 = IsValidUtf8(text) ? std::string(text) : cp1251ToUtf8(text);
    Parser(catalog.mModels, catalog.mProblems).run(utf8);
    // Identifiers carry no leading zeros, so comparing length first and then text gives numeric
    // order: "9" before "10".
    std::sort(catalog.mModels.begin(), catalog.mModels.end(), [](const KeyboardModel& a, const KeyboardModel& b) {
        return a.id.size() != b.id.size() ? a.id.size() < b.id.size() : a.id < b.id;
    });
    return catalog;
}

const KeyboardModel* ModelCatalog::find(std::string_view id) const
{
    // The argument is normalised the same way, so "007" finds model 7 and an invalid identifier
    // finds nothing.
    const std::string canonical = canonicalModelId(id);
    if (canonical.empty())
        return nullptr;
    for (const KeyboardModel& m : mModels)
        if (m.id == canonical)
            return &m;
    return nullptr;
}

} // namespace vm
