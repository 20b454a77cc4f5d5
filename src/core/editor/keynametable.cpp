/*
 * Holds the fixed table of known keys, each row with its set 1 code, its set 2 code and four
 * names. On it are built the lookups: set 1 to set 2 translation, naming a set 2 code in a
 * variant, and the letter tests that decide when a name is upper-cased. Every lookup is a linear
 * scan that stops at the first row with a matching code. KeyCodeName uses IsInLetterSet and
 * UpcaseKeyChar together, so the two must cover the same letters.
 */
#include "core/editor/keynametable.h"

namespace vm {

// Names are CP1251 bytes, like every text of a layout; the Cyrillic letter is noted beside its row.
const std::array<KeyNameRow, kKeyNameRowCount> KeyNameTable = {{
    {0x01, 0x76, {"Esc", "Esc", "Esc", "Esc"}},
    {0x02, 0x16, {"1", "1", "1", "1"}},
    {0x03, 0x1E, {"2", "2", "2", "2"}},
    {0x04, 0x26, {"3", "3", "3", "3"}},
    {0x05, 0x25, {"4", "4", "4", "4"}},
    {0x06, 0x2E, {"5", "5", "5", "5"}},
    {0x07, 0x36, {"6", "6", "6", "6"}},
    {0x08, 0x3D, {"7", "7", "7", "7"}},
    {0x09, 0x3E, {"8", "8", "8", "8"}},
    {0x0A, 0x46, {"9", "9", "9", "9"}},
    {0x0B, 0x45, {"0", "0", "0", "0"}},
    {0x0C, 0x4E, {"-", "-", "-", "-"}},
    {0x0D, 0x55, {"=", "=", "=", "="}},
    {0x0E, 0x66, {"BackSpace", "BackSpace", "BackSpace", "BackSpace"}},
    {0x0F, 0x0D, {"Tab", "Tab", "Tab", "Tab"}},
    {0x10, 0x15, {"q", "q", "\xE9", "\xE9"}},  // й
    {0x11, 0x1D, {"w", "w", "\xF6", "\xF6"}},  // ц
    {0x12, 0x24, {"e", "e", "\xF3", "\xF3"}},  // у
    {0x13, 0x2D, {"r", "r", "\xEA", "\xEA"}},  // к
    {0x14, 0x2C, {"t", "t", "\xE5", "\xE5"}},  // е
    {0x15, 0x35, {"y", "y", "\xED", "\xED"}},  // н
    {0x16, 0x3C, {"u", "u", "\xE3", "\xE3"}},  // г
    {0x17, 0x43, {"i", "i", "\xF8", "\xF8"}},  // ш
    {0x18, 0x44, {"o", "o", "\xF9", "\xF9"}},  // щ
    {0x19, 0x4D, {"p", "p", "\xE7", "\xE7"}},  // з
    {0x1A, 0x54, {"[", "[", "\xF5", "\xF5"}},  // х
    {0x1B, 0x5B, {"]", "]", "\xFA", "\xBF"}},  // ъ ї
    {0x1C, 0x5A, {"<Enter>", "Enter", "Enter", "Enter"}},
    {0x1D, 0x14, {"RControl", "LControl", "LControl", "LControl"}},
    {0x1E, 0x1C, {"a", "a", "\xF4", "\xF4"}},  // ф
    {0x1F, 0x1B, {"s", "s", "\xFB", "\xB3"}},  // ы і
    {0x20, 0x23, {"d", "d", "\xE2", "\xE2"}},  // в
    {0x21, 0x2B, {"f", "f", "\xE0", "\xE0"}},  // а
    {0x22, 0x34, {"g", "g", "\xEF", "\xEF"}},  // п
    {0x23, 0x33, {"h", "h", "\xF0", "\xF0"}},  // р
    {0x24, 0x3B, {"j", "j", "\xEE", "\xEE"}},  // о
    {0x25, 0x42, {"k", "k", "\xEB", "\xEB"}},  // л
    {0x26, 0x4B, {"l", "l", "\xE4", "\xE4"}},  // д
    {0x27, 0x4C, {";", ";", "\xE6", "\xE6"}},  // ж
    {0x28, 0x52, {"'", "'", "\xFD", "\xBA"}},  // э є
    {0x29, 0x0E, {"~", "~", "\xB8", "\xB8"}},  // ё
    {0x2A, 0x12, {"LShift", "LShift", "LShift", "LShift"}},
    {0x2B, 0x5D, {"\\", "\\", "\\", "\\"}},
    {0x2C, 0x1A, {"z", "z", "\xFF", "\xFF"}},  // я
    {0x2D, 0x22, {"x", "x", "\xF7", "\xF7"}},  // ч
    {0x2E, 0x21, {"c", "c", "\xF1", "\xF1"}},  // с
    {0x2F, 0x2A, {"v", "v", "\xEC", "\xEC"}},  // м
    {0x30, 0x32, {"b", "b", "\xE8", "\xE8"}},  // и
    {0x31, 0x31, {"n", "n", "\xF2", "\xF2"}},  // т
    {0x32, 0x3A, {"m", "m", "\xFC", "\xFC"}},  // ь
    {0x33, 0x41, {",", ",", "\xE1", "\xE1"}},  // б
    {0x34, 0x49, {".", ".", "\xFE", "\xFE"}},  // ю
    {0x35, 0x4A, {"</>", "/", ".", "."}},
    {0x36, 0x59, {"RShift", "RShift", "RShift", "RShift"}},
    {0x37, 0x7C, {"PrintScreen", "<*>", "<*>", "<*>"}},
    {0x38, 0x11, {"RAlt", "LAlt", "LAlt", "LAlt"}},
    {0x39, 0x29, {" ", " ", " ", " "}},
    {0x3A, 0x58, {"Caps", "Caps", "Caps", "Caps"}},
    {0x3B, 0x05, {"F1", "F1", "F1", "F1"}},
    {0x3C, 0x06, {"F2", "F2", "F2", "F2"}},
    {0x3D, 0x04, {"F3", "F3", "F3", "F3"}},
    {0x3E, 0x0C, {"F4", "F4", "F4", "F4"}},
    {0x3F, 0x03, {"F5", "F5", "F5", "F5"}},
    {0x40, 0x0B, {"F6", "F6", "F6", "F6"}},
    {0x41, 0x83, {"F7", "F7", "F7", "F7"}},
    {0x42, 0x0A, {"F8", "F8", "F8", "F8"}},
    {0x43, 0x01, {"F9", "F9", "F9", "F9"}},
    {0x44, 0x09, {"F10", "F10", "F10", "F10"}},
    {0x45, 0x77, {"Num", "Num", "Num", "Num"}},
    {0x46, 0x7E, {"Break", "Scroll", "Scroll", "Scroll"}},
    {0x47, 0x6C, {"Home", "<7>", "<7>", "<7>"}},
    {0x48, 0x75, {"UpArrow", "<8>", "<8>", "<8>"}},
    {0x49, 0x7D, {"PgUp", "<9>", "<9>", "<9>"}},
    {0x4A, 0x7B, {"<->", "<->", "<->", "<->"}},
    {0x4B, 0x6B, {"LeftArrow", "<4>", "<4>", "<4>"}},
    {0x4C, 0x73, {"<5>", "<5>", "<5>", "<5>"}},
    {0x4D, 0x74, {"RightArrow", "<6>", "<6>", "<6>"}},
    {0x4E, 0x79, {"<+>", "<+>", "<+>", "<+>"}},
    {0x4F, 0x69, {"End", "<1>", "<1>", "<1>"}},
    {0x50, 0x72, {"DownArrow", "<2>", "<2>", "<2>"}},
    {0x51, 0x7A, {"PgDn", "<3>", "<3>", "<3>"}},
    {0x52, 0x70, {"Ins", "<Ins>", "<Ins>", "<Ins>"}},
    {0x53, 0x71, {"Del", "<Del>", "<Del>", "<Del>"}},
    {0x56, 0x61, {"None", "None", "None", "None"}},
    {0x57, 0x78, {"F11", "F11", "F11", "F11"}},
    {0x58, 0x07, {"F12", "F12", "F12", "F12"}},
    {0x5B, 0x1F, {"LStart", "LStart", "LStart", "LStart"}},
    {0x5C, 0x27, {"RStart", "RStart", "RStart", "RStart"}},
    {0x5D, 0x2F, {"PopupMenu", "PopupMenu", "PopupMenu", "PopupMenu"}},
    {0x54, 0x84, {"PrintScreen", "PrintScreen", "PrintScreen", "PrintScreen"}},
}};

// Scans every row in order; an unknown code gives 0, the same byte the code walkers treat as no
// key.
std::uint8_t ScanSet1ToSet2(std::uint8_t set1)
{
    for (const KeyNameRow& row : KeyNameTable)
        if (row.Set1 == set1)
            return row.Set2;
    return 0;
}

// Decides which one-character names follow Shift and Caps Lock; any byte it accepts needs a
// capital in UpcaseKeyChar.
bool IsInLetterSet(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return true;
    if (c >= 0xE0) // а..я
        return true;
    return c == 0xB3 || c == 0xB8 || c == 0xBA || c == 0xBF; // і ё є ї
}

unsigned char UpcaseKeyChar(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 0x20);
    // The same range as the 0xE0 test in IsInLetterSet; its capitals sit 0x20 lower, as in ASCII,
    // where 'a' 0x61 becomes 'A' 0x41.
    if (c > 0xDF)
        return static_cast<unsigned char>(c - 0x20);
    // The four letters outside that range have capitals at no fixed distance, so each is mapped
    // one by one.
    switch (c) {
    case 0xB3: return 0xB2; // і
    case 0xB8: return 0xA8; // ё
    case 0xBA: return 0xAA; // є
    case 0xBF: return 0xAF; // ї
    // Digits, punctuation and capitals come back unchanged, so upcasing twice does nothing more.
    default: return c;
    }
}

Cp1251String KeyCodeName(std::uint8_t set2, NameVariant variant, const KeyState& state)
{
    // A variant outside 0..3 falls back to the Latin names rather than indexing past the four
    // names.
    const int index = variant >= NameExtended && variant <= NameUkrainian ? variant : NameLatin;
    for (const KeyNameRow& row : KeyNameTable) {
        if (row.Set2 != set2)
            continue;
        // Copied, so the upper-casing below never touches the table.
        Cp1251String name = row.Names[static_cast<std::size_t>(index)];
        const bool shifted = state.LeftShift || state.RightShift;
        // Only one-character letter names change case, and only when exactly one of Shift and Caps
        // Lock is in effect; Shift held with Caps Lock on gives lower case again. Names like
        // "Caps" or "1" are never changed.
        if (name.size() == 1 && IsInLetterSet(static_cast<unsigned char>(name[0])) && shifted != state.CapsLock)
            name[0] = static_cast<char>(UpcaseKeyChar(static_cast<unsigned char>(name[0])));
        return name;
    }
    // Reached for a code in no row, e.g. the byte 0.
    return {};
}

// Maps a layout language number to the variant used for unprefixed codes; 0 and any number but 1
// or 2 give NameLatin.
NameVariant LanguageVariant(int language)
{
    switch (language) {
    case 1: return NameRussian;
    case 2: return NameUkrainian;
    default: return NameLatin;
    }
}

} // namespace vm
