/*
 * Converts between code page 1251 bytes and Unicode. ASCII and the 0xC0..0xFF block are computed,
 * and the bytes 0x80..0xBF go through the kHigh table in both directions. The string converters
 * build on these: cp1251ToUtf8 never fails, while utf8ToCp1251 fails on any sequence or character
 * it cannot map. The upper-case helpers raise letters within the byte forms.
 */
#include "core/text/cp1251.h"

#include "core/text/utf8.h"

namespace vm {

namespace {

// Unicode of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F, below 0x80 ASCII.
// 0x98 has no character in the code page and maps to U+0098 so that every byte survives a round trip.
constexpr char16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457
};

} // namespace

char32_t cp1251ToUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return 0x0410 + (byte - 0xC0);
    return kHigh[byte - 0x80];
}

int unicodeToCp1251(char32_t c)
{
    if (c < 0x80)
        return static_cast<int>(c);
    if (c >= 0x0410 && c <= 0x044F)
        return static_cast<int>(0xC0 + (c - 0x0410));
    // A linear search of the table, run for each character outside ASCII and the 0x0410..0x044F
    // block; -1 means the character has no byte.
    for (int i = 0; i < 64; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

std::string cp1251ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes)
        AppendUtf8(out, cp1251ToUnicode(static_cast<unsigned char>(ch)));
    return out;
}

std::optional<std::string> utf8ToCp1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        char32_t c = 0;
        size_t len = 0;
        if (b0 < 0x80) {
            c = b0;
            len = 1;
        } else if ((b0 & 0xE0) == 0xC0) {
            c = b0 & 0x1F;
            len = 2;
        } else if ((b0 & 0xF0) == 0xE0) {
            c = b0 & 0x0F;
            len = 3;
        } else {
            return std::nullopt; // four-byte sequences lie outside the code page anyway
        }
        // A lead byte whose sequence would run past the end refuses the whole text.
        if (i + len > utf8.size())
            return std::nullopt;
        for (size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            if ((b & 0xC0) != 0x80)
                return std::nullopt;
            // Example: 0xD0 0x90 gives (0x10 << 6) | 0x10 = 0x410, which maps to the byte 0xC0.
            c = (c << 6) | (b & 0x3F);
        }
        const int byte = unicodeToCp1251(c);
        if (byte < 0)
            return std::nullopt;
        out += static_cast<char>(byte);
        i += len;
    }
    return out;
}

unsigned char cp1251ToUpper(unsigned char byte)
{
    if (byte >= 'a' && byte <= 'z')
        return byte - 0x20;
    // The bytes 0xE0..0xFF are the lower-case half of the 0xC0..0xFF block, so 0xE0 becomes 0xC0.
    if (byte >= 0xE0)
        return byte - 0x20;
    switch (byte) {
    case 0xB8: return 0xA8; // ё
    case 0xBA: return 0xAA; // є
    case 0xBF: return 0xAF; // ї
    case 0xB3: return 0xB2; // і
    case 0xB4: return 0xA5; // ґ
    case 0xA2: return 0xA1; // ў
    default: return byte;
    }
}

std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    // Bytes at or above 0x80, including those of UTF-8 sequences, pass unchanged, so the result
    // keeps its encoding.
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 0x20);
    return out;
}

} // namespace vm
