#include "hexargument.h"

#include "core/text/hexdigit.h"

#include <cstdio>
#include <sstream>

namespace vm::cli {

std::optional<std::string> parseHexArguments(const std::vector<std::string>& parts, std::string& error)
{
    std::string bytes;
    for (const std::string& part : parts) {
        std::istringstream in(part);
        std::string group;
        while (in >> group) {
            bool ok = group.size() % 2 == 0;
            for (std::size_t i = 0; ok && i < group.size(); i += 2) {
                const int high = HexDigitValue(group[i]);
                const int low = HexDigitValue(group[i + 1]);
                ok = high >= 0 && low >= 0;
                if (ok)
                    bytes += static_cast<char>(high * 16 + low);
            }
            if (!ok) {
                error = "Неверная запись кодов: \"" + group + "\" (нужны пары шестнадцатеричных цифр, например 12 1C F0 1C)";
                return std::nullopt;
            }
        }
    }
    return bytes;
}

std::string formatHexBytes(const std::string& bytes)
{
    std::string text;
    char pair[3];
    for (char b : bytes) {
        if (!text.empty())
            text += ' ';
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(b));
        text += pair;
    }
    return text;
}

} // namespace vm::cli
