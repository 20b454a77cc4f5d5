#pragma once

// What the test window writes for each byte the hooked keyboard sends: the byte as a decimal or a
// hexadecimal number, or the names of the keys pressed (shift and lock state followed as the keyboard
// changes them).
#include "core/editor/keystate.h"
#include "core/editor/scancodetranslator.h"
#include "core/text/cp1251.h"

#include <cstdint>

namespace vm {

class KeyPortText
{
public:
    enum Mode { Decimal = 0, Hexadecimal = 1, Names = 2 };

    KeyPortText();

    // The text to append for one scan code set 1 byte shown in `mode` (CP1251; may be empty).
    Cp1251String Feed(std::uint8_t set1, int mode);

    const KeyState& State() const { return mState; }

private:
    void name(std::uint8_t set2);

    ScanCodeTranslator mTranslator;
    int mNameSkip = 0;
    bool mExtended = false;
    bool mPress = true;
    KeyState mState;
    Cp1251String mOut;
};

} // namespace vm
