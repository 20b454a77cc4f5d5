/*
 * Splits the tips file into paragraphs. The bytes lose a UTF-8 byte-order mark and are converted
 * from code page 1251 when they are not valid UTF-8. They are then read line by line, and each
 * non-blank, non-comment line is joined to the current paragraph.
 */
#include "core/shell/tipsfile.h"

#include "core/text/cp1251.h"

namespace vm {

namespace {

bool isValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        if (lead < 0x80)
            extra = 0;
        else if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            extra = 2;
        else if (lead >= 0xF0 && lead <= 0xF4)
            extra = 3;
        else
            return false;
        // A sequence whose continuation bytes would run past the end makes the text invalid.
        if (i + extra >= text.size())
            return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

std::string_view trimmed(std::string_view line)
{
    // '\r' is dropped only at the end of a line, where a CRLF line end leaves it.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

} // namespace

std::vector<std::string> ParseTips(std::string_view fileBytes)
{
    std::string text;
    if (fileBytes.substr(0, 3) == "\xEF\xBB\xBF")
        fileBytes.remove_prefix(3);
    text = isValidUtf8(fileBytes) ? std::string(fileBytes) : cp1251ToUtf8(fileBytes);

    std::vector<std::string> tips;
    std::string current;
    // Empty paragraphs are never kept, so runs of blank lines or paragraphs of comments alone add
    // no tip.
    auto flush = [&] {
        if (!current.empty())
            tips.push_back(current);
        current.clear();
    };
    size_t start = 0;
    // The test uses <=, so the text after the last '\n' is read even when it is empty. Example:
    // a\nb\n\nc gives "a b" and "c".
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line = trimmed(std::string_view(text).substr(start, end - start));
        if (line.empty())
            flush();
        else if (line.front() != '#')
            current += (current.empty() ? "" : " ") + std::string(line);
        start = end + 1;
    }
    flush();
    return tips;
}

} // namespace vm
