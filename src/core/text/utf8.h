#pragma once

#include <string_view>

namespace vm {

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

} // namespace vm
