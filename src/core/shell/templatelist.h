#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vm {

// One line of the template list: the name shown in the chooser and the base name of the template's
// layout file (both UTF-8).
struct TemplateEntry {
    std::string Name;
    std::string Value;

    bool operator==(const TemplateEntry&) const = default;
};

inline constexpr const char* kTemplateListFile = "template.ini";
inline constexpr const char* kTemplateSection = "Templates";
inline constexpr const char* kTemplateFolder = "TEMPLATE";
inline constexpr const char* kTemplateExtension = ".VMD";

// The name=value lines of the section "Templates" of an INI text, in file order. The name ends at the
// first "=", so "A=B=C" names A with the value "B=C". Blank lines, comments (";"), lines without "="
// and lines with an empty name are not entries; only the first section of that name is read. The
// text is UTF-8, or code page 1251 when it is not valid UTF-8.
std::vector<TemplateEntry> ParseTemplateList(std::string_view text);

// The entries of programFolder + "template.ini"; none when the file is missing or cannot be read.
std::vector<TemplateEntry> LoadTemplateList(const std::string& programFolder);

// programFolder + "TEMPLATE" + separator + value + ".VMD". The program folder ends with a separator.
std::string TemplateFilePath(const std::string& programFolder, std::string_view value);

} // namespace vm
