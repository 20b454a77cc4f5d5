/*
 * Checks how key events become scan code set 1 bytes and reach a ScanCodeReceiver. Set1Bytes is
 * tested first as a pure function of native code, Qt key, modifiers, press and auto-repeat. The
 * fixture then installs a KeyboardHook as an event filter on a plain QObject and points the
 * simulated keyboard's control handle at a Recorder, so events sent to the object pass through the
 * hook and the keyboard into the recorder. The hook takes events only after RAZE_Init and
 * RAZE_HookKeyboard, and stops at RAZE_UnHookKeyboard.
 */
#include "platform/device/keyboardhook.h"

#include "core/device/scancodereceiver.h"
#include "platform/device/simulatedkeyboard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vm;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps every code in the order it arrives, so tests can compare whole sequences.
class Recorder : public ScanCodeReceiver {
public:
    void scanCodeReceived(std::uint8_t code) override { codes.push_back(code); }
    Bytes codes;
};

} // namespace

// An X11 native code is an evdev code plus 8 (38 gives 30, so 0x1E). A Windows code carries the E0
// prefix in bit 8 (0x14B gives E0 4B). A release sets the high bit of the make code (A: 0x1E, then
// 0x9E). Pause has a six-byte press and nothing on release. With native code 0 the Qt key is used,
// and KeypadModifier picks the E0 keypad form. The native code wins over a Cyrillic Qt key;
// without either, no bytes.
TEST(Set1Bytes, NativeCodesAndTheQtKeyFallback)
{
    struct Case { NativeScanCodes kind; quint32 native; int key; Qt::KeyboardModifiers mods; bool press; Bytes bytes; };
    const Case cases[] = {
        {NativeScanCodes::X11, 38, Qt::Key_A, Qt::NoModifier, true, {0x1E}},             // evdev 30
        {NativeScanCodes::X11, 38, Qt::Key_A, Qt::NoModifier, false, {0x9E}},
        {NativeScanCodes::X11, 50, Qt::Key_Shift, Qt::NoModifier, true, {0x2A}},
        {NativeScanCodes::X11, 105, Qt::Key_Control, Qt::NoModifier, true, {0xE0, 0x1D}}, // right Ctrl
        {NativeScanCodes::X11, 113, Qt::Key_Left, Qt::NoModifier, false, {0xE0, 0xCB}},
        {NativeScanCodes::X11, 106, Qt::Key_Slash, Qt::KeypadModifier, true, {0xE0, 0x35}},
        {NativeScanCodes::X11, 127, Qt::Key_Pause, Qt::NoModifier, true, {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}},
        {NativeScanCodes::X11, 127, Qt::Key_Pause, Qt::NoModifier, false, {}},
        {NativeScanCodes::X11, 46, 0x0414, Qt::NoModifier, true, {0x26}},                   // Cyrillic Д on L
        {NativeScanCodes::Windows, 0x1E, Qt::Key_A, Qt::NoModifier, true, {0x1E}},
        {NativeScanCodes::Windows, 0x14B, Qt::Key_Left, Qt::NoModifier, true, {0xE0, 0x4B}},
        {NativeScanCodes::None, 0, Qt::Key_F12, Qt::NoModifier, true, {0x58}},
        {NativeScanCodes::X11, 0, Qt::Key_Down, Qt::NoModifier, false, {0xE0, 0xD0}},         // no native code
        {NativeScanCodes::X11, 0, Qt::Key_Enter, Qt::KeypadModifier, true, {0xE0, 0x1C}},
        {NativeScanCodes::X11, 0, 0x0414, Qt::NoModifier, true, {}},                          // nothing to go by
    };
    for (const Case& c : cases)
        EXPECT_EQ(Set1Bytes(c.kind, c.native, c.key, c.mods, c.press, false), c.bytes)
            << c.native << " " << c.key << (c.press ? " press" : " release");
    // Auto-repeat repeats the make code; the repeated releases are dropped.
    EXPECT_EQ(Set1Bytes(NativeScanCodes::X11, 38, Qt::Key_A, Qt::NoModifier, true, true), Bytes{0x1E});
    EXPECT_EQ(Set1Bytes(NativeScanCodes::X11, 38, Qt::Key_A, Qt::NoModifier, false, true), Bytes{});
}

// A connected keyboard whose hook watches one object's key events and hands the bytes to a recorder.
class HookedTarget : public ::testing::Test
{
protected:
    // The hook reads X11 native codes. It stays inactive until a test calls RAZE_Init and
    // RAZE_HookKeyboard.
    void SetUp() override
    {
        ASSERT_EQ(keyboard.setState(SimulatedKeyboardState::fresh(64, 1, 8192, 0, 2, 0)), "");
        hook.setScanCodes(NativeScanCodes::X11);
        target.installEventFilter(&hook);
        keyboard.RAZE_SetControlHandle(&r);
    }

    // Members are built in declaration order: dir before the keyboard that takes a path in it, and
    // the keyboard before the hook that takes it by reference.
    QTemporaryDir dir;
    SimulatedKeyboard keyboard{dir.filePath("kbd.state")};
    KeyboardHook hook{keyboard};
    QObject target;
    Recorder r;
};

TEST_F(HookedTarget, KeysReachTheReceiverOnlyWhileHookedAndAreTakenThen)
{

    // Each event is ignored before sending, so sendEvent's result reflects only whether the hook
    // took it.
    const auto send = [&](QEvent::Type type, int key, quint32 native) {
        QKeyEvent e(type, key, Qt::NoModifier, native, 0, 0);
        e.ignore();
        const bool taken = QCoreApplication::sendEvent(&target, &e);
        return taken;
    };
    EXPECT_FALSE(send(QEvent::KeyPress, Qt::Key_A, 38)) << "not hooked: the key goes on";
    ASSERT_TRUE(keyboard.RAZE_Init(0));
    keyboard.RAZE_HookKeyboard(kHookScanCodeSet1);
    EXPECT_TRUE(send(QEvent::KeyPress, Qt::Key_A, 38));
    EXPECT_TRUE(send(QEvent::KeyRelease, Qt::Key_A, 38));
    // While hooked, accepting ShortcutOverride keeps application shortcuts from acting on the key.
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_F5, Qt::NoModifier);
    shortcut.ignore();
    QCoreApplication::sendEvent(&target, &shortcut);
    EXPECT_TRUE(shortcut.isAccepted()) << "no shortcut acts on a hooked key";
    keyboard.RAZE_UnHookKeyboard();
    EXPECT_FALSE(send(QEvent::KeyPress, Qt::Key_B, 56));
    // Only A's press and release arrive. The presses before and after the hook, and the shortcut
    // override, add no codes.
    EXPECT_EQ(r.codes, (Bytes{0x1E, 0x9E}));
}

TEST_F(HookedTarget, AHeldKeyRepeatsItsPressWithoutReleases)
{
    ASSERT_TRUE(keyboard.RAZE_Init(0));
    keyboard.RAZE_HookKeyboard(kHookScanCodeSet1);

    // As X11 reports a held key: each repeat is a release and a press with the same time.
    const auto send = [&](QEvent::Type type, quint32 native, quint64 time) {
        QKeyEvent e(type, 0, Qt::NoModifier, native, 0, 0);
        e.setTimestamp(time);
        QCoreApplication::sendEvent(&target, &e);
    };
    // Pumps the event loop for up to 2 s until count codes have arrived, because a held-back
    // release is delivered later from the loop, not during sendEvent.
    const auto settle = [&](std::size_t count) {
        QDeadlineTimer deadline(2000);
        while (r.codes.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    constexpr quint32 kX = 53; // set 1 0x2D
    // The first press comes at 1000. Repeat pairs follow at 1660, 1700 … 1980, which makes nine
    // pairs. Each pair yields one press code, so ten 0x2D codes come before the final release.
    send(QEvent::KeyPress, kX, 1000);
    for (quint64 t = 1660; t < 2000; t += 40) {
        send(QEvent::KeyRelease, kX, t);
        send(QEvent::KeyPress, kX, t);
    }
    send(QEvent::KeyRelease, kX, 2010);
    EXPECT_EQ(r.codes, Bytes(10, 0x2D)) << "the repeats are presses; the last release waits for a moment";
    // The release at 2010 is held back and arrives as 0xAD only after the loop runs.
    settle(11);
    EXPECT_EQ(r.codes.size(), 11u);
    EXPECT_EQ(r.codes.back(), 0xAD);

    // A release followed at once by another key's press is delivered first, in its place.
    r.codes.clear();
    send(QEvent::KeyPress, 38, 3000);
    send(QEvent::KeyRelease, 38, 3100);
    send(QEvent::KeyPress, kX, 3100);
    send(QEvent::KeyRelease, kX, 3150);
    settle(4);
    // The release of key 38 shares its time, 3100, with kX's press, but the key differs, so it is
    // no repeat: 0x9E is delivered before 0x2D.
    EXPECT_EQ(r.codes, (Bytes{0x1E, 0x9E, 0x2D, 0xAD}));
    keyboard.RAZE_UnHookKeyboard();
    keyboard.RAZE_Close();
}
