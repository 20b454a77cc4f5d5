#pragma once

// The key of a US keyboard that types a printable ASCII character: its scan code set 2 make code and
// whether Shift must be held for it. Used where text has to be turned into key strokes (card data).
#include <cstdint>
#include <optional>

namespace vm {

struct AsciiKey {
    std::uint8_t Set2 = 0;
    bool Shift = false;
    bool operator==(const AsciiKey&) const = default;
};

// Nothing for a character no key types (controls, bytes above 0x7E).
std::optional<AsciiKey> KeyOfAscii(char c);

} // namespace vm
