/*
 * Reads the template list, an INI file in the program folder, into name/value entries and builds
 * the layout path that a chosen value names. LoadTemplateList reads the file's raw bytes and hands
 * them to ParseTemplateList. The parser converts them to UTF-8, strips a byte-order mark and walks
 * the lines, keeping only those of the first "Templates" section.
 */
#include "core/shell/templatelist.h"

#include "core/model/filepath.h"
#include "core/text/cp1251.h"
#include "core/text/utf8.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vm {

namespace {

std::string_view Trimmed(std::string_view text)
{
    // '\r' counts as blank, so lists with CRLF line ends parse like LF ones.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameSectionName(std::string_view a, std::string_view b)
{
    return asciiUpper(a) == asciiUpper(b);
}

} // namespace

std::vector<TemplateEntry> ParseTemplateList(std::string_view text)
{
    // Lists written in the program's code page keep working.
    const std::string utf8 = IsValidUtf8(text) ? std::string(text) : cp1251ToUtf8(text);
    std::string_view rest = utf8;
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);

    std::vector<TemplateEntry> entries;
    bool inSection = false;
    bool sectionSeen = false;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = Trimmed(rest.substr(0, end));
        // The last line may have no '\n'; npos then consumes the rest and ends the loop.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);

        if (line.starts_with('[')) {
            const std::size_t close = line.find(']');
            // Without ']', the rest of the line is the name, so "[Templates" still opens the
            // section.
            const std::string_view name = Trimmed(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
            // Only the first section of that name counts, as with the system's own INI reading.
            inSection = !sectionSeen && SameSectionName(name, kTemplateSection);
            // Example: with the sections [Templates], [Other] and [TEMPLATES] in turn, only the
            // first one's lines are read, because sectionSeen stays true.
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection || line.empty() || line.starts_with(';'))
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view name = Trimmed(line.substr(0, equals));
        if (name.empty())
            continue;
        // Example: " Basic = card1 " gives the name "Basic" and the value "card1".
        entries.push_back({std::string(name), std::string(Trimmed(line.substr(equals + 1)))});
    }
    return entries;
}

std::vector<TemplateEntry> LoadTemplateList(const std::string& programFolder)
{
    std::ifstream file(PathFromUtf8(programFolder + kTemplateListFile), std::ios::binary);
    if (!file)
        return {};
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return {};
    return ParseTemplateList(text);
}

std::string TemplateFilePath(const std::string& programFolder, std::string_view value)
{
    constexpr char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    std::string path = programFolder + kTemplateFolder + separator;
    // The list names subfolders the way the program's home system writes them.
    for (const char c : value)
        path += c == '\\' || c == '/' ? separator : c;
    return path + kTemplateExtension;
}

} // namespace vm
