#pragma once

// Layout text (notes, bookmarks, passwords) is kept as code page 1251 bytes, exactly as the files and
// the keyboard hold it; this is the one place where it meets Unicode (UTF-8 at the UI and CLI boundary).
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// A code-page byte string; its length is its length in characters.
using Cp1251String = std::string;

char32_t cp1251ToUnicode(unsigned char byte);
// The code-page byte of a character, or -1 when the code page has none.
int unicodeToCp1251(char32_t c);

std::string cp1251ToUtf8(std::string_view bytes);
// Nothing when the text is not valid UTF-8 or holds a character the code page lacks.
std::optional<std::string> utf8ToCp1251(std::string_view utf8);

// Upper case of a letter of the code page (Latin and Cyrillic); other bytes unchanged.
unsigned char cp1251ToUpper(unsigned char byte);
// Raises ASCII letters only (the program's rule for paths on systems that ignore case).
std::string asciiUpper(std::string_view text);

} // namespace vm
