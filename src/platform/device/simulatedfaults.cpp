/*
 * Reads and writes the comma-separated fault list of SimulatedFaults. parse splits the text on
 * commas, trims each item and dispatches on the name before any '='. Flag names take no value,
 * share names take a fraction or a percentage, block names take a 16-bit address and may repeat,
 * and seed takes any 64-bit number. The first bad item stops parsing with a message quoting it.
 * toString writes items in a fixed order, leaves out defaults and prints enough digits that parse
 * gives back equal faults.
 */
#include "platform/device/simulatedfaults.h"

#include <charconv>
#include <cstdio>

namespace vm {

namespace {

// Only spaces and tabs are trimmed, so " loss = 0.2 " is read as name "loss" and value "0.2".
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A share: a fraction 0..1 ("0.25") or a percentage ("25%").
std::optional<double> parseShare(std::string_view text)
{
    bool percent = false;
    // "25%" loses its sign here and is divided by 100 below, giving 0.25; a lone "%" leaves
    // nothing and is refused.
    if (!text.empty() && text.back() == '%') {
        percent = true;
        text.remove_suffix(1);
    }
    if (text.empty())
        return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (percent)
        value /= 100.0;
    // Written as a negated range test so that NaN, which fails every comparison, is refused along
    // with values outside 0..1 such as "150%".
    if (!(value >= 0.0 && value <= 1.0))
        return std::nullopt;
    return value;
}

// A decimal or 0x-prefixed hexadecimal number up to `max`.
std::optional<std::uint64_t> parseNumber(std::string_view text, std::uint64_t max)
{
    int base = 10;
    // The prefix counts only with at least one digit after it: "0x" alone is parsed as decimal and
    // fails on the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size() || value > max)
        return std::nullopt;
    return value;
}

std::string shareText(double share)
{
    char buffer[32];
    // Seventeen significant digits are enough to bring back the same double, so a share such as
    // 0.1 survives toString and then parse unchanged.
    std::snprintf(buffer, sizeof buffer, "%.17g", share);
    return buffer;
}

} // namespace

bool SimulatedFaults::any() const
{
    // Seed is left out: a list that only changes the seed still means no fault is active.
    return Absent || Loss > 0 || Corrupt > 0 || Refuse > 0 || !RefusedBlocks.empty() || !UnreadableBlocks.empty()
        || !FlippedStored.empty() || SizeNeverStores || SizeUnreadable;
}

std::string SimulatedFaults::toString() const
{
    std::string out;
    const auto add = [&out](const std::string& item) {
        if (!out.empty())
            out += ',';
        out += item;
    };
    if (Absent)
        add("absent");
    if (Loss > 0)
        add("loss=" + shareText(Loss));
    if (Corrupt > 0)
        add("corrupt=" + shareText(Corrupt));
    if (Refuse > 0)
        add("refuse=" + shareText(Refuse));
    for (std::uint16_t a : RefusedBlocks)
        add("refuse-block=" + std::to_string(a));
    for (std::uint16_t a : UnreadableBlocks)
        add("unreadable-block=" + std::to_string(a));
    for (std::uint16_t a : FlippedStored)
        add("flip-stored=" + std::to_string(a));
    if (SizeNeverStores)
        add("size-never-stores");
    if (SizeUnreadable)
        add("size-unreadable");
    // The default seed 1 is omitted and parse restores it, so the text stays short without
    // changing what it parses to.
    if (Seed != 1)
        add("seed=" + std::to_string(Seed));
    return out;
}

std::optional<SimulatedFaults> SimulatedFaults::parse(std::string_view text, std::string& error)
{
    SimulatedFaults faults;
    std::size_t start = 0;
    // The loop ends through the breaks on the last item. Empty items, from "", ",," or a trailing
    // comma, are skipped, so an empty text gives the default faults.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        const std::string_view item = trimmed(text.substr(start, comma - start));
        start = comma + 1;
        if (item.empty()) {
            if (comma == text.size())
                break;
            continue;
        }
        const std::size_t eq = item.find('=');
        const std::string_view name = trimmed(item.substr(0, eq));
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : trimmed(item.substr(eq + 1));
        const bool hasValue = eq != std::string_view::npos;
        const auto bad = [&error, item](const char* why) {
            error = "Неверная неисправность \"" + std::string(item) + "\": " + why;
            return std::nullopt;
        };
        // A value is an error for flag names even when it is empty, because hasValue tests for the
        // '=' itself, so "absent=" is refused.
        if (name == "absent" || name == "size-never-stores" || name == "size-unreadable") {
            if (hasValue)
                return bad("значение не нужно");
            if (name == "absent")
                faults.Absent = true;
            else if (name == "size-never-stores")
                faults.SizeNeverStores = true;
            else
                faults.SizeUnreadable = true;
        } else if (name == "loss" || name == "corrupt" || name == "refuse") {
            const std::optional<double> share = parseShare(value);
            if (!share)
                return bad("нужна доля от 0 до 1 или процент от 0% до 100%");
            (name == "loss" ? faults.Loss : name == "corrupt" ? faults.Corrupt : faults.Refuse) = *share;
        } else if (name == "refuse-block" || name == "unreadable-block" || name == "flip-stored") {
            // Addresses are kept in the order given, duplicates included; 0x10000 or above is
            // refused.
            const std::optional<std::uint64_t> address = parseNumber(value, 0xFFFF);
            if (!address)
                return bad("нужен адрес от 0 до 65535");
            (name == "refuse-block"       ? faults.RefusedBlocks
             : name == "unreadable-block" ? faults.UnreadableBlocks
                                          : faults.FlippedStored)
                .push_back(static_cast<std::uint16_t>(*address));
        } else if (name == "seed") {
            const std::optional<std::uint64_t> seed = parseNumber(value, UINT64_MAX);
            if (!seed)
                return bad("нужно целое число");
            faults.Seed = *seed;
        } else {
            return bad("неизвестное имя");
        }
        if (comma == text.size())
            break;
    }
    // The message is cleared only on success, so one string can be reused across calls.
    error.clear();
    return faults;
}

} // namespace vm
