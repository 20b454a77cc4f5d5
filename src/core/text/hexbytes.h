#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vm {

// Bytes written as pairs of hexadecimal digits in groups separated by white space, "121CF01C" or
// "12 1C F0 1C" (either case). Nothing, and `error` saying which group is wrong, when a group is not
// made of whole pairs.
std::optional<std::string> ParseHexBytes(std::string_view text, std::string& error);

// Bytes as upper-case hexadecimal pairs separated by single blanks, appended to `out`.
void AppendHexBytes(std::string& out, std::string_view bytes);
std::string FormatHexBytes(std::string_view bytes);

} // namespace vm
