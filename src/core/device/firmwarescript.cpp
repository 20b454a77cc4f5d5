/*
 * Turns command-line event text into FirmwareEvent values, runs each one on a KeyboardFirmware and
 * renders what came out as a single line. ParseFirmwareEvent is the only place that checks ranges,
 * so RunFirmwareEvent takes any event it is given. Each run ends with RunUntilIdle and Take, so a
 * line holds only what that event caused. Key positions the matrix lacks and untransmittable card
 * characters are reported through `error` and produce no output.
 */
#include "core/device/firmwarescript.h"

#include <charconv>
#include <cstdio>

namespace vm {

namespace {

// A whole decimal number within [0, max]; nothing otherwise.
std::optional<long> number(std::string_view text, long max)
{
    long value = 0;
    // from_chars must consume the whole text, so "12ms" and "" both fail. A leading '-' parses and
    // is then rejected by the `value < 0` test. A leading '+' is not accepted by from_chars at
    // all.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < 0 || value > max)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<FirmwareEvent> ParseFirmwareEvent(std::string_view text, std::string& error)
{
    FirmwareEvent event;
    const std::string quoted = "\"" + std::string(text) + "\"";
    // The wait bound is one hour. For example, "wait:250" gives Millis 250, which RunFirmwareEvent
    // turns into 250000 µs.
    if (text.starts_with("wait:")) {
        const std::optional<long> ms = number(text.substr(5), 3'600'000);
        if (!ms) {
            error = "Неверное время " + quoted + ": нужно число миллисекунд от 0 до 3600000.";
            return std::nullopt;
        }
        event.What = FirmwareEvent::Kind::Wait;
        event.Millis = *ms;
        return event;
    }
    if (text.starts_with("swipe:")) {
        std::string_view rest = text.substr(6);
        event.What = FirmwareEvent::Kind::Swipe;
        // Tracks are split on '|' into at most four slots, and any slot not reached stays empty.
        // "swipe:A|B" gives {"A", "B", "", ""}, and "swipe:" gives one empty track. A fourth '|'
        // brings t to 4 and is rejected. Characters are checked later by KeyboardFirmware::Swipe.
        for (int t = 0;; ++t) {
            if (t == 4) {
                error = "Неверная карта " + quoted + ": на карте не больше четырёх дорожек.";
                return std::nullopt;
            }
            const std::size_t bar = rest.find('|');
            event.Tracks[t] = std::string(rest.substr(0, bar));
            if (bar == std::string_view::npos)
                break;
            rest.remove_prefix(bar + 1);
        }
        return event;
    }
    // With no sign the event stays a Tap, its default kind. Both coordinates must be whole numbers
    // from 0 to 255. In "1,2,3" the Y text is "2,3", which fails. Text with no comma fails the
    // same way.
    std::string_view key = text;
    if (key.starts_with('+')) {
        event.What = FirmwareEvent::Kind::Press;
        key.remove_prefix(1);
    } else if (key.starts_with('-')) {
        event.What = FirmwareEvent::Kind::Release;
        key.remove_prefix(1);
    }
    const std::size_t comma = key.find(',');
    const std::optional<long> x = comma == std::string_view::npos ? std::nullopt : number(key.substr(0, comma), 255);
    const std::optional<long> y = comma == std::string_view::npos ? std::nullopt : number(key.substr(comma + 1), 255);
    if (!x || !y) {
        error = "Неверное событие " + quoted + ": нужно X,Y, +X,Y, -X,Y, wait:MS или swipe:T1|T2|T3|T4.";
        return std::nullopt;
    }
    event.X = static_cast<int>(*x);
    event.Y = static_cast<int>(*y);
    return event;
}

std::string RunFirmwareEvent(KeyboardFirmware& firmware, const FirmwareEvent& event, std::string& error,
                             std::vector<FirmwareOutput>* taken)
{
    const auto noKey = [&] {
        error = "Клавиши " + std::to_string(event.X) + "," + std::to_string(event.Y) + " на клавиатуре нет.";
    };
    // Every branch that does not fail ends with RunUntilIdle, so all the bytes the event queued
    // are due before Take. A Tap whose press fails is never released. A release of a key that was
    // not held still succeeds and sends nothing.
    switch (event.What) {
    case FirmwareEvent::Kind::Tap:
        if (!firmware.Press(event.X, event.Y)) {
            noKey();
            return {};
        }
        firmware.Release(event.X, event.Y);
        firmware.RunUntilIdle();
        break;
    case FirmwareEvent::Kind::Press:
    case FirmwareEvent::Kind::Release: {
        const bool press = event.What == FirmwareEvent::Kind::Press;
        if (!(press ? firmware.Press(event.X, event.Y) : firmware.Release(event.X, event.Y))) {
            noKey();
            return {};
        }
        firmware.RunUntilIdle();
        break;
    }
    case FirmwareEvent::Kind::Wait:
        firmware.Advance(static_cast<std::int64_t>(event.Millis) * 1000);
        firmware.RunUntilIdle();
        break;
    case FirmwareEvent::Kind::Swipe:
        error = firmware.Swipe(event.Tracks);
        if (!error.empty())
            return {};
        firmware.RunUntilIdle();
        break;
    }
    // Take gives only outputs due by now. Any repeats that fall beyond the idle point stay in the
    // firmware for later events.
    const std::vector<FirmwareOutput> outputs = firmware.Take();
    if (taken)
        taken->insert(taken->end(), outputs.begin(), outputs.end());
    return FirmwareOutputText(outputs);
}

std::string FirmwareOutputText(const std::vector<FirmwareOutput>& outputs)
{
    std::string text;
    std::string levels;
    // Level outputs are gathered apart from the rest and appended last. For example, Byte 1C,
    // Level 1, Byte F0 render as "1C F0 level 1". With only level changes the result is "level 1",
    // because the leading blank is dropped.
    for (const FirmwareOutput& output : outputs) {
        if (output.What == FirmwareOutput::Kind::Level) {
            levels += " level " + std::to_string(output.Level);
            continue;
        }
        if (!text.empty())
            text += ' ';
        switch (output.What) {
        case FirmwareOutput::Kind::Byte: {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", output.Byte);
            text += hex;
            break;
        }
        case FirmwareOutput::Kind::Pause:
            text += "(" + std::to_string(output.Millis) + " ms)";
            break;
        case FirmwareOutput::Kind::Click:
            text += "click " + std::to_string(output.Millis) + " ms";
            break;
        case FirmwareOutput::Kind::Level:
            break;
        }
    }
    // Level changes close the line, after the bytes.
    return text.empty() ? levels.substr(levels.empty() ? 0 : 1) : text + levels;
}

} // namespace vm
