/*
 * Parses the text form of a decoding table into a dense vector of offsets, one per matrix key, and
 * answers lookups from it. parse walks the text line by line, reads four numbers from each line
 * that is not a comment, and checks their ranges and duplicates. At the first fault it stops with
 * a user message and the line number. After the last line, every key must have been seen. realKey
 * and isIdentity read the vector with the same index, x * (row + 1) + y.
 */
#include "core/shell/decodingtable.h"

#include <array>
#include <charconv>

namespace vm {

namespace {

// '\r' counts as a blank so CR LF lines parse like LF lines; '\n' is not needed here because parse
// splits on it first.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The blank-separated fields of a line; false when there are more than `out` holds.
bool splitFields(std::string_view line, std::vector<std::string_view>& out, std::size_t most)
{
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start) {
            // Stops as soon as one field too many appears, so a long line fails without collecting
            // all its fields.
            if (out.size() == most)
                return false;
            out.push_back(line.substr(start, i - start));
        }
    }
    return true;
}

std::optional<int> parseField(std::string_view s)
{
    // Six characters at most keep the value within int; the whole field must be consumed, so "12a"
    // is refused.
    if (s.empty() || s.size() > 6)
        return std::nullopt;
    int n = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || ptr != s.data() + s.size() || n < 0)
        return std::nullopt;
    return n;
}

std::string keyText(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

} // namespace

DecodingTable::Result DecodingTable::parse(std::string_view text, int column, int row)
{
    Result result;
    auto fail = [&](int line, std::string error) {
        result.line = line;
        result.error = line > 0 ? "строка " + std::to_string(line) + ": " + error : error;
        return result;
    };
    if (column < 0 || row < 0 || column > kMaxOffset || row > kMaxOffset)
        return fail(0, "неверный размер матрицы");

    DecodingTable table;
    table.mColumn = column;
    table.mRow = row;
    // Example: column 7, row 7 gives 64 slots; key (x, y) is slot x * 8 + y, so (2, 3) is slot 19.
    const std::size_t keys = static_cast<std::size_t>(column + 1) * static_cast<std::size_t>(row + 1);
    table.mKeys.resize(keys);
    std::vector<bool> seen(keys, false);

    // A fixed three-byte prefix is removed before lines are counted, so it never joins the first
    // line's first field.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string_view> fields;
    for (int lineNo = 1;; ++lineNo) {
        // When no newline remains, find yields npos and substr takes the rest, so a last line
        // without a newline is still parsed.
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        std::size_t first = 0;
        while (first < line.size() && isBlank(line[first]))
            ++first;
        // Empty, all-blank and ';' lines are skipped but still counted, so reported line numbers
        // match the file.
        if (first < line.size() && line[first] != ';') {
            std::array<std::optional<int>, 4> v;
            const bool fits = splitFields(line, fields, 4);
            if (fits && fields.size() == 4)
                for (int i = 0; i < 4; ++i)
                    v[i] = parseField(fields[i]);
            // A fifth field, fewer than four fields, or a field that is not a number all give the
            // same message.
            if (!fits || fields.size() != 4 || !v[0] || !v[1] || !v[2] || !v[3])
                return fail(lineNo, "ожидаются четыре числа: x y dCol dRow");
            const int x = *v[0], y = *v[1];
            // parseField already refused negatives, so only the upper bounds need checking here.
            if (x > column || y > row)
                return fail(lineNo, "клавиша " + keyText(x, y) + " вне матрицы " + std::to_string(column + 1) +
                                        "x" + std::to_string(row + 1));
            if (*v[2] > kMaxOffset || *v[3] > kMaxOffset)
                return fail(lineNo, "смещение клавиши " + keyText(x, y) + " выходит за поле раскладки");
            const std::size_t index = static_cast<std::size_t>(x) * (row + 1) + y;
            if (seen[index])
                return fail(lineNo, "клавиша " + keyText(x, y) + " указана повторно");
            seen[index] = true;
            table.mKeys[index] = {*v[2], *v[3]};
        }
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    // Reports the first missing key in slot order; with 8 rows, slot 19 is reported as key (2, 3).
    for (std::size_t i = 0; i < keys; ++i)
        if (!seen[i])
            return fail(0, "нет клавиши " + keyText(static_cast<int>(i) / (row + 1), static_cast<int>(i) % (row + 1)));
    result.table = std::move(table);
    return result;
}

std::optional<KbDesc::RealKey> DecodingTable::realKey(int x, int y) const
{
    // A default-constructed table has an empty vector, so a lookup on it returns nothing instead
    // of indexing.
    if (x < 0 || y < 0 || x > mColumn || y > mRow || mKeys.empty())
        return std::nullopt;
    return mKeys[static_cast<std::size_t>(x) * (mRow + 1) + y];
}

bool DecodingTable::isIdentity() const
{
    // Identity means each key's offset equals its own coordinates, e.g. key (2, 3) holds dCol 2,
    // dRow 3.
    for (int x = 0; x <= mColumn; ++x)
        for (int y = 0; y <= mRow; ++y) {
            const KbDesc::RealKey k = mKeys[static_cast<std::size_t>(x) * (mRow + 1) + y];
            if (k.dCol != x || k.dRow != y)
                return false;
        }
    return true;
}

} // namespace vm
