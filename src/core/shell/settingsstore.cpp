/*
 * Turns the stored text of a setting into an integer or a boolean, or into nothing when the text
 * is not exactly one of the accepted forms.
 */
#include "core/shell/settingsstore.h"

#include "core/text/cp1251.h"

#include <charconv>
#include <limits>

namespace vm {

std::optional<std::int32_t> parseSettingInteger(std::string_view text)
{
    // from_chars does not accept '+', so it is dropped here; "+-5" is refused rather than read as
    // -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // Empty text, or trailing text as in "12 ", fails here.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<bool> parseSettingBool(std::string_view text)
{
    const std::string upper = asciiUpper(text);
    if (upper == "TRUE")
        return true;
    if (upper == "FALSE")
        return false;
    if (std::optional<std::int32_t> n = parseSettingInteger(text))
        return *n != 0;
    return std::nullopt;
}

} // namespace vm
