/*
 * Converts between byte strings and their hexadecimal text. ParseHexBytes splits the text at
 * blanks into groups and decodes each group two digits at a time, stopping at the first bad group;
 * AppendHexBytes writes each byte as two upper-case digits with one blank between bytes, and
 * FormatHexBytes reserves room and delegates to it.
 */
#include "core/text/hexbytes.h"

#include "core/text/hexdigit.h"

namespace vm {

namespace {

// The white space that separates groups (that of the C locale).
constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::optional<std::string> ParseHexBytes(std::string_view text, std::string& error)
{
    std::string bytes;
    // Half the text length is the most bytes the text can hold, since each byte takes two digits.
    bytes.reserve(text.size() / 2);
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (IsBlank(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        const std::string_view group = text.substr(pos, end - pos);
        // An odd-length group is refused before any digit is read, so group[i + 1] is always in
        // range; e.g. "1C0" fails, while "1C 0F" gives the bytes 0x1C and 0x0F.
        bool ok = group.size() % 2 == 0;
        for (std::size_t i = 0; ok && i < group.size(); i += 2) {
            const int high = HexDigitValue(group[i]);
            const int low = HexDigitValue(group[i + 1]);
            ok = high >= 0 && low >= 0;
            if (ok)
                bytes += static_cast<char>(high * 16 + low);
        }
        if (!ok) {
            error = "Неверная запись кодов: \"" + std::string(group)
                + "\" (нужны пары шестнадцатеричных цифр, например 12 1C F0 1C)";
            // Bytes already decoded from earlier groups are dropped; the caller gets only the
            // error.
            return std::nullopt;
        }
        pos = end;
    }
    return bytes;
}

void AppendHexBytes(std::string& out, std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            out += ' ';
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // E.g. byte 0xF0 gives 'F' (240 >> 4 is 15) and then '0'.
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
}

std::string FormatHexBytes(std::string_view bytes)
{
    std::string text;
    // Three characters per byte (two digits and a blank), one more than the last byte needs.
    text.reserve(bytes.size() * 3);
    AppendHexBytes(text, bytes);
    return text;
}

} // namespace vm
