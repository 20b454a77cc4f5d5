#pragma once

namespace vm {

// The shift and lock state that decides the case of a key's letter while a code sequence is
// walked. A fresh state has both shifts released, Num Lock on and Caps Lock off.
struct KeyState {
    bool LeftShift = false;
    bool RightShift = false;
    bool NumLock = true;
    bool CapsLock = false;
};

} // namespace vm
