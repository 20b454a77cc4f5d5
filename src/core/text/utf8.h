#pragma once

#include <string>
#include <string_view>

namespace vm {

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Appends one character (up to U+10FFFF) in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

} // namespace vm
