#pragma once

// The keyboard hook: on a POS keyboard the programmable keyboard is the computer's keyboard, so the key
// events of the program's windows are what the keyboard sends. Installed on the application, the hook
// turns them into scan code set 1 bytes for the simulated keyboard, which passes them to the receiver
// registered with RAZE_SetControlHandle while RAZE_HookKeyboard is on. While it is on, the key events
// are taken: the receiver gets the keys instead of the focused control.
#include "platform/device/set1keymap.h"

#include <QObject>

namespace vm {

class SimulatedKeyboard;

class KeyboardHook : public QObject {
    Q_OBJECT
public:
    explicit KeyboardHook(SimulatedKeyboard& keyboard, QObject* parent = nullptr);

    // Which native scan codes to read (the platform's own unless a test says otherwise).
    void setScanCodes(NativeScanCodes kind) { mKind = kind; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SimulatedKeyboard& mKeyboard;
    NativeScanCodes mKind;
};

} // namespace vm
