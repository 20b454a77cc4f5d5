#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vm::cli {

// Takes the second file name out of `LAYOUT OUT [options]` (the value of --password is no file name),
// leaving the layout's arguments for loadLayoutArgument; nothing when there is no second name.
std::optional<std::string> takeOutputArgument(std::vector<std::string>& args);

} // namespace vm::cli
