/*
 * Pulls a command's own options out of its argument list. Each taker rebuilds the list without
 * what it used, so options can be taken one after another and whatever remains read as positional
 * arguments. Numbers must be whole decimal text inside a range. Rectangles are four such numbers
 * separated by commas.
 */
#include "optionvalue.h"

#include <charconv>

namespace vm::cli {

Taken takeOptionValue(std::vector<std::string>& args, const std::string& name, std::string& value, std::string& error)
{
    Taken result = Taken::Absent;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<std::string> found;
        if (arg == name) {
            // A bare name as the last argument has no value; this returns before `args` is
            // reassigned, so the list stays as it was.
            if (i + 1 >= args.size()) {
                error = "Не указано значение параметра " + name;
                return Taken::Failed;
            }
            found = args[++i];
        } else if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
            found = arg.substr(name.size() + 1);
        } else {
            rest.push_back(arg);
            continue;
        }
        // A second occurrence, in either form, fails and leaves `args` untouched.
        if (result == Taken::Found) {
            error = "Параметр " + name + " указан дважды";
            return Taken::Failed;
        }
        value = *found;
        result = Taken::Found;
    }
    args = std::move(rest);
    return result;
}

bool takeFlag(std::vector<std::string>& args, const std::string& name)
{
    bool found = false;
    std::vector<std::string> rest;
    for (const std::string& arg : args) {
        if (arg == name)
            found = true;
        else
            rest.push_back(arg);
    }
    args = std::move(rest);
    return found;
}

std::optional<long> parseNumber(const std::string& text, long min, long max)
{
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: for "12a", from_chars stops at 'a', so the number is
    // refused; a '+' or a leading blank fails in from_chars itself.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<GridRect> parseRect(const std::string& text)
{
    long parts[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three parts end at a comma, while the fourth runs to the end of the text; so
        // for "1,2,3,4,5" the last part is "4,5", which parseNumber refuses.
        const std::size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos)
            return std::nullopt;
        const std::optional<long> n = parseNumber(text.substr(start, comma - start), 1, 255);
        if (!n)
            return std::nullopt;
        parts[i] = *n;
        start = comma + 1;
    }
    // For "5,1,3,2" the left edge 5 is greater than the right edge 3, so nothing is returned.
    if (parts[0] > parts[2] || parts[1] > parts[3])
        return std::nullopt;
    return GridRect{static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2]),
                    static_cast<int>(parts[3])};
}

} // namespace vm::cli
