#pragma once

// Scan code set 1 bytes of the key events that began while a window listens: the release of a key that
// was already down when listening began (the key that opened a menu, the keys of a shortcut still held)
// is dropped, with its E0 prefix. Presses, repeats and the Pause sequence pass unchanged.
#include <bitset>
#include <cstdint>
#include <vector>

namespace vm {

class NewKeyFilter
{
public:
    // Listening begins: no key counts as pressed.
    void Reset();
    // The bytes to pass on for one byte received (an E0 waits for the byte it prefixes).
    std::vector<std::uint8_t> Feed(std::uint8_t set1);

private:
    // Make codes seen pressed since Reset; 0x80.. for the E0 keys.
    std::bitset<256> mDown;
    bool mExtended = false;
    int mPauseLeft = 0;
};

} // namespace vm
