/*
 * Parses special paste values into press codes, release codes and a note, and reads spaste.ini
 * into categories. Load reads the file's bytes and passes them to FromText, which splits them into
 * lines, sections and name=value entries; values stay as text until ParseSpecialPasteValue is
 * called on one.
 */
#include "core/editor/spastetable.h"

#include "core/text/utf8.h"
#include "core/text/hexdigit.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace vm {

namespace {

constexpr std::uint8_t kPartEnd = 0xFF;

std::string_view trimmed(std::string_view s)
{
    // Carriage return counts as blank, so CRLF lines lose it once the text is split on '\n'.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

SpecialPasteParse failure(std::size_t offset)
{
    SpecialPasteParse result;
    result.Error = kSpecialPasteFormatError;
    result.ErrorOffset = offset;
    return result;
}

} // namespace

SpecialPasteParse ParseSpecialPasteValue(std::string_view value)
{
    SpecialPasteParse result;
    // part indexes this array; each FF moves to the next slot, and after the second FF the loop
    // stops.
    std::string* parts[2] = {&result.Codes.Press, &result.Codes.Release};
    std::size_t pos = 0;
    int part = 0;
    while (part < 2 && pos < value.size()) {
        // An odd digit left at the end fails at its own offset.
        if (pos + 1 >= value.size())
            return failure(pos);
        const int high = HexDigitValue(value[pos]);
        const int low = HexDigitValue(value[pos + 1]);
        if (high < 0 || low < 0)
            return failure(high < 0 ? pos : pos + 1);
        const auto byte = static_cast<std::uint8_t>(high * 16 + low);
        if (byte == kPartEnd) {
            ++part;
        } else {
            // A code string is stored with a one-byte length; a longer one could not be saved.
            if (parts[part]->size() == kCodeStringMaxLength)
                return failure(pos);
            parts[part]->push_back(static_cast<char>(byte));
        }
        pos += 2;
    }
    // Text is left over only after the second FF. "1C32FFF01CFFHi" gives Press 1C 32, Release F0
    // 1C and the note "Hi". A value with no FF is all press codes and has no note.
    if (pos < value.size()) {
        // The note is typed text; it must fit the code page that layouts store text in.
        std::optional<Cp1251String> note = utf8ToCp1251(value.substr(pos));
        // A character that CP1251 cannot hold fails the whole value, at the offset where the note
        // starts.
        if (!note)
            return failure(pos);
        // A note that is too long is cut short, not refused.
        if (note->size() > kLevelNoteMaxLength)
            note->resize(kLevelNoteMaxLength);
        result.Codes.Note = std::move(*note);
    }
    result.Ok = true;
    return result;
}

SpecialPasteTable SpecialPasteTable::FromText(std::string_view text)
{
    std::string utf8;
    // The byte-order mark is removed first, so it does not decide the UTF-8 test.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // The encoding is chosen once for the whole file, not line by line.
    if (IsValidUtf8(text))
        utf8.assign(text);
    else
        utf8 = cp1251ToUtf8(text);

    SpecialPasteTable table;
    SpecialPasteCategory* current = nullptr;
    std::string_view rest = utf8;
    while (!rest.empty()) {
        const std::size_t eol = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, eol));
        // Without a newline, this line was the last, and the loop ends.
        rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // Without a ']' the rest of the line is the name; "[ Keys ]" gives "Keys".
            const std::string name(trimmed(line.substr(1, close == std::string_view::npos ? line.npos : close - 1)));
            current = nullptr;
            // A section written twice is one category, its entries in the order they appear.
            for (SpecialPasteCategory& category : table.mCategories)
                if (category.Name == name)
                    current = &category;
            if (!current) {
                table.mCategories.push_back({name, {}});
                // current is set only after this push_back, and the vector grows only here, so it
                // never points into storage that a later push_back moved.
                current = &table.mCategories.back();
            }
            continue;
        }
        const std::size_t eq = line.find('=');
        // Lines before the first section and lines without '=' are dropped.
        if (!current || eq == std::string_view::npos)
            continue;
        // Splits at the first '=', so a value may itself contain '='.
        current->Entries.push_back({std::string(trimmed(line.substr(0, eq))), std::string(trimmed(line.substr(eq + 1)))});
    }
    return table;
}

SpecialPasteTable SpecialPasteTable::Load(const std::string& programFolder)
{
    // The bytes are taken as char8_t, so the path is read as UTF-8 on every platform.
    const std::u8string folder(programFolder.begin(), programFolder.end());
    const std::filesystem::path path = std::filesystem::path(folder) / kSpecialPasteFileName;
    std::error_code ec;
    // An error from exists also returns an empty table with no ReadError.
    if (!std::filesystem::exists(path, ec))
        return {};

    SpecialPasteTable table;
    std::string bytes;
    bool readOk = std::filesystem::is_regular_file(path, ec);
    if (readOk) {
        std::ifstream in(path, std::ios::binary);
        char buffer[4096];
        // The last, partial chunk fails read but still has gcount bytes, so those are appended.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
            bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Only reaching end of file counts as a complete read.
        readOk = in.eof() && !in.bad();
    }
    if (!readOk) {
        const std::u8string shown = path.u8string();
        table.mReadError = "Не удалось прочитать файл " + std::string(shown.begin(), shown.end());
        return table;
    }
    table = FromText(bytes);
    return table;
}

} // namespace vm
