#pragma once

// The table of ready-made macros for special paste: "spaste.ini" in the program folder. Each
// section is a category, each name=value entry one paste action, both in file order.
//
// The file is read as UTF-8 (a leading byte-order mark is allowed); a file that is not valid UTF-8
// is read as CP1251, so tables written for code page 1251 keep working. Names are kept as UTF-8
// for the lists; the note of a value becomes CP1251 when the value is parsed.
#include "core/text/cp1251.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

inline constexpr const char* kSpecialPasteFileName = "spaste.ini";
// Shown (caption "Ошибка") when a value cannot be parsed; nothing is pasted then.
inline constexpr const char* kSpecialPasteFormatError = "Ошибочный формат файла.\n\r(SPASTE.INI)";
inline constexpr std::size_t kLevelNoteMaxLength = 50;
inline constexpr std::size_t kCodeStringMaxLength = 255;

struct SpecialPasteEntry {
    std::string Name;  // UTF-8, the text before the first "="
    std::string Value; // UTF-8, everything after it
};

struct SpecialPasteCategory {
    std::string Name; // UTF-8 section name
    std::vector<SpecialPasteEntry> Entries;
};

// A value split into what special paste writes into the selected keys.
struct SpecialPasteCodes {
    std::string Press;   // set 2 bytes
    std::string Release; // set 2 bytes
    Cp1251String Note;   // at most kLevelNoteMaxLength characters
};

struct SpecialPasteParse {
    bool Ok = false;
    SpecialPasteCodes Codes;
    std::string Error;         // kSpecialPasteFormatError when not Ok
    std::size_t ErrorOffset = 0; // byte offset in the value where it went wrong
};

// Value syntax: press codes, release codes, note. The two code parts are pairs of hexadecimal
// digits; the pair FF ends a part. The note is the rest of the value, character by character.
SpecialPasteParse ParseSpecialPasteValue(std::string_view value);

class SpecialPasteTable
{
public:
    // Reads `programFolder`/spaste.ini. A missing file gives an empty table; a file that exists
    // but cannot be read gives an empty table and ReadError().
    static SpecialPasteTable Load(const std::string& programFolder);
    // The table of an INI text (UTF-8, or CP1251 when it is not valid UTF-8).
    static SpecialPasteTable FromText(std::string_view text);

    const std::vector<SpecialPasteCategory>& Categories() const { return mCategories; }
    // Empty unless the file exists and could not be read; then it names the file (UTF-8).
    const std::string& ReadError() const { return mReadError; }

private:
    std::vector<SpecialPasteCategory> mCategories;
    std::string mReadError;
};

} // namespace vm
