/*
 * Reads and edits the pause items around one key press. Press k is found by walking the sequence
 * with WalkKeyPresses and taking the offset of its k-th report. PlaceOf widens that offset to the
 * press's prefixes and notes a pause item before it. PausesOf reads the values, and SetPauses
 * writes both pauses on a copy so that a refusal leaves the input untouched.
 */
#include "core/editor/pauseitems.h"

#include "core/editor/codestotext.h"

#include <algorithm>

namespace vm {

namespace {

struct Place {
    std::size_t Start = 0;     // first byte of the press (its fake shift or E0 prefix included)
    std::size_t End = 0;       // one past the press bytes
    bool PauseBefore = false;  // a pause item stands right before Start
};

std::optional<Place> PlaceOf(const CodeString& codes, std::size_t k)
{
    std::optional<KeyPress> found;
    std::size_t index = 0;
    WalkKeyPresses(codes, NameLatin, [&](const KeyPress& press) {
        if (index++ == k)
            found = press;
    });
    if (!found)
        return std::nullopt;
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(codes[i]); };
    Place place;
    place.Start = found->Offset;
    // Back over the E0 so that a pause inserted before the press does not split the prefix from
    // its code.
    if (found->Extended && place.Start >= 1 && at(place.Start - 1) == 0xE0) {
        --place.Start;
        // A grey key under Num Lock comes after a fake shift E0 12.
        if (place.Start >= 2 && at(place.Start - 2) == 0xE0 && at(place.Start - 1) == 0x12)
            place.Start -= 2;
    }
    place.End = found->Offset + 1;
    place.PauseBefore = place.Start >= 2 && at(place.Start - 2) == kPauseItem;
    return place;
}

int PauseValue(std::uint8_t value)
{
    // Stored values run from kPauseBase up; anything below gives 0, and anything more than 15
    // above gives 15.
    return std::clamp(static_cast<int>(value) - static_cast<int>(kPauseBase), 0, kMaxPause);
}

// Writes a pause at `pos`, where `present` says whether a pause item already stands there.
// False when an insertion would not fit.
bool WritePause(CodeString& codes, std::size_t pos, bool present, int value)
{
    if (value <= 0) {
        if (present)
            codes.erase(pos, 2);
        return true;
    }
    const char item[2] = {static_cast<char>(kPauseItem), static_cast<char>(kPauseBase + std::min(value, kMaxPause))};
    if (present) {
        codes[pos + 1] = item[1];
        return true;
    }
    // Only insertion grows the sequence, by two bytes; removal and overwriting never do, so they
    // are never refused.
    if (codes.size() + 2 > kMaxPausedLength)
        return false;
    codes.insert(pos, item, 2);
    return true;
}

bool PauseAt(const CodeString& codes, std::size_t pos)
{
    return pos + 1 < codes.size() && static_cast<std::uint8_t>(codes[pos]) == kPauseItem;
}

} // namespace

std::size_t PressCount(const CodeString& codes)
{
    std::size_t count = 0;
    WalkKeyPresses(codes, NameLatin, [&](const KeyPress&) { ++count; });
    return count;
}

PressPauses PausesOf(const CodeString& codes, std::size_t k)
{
    PressPauses pauses;
    const std::optional<Place> place = PlaceOf(codes, k);
    if (!place)
        return pauses;
    if (place->PauseBefore)
        pauses.Before = PauseValue(static_cast<std::uint8_t>(codes[place->Start - 1]));
    if (PauseAt(codes, place->End))
        pauses.After = PauseValue(static_cast<std::uint8_t>(codes[place->End + 1]));
    return pauses;
}

PauseChange SetPauses(const CodeString& codes, std::size_t k, PressPauses pauses)
{
    PauseChange change{codes, PauseRefusal::None};
    std::optional<Place> place = PlaceOf(codes, k);
    if (!place)
        return change;
    CodeString edited = codes;
    // An existing item is overwritten or removed where it stands; a new one goes right before the
    // press's first prefix byte.
    const std::size_t before = place->PauseBefore ? place->Start - 2 : place->Start;
    if (!WritePause(edited, before, place->PauseBefore, pauses.Before)) {
        change.Refused = PauseRefusal::Before;
        return change;
    }
    // The before edit moved the press by up to two bytes. Pause items are skipped by the walk, so
    // press k is still found, at its new offsets.
    place = PlaceOf(edited, k);
    if (!WritePause(edited, place->End, PauseAt(edited, place->End), pauses.After)) {
        change.Refused = PauseRefusal::After;
        return change;
    }
    change.Codes = std::move(edited);
    return change;
}

} // namespace vm
