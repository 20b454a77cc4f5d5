#pragma once

// The command line's way of driving a KeyboardFirmware: events written as text, and what the keyboard
// did for each as one line of text.
//   X,Y     press and release device key (x, y)     +X,Y   press and hold     -X,Y   release
//   wait:MS time passes                              swipe:T1|T2|T3|T4   a card with up to four tracks
// Output: the bytes as upper-case hexadecimal pairs, "(N ms)" for a pause and "click N ms" for a click,
// each in its place, then "level N" for each level change, separated by blanks.
#include "core/device/keyboardfirmware.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct FirmwareEvent {
    enum class Kind { Tap, Press, Release, Wait, Swipe };

    Kind What = Kind::Tap;
    int X = 0;
    int Y = 0;
    long Millis = 0;
    std::array<std::string, 4> Tracks;
};

// Nothing, with `error` set, for text that is no event.
std::optional<FirmwareEvent> ParseFirmwareEvent(std::string_view text, std::string& error);

// Runs one event until everything it made the keyboard send is sent and gives what the keyboard did
// (empty when nothing); the outputs themselves are added to `taken` when one is given. A key outside the
// matrix or a card the tracks cannot carry sets `error`.
std::string RunFirmwareEvent(KeyboardFirmware& firmware, const FirmwareEvent& event, std::string& error,
                             std::vector<FirmwareOutput>* taken = nullptr);

// The text of outputs, as above.
std::string FirmwareOutputText(const std::vector<FirmwareOutput>& outputs);

} // namespace vm
