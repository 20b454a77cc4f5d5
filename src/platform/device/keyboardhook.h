#pragma once

// The keyboard hook: on a POS keyboard the programmable keyboard is the computer's keyboard, so the key
// events of the program's windows are what the keyboard sends. Installed on the application, the hook
// turns them into scan code set 1 bytes for the simulated keyboard, which passes them to the receiver
// registered with RAZE_SetControlHandle while RAZE_HookKeyboard is on. While it is on, the key events
// are taken: the receiver gets the keys instead of the focused control.
//
// A held key repeats as a keyboard does: its make code again, without releases (RepeatReleaseFilter
// tells X11's repeats from real releases).
#include "platform/device/repeatreleasefilter.h"
#include "platform/device/set1keymap.h"

#include <QObject>



namespace vm {

class SimulatedKeyboard;

// A window whose keys are the programmable keyboard's own (the keyboard emulator's) carries this dynamic
// property, on its widget and on its window handle: the hook leaves its key events to it.
inline constexpr const char* kKeyMatrixWindowProperty = "vmKeyMatrixWindow";

// True for an object inside such a window.
bool IsKeyMatrixTarget(const QObject* object);

class KeyboardHook : public QObject {
    Q_OBJECT
public:
    explicit KeyboardHook(SimulatedKeyboard& keyboard, QObject* parent = nullptr);

    // Which native scan codes to read (the platform's own unless a test says otherwise).
    void setScanCodes(NativeScanCodes kind) { mKind = kind; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deliver(quint32 nativeScanCode, int key, Qt::KeyboardModifiers modifiers, bool press, bool autoRepeat);

    SimulatedKeyboard& mKeyboard;
    NativeScanCodes mKind;
    RepeatReleaseFilter mRepeats;
};

} // namespace vm
