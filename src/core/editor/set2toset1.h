#pragma once

// What the keyboard controller of a PC makes of the set 2 bytes a keyboard sends: set 1 bytes, a break
// (F0 code) becoming the code's set 1 make code with bit 7 set. E0 and E1 prefixes pass unchanged, so the
// Pause key's E1 14 77 E1 F0 14 F0 77 becomes E1 1D 45 E1 9D C5.
#include <cstdint>
#include <vector>

namespace vm {

// Set 1 make code of a set 2 code the key table knows; 0 for any other.
std::uint8_t ScanSet2ToSet1(std::uint8_t set2);

class Set2ToSet1 {
public:
    // The set 1 bytes for one set 2 byte (none for F0, and none for a code the key table does not know).
    std::vector<std::uint8_t> Feed(std::uint8_t set2);

private:
    bool mBreak = false;
};

} // namespace vm
