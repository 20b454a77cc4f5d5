#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The tips of "VMAT.TOD" (format in docs/tips-file.md): paragraphs separated by
// blank lines, lines starting with '#' ignored, the lines of a paragraph joined
// with one blank. Text that is not valid UTF-8 is read as code page 1251.
// Returns the tips as UTF-8, in file order.
std::vector<std::string> ParseTips(std::string_view fileBytes);

} // namespace vm
