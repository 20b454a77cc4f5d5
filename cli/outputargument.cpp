/*
 * Finds the second argument that is neither an option nor the value after --password, and removes
 * it. The remaining arguments can then be read as the layout's own.
 */
#include "outputargument.h"

namespace vm::cli {

std::optional<std::string> takeOutputArgument(std::vector<std::string>& args)
{
    int positional = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--password") {
            ++i;
            continue;
        }
        if (args[i].starts_with("--"))
            continue;
        if (++positional == 2) {
            std::string output = args[i];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            return output;
        }
    }
    return std::nullopt;
}

} // namespace vm::cli
