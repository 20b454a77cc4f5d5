#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vm::cli {

// Bytes written on the command line as pairs of hexadecimal digits, "121CF01C" or "12 1C F0 1C",
// in one argument or several. Nothing (and `error` set) when a group is not made of whole pairs.
std::optional<std::string> parseHexArguments(const std::vector<std::string>& parts, std::string& error);

// Bytes as upper-case hexadecimal pairs separated by blanks.
std::string formatHexBytes(const std::string& bytes);

} // namespace vm::cli
