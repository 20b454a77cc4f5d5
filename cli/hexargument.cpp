/*
 * Joins the bytes of several hex arguments into one string in argument order, and formats bytes
 * back through the shared hex helpers.
 */
#include "hexargument.h"

#include "core/text/hexbytes.h"

namespace vm::cli {

std::optional<std::string> parseHexArguments(const std::vector<std::string>& parts, std::string& error)
{
    std::string bytes;
    for (const std::string& part : parts) {
        const std::optional<std::string> more = ParseHexBytes(part, error);
        if (!more)
            return std::nullopt;
        bytes += *more;
    }
    return bytes;
}

std::string formatHexBytes(const std::string& bytes)
{
    return FormatHexBytes(bytes);
}

} // namespace vm::cli
