/*
 * Turns one key event into scan code set 1 bytes. Set1Bytes first reads the native scan code, as
 * an X11 key code or as a Windows code with its extended bit. When that gives nothing, it falls
 * back to the Qt key and the keypad modifier. It then encodes an optional E0 prefix and the low
 * seven bits, with bit 7 set on a release. Repeated releases give no bytes, so a held key repeats
 * only its make code.
 */
#include "platform/device/set1keymap.h"

#include <map>

namespace vm {

namespace {

// Both flags lie above the low byte, so they never mix with a set 1 code, which fits in seven
// bits.
constexpr std::uint16_t kExtended = 0x100;   // the code follows an E0 prefix
constexpr std::uint16_t kPause = 0x200;      // the Pause key's own sequence

// Linux input codes past the main block (X11 key code - 8) and their set 1 codes.
std::uint16_t fromEvdev(quint32 evdev)
{
    // For example, evdev 30 gives 0x1E, the set 1 code of A.
    if (evdev >= 1 && evdev <= 88)
        return static_cast<std::uint16_t>(evdev);   // the main block, the keypad and F1..F12 agree
    static const std::map<quint32, std::uint16_t> table = {
        {96, kExtended | 0x1C},  // keypad Enter
        {97, kExtended | 0x1D},  // right Ctrl
        {98, kExtended | 0x35},  // keypad /
        {99, kExtended | 0x37},  // Print Screen
        {100, kExtended | 0x38}, // right Alt
        {102, kExtended | 0x47}, // Home
        {103, kExtended | 0x48}, // Up
        {104, kExtended | 0x49}, // Page Up
        {105, kExtended | 0x4B}, // Left
        {106, kExtended | 0x4D}, // Right
        {107, kExtended | 0x4F}, // End
        {108, kExtended | 0x50}, // Down
        {109, kExtended | 0x51}, // Page Down
        {110, kExtended | 0x52}, // Insert
        {111, kExtended | 0x53}, // Delete
        {119, kPause},
        {125, kExtended | 0x5B}, // left Windows
        {126, kExtended | 0x5C}, // right Windows
        {127, kExtended | 0x5D}, // Menu
    };
    const auto it = table.find(evdev);
    // 0 means unknown and makes the caller fall back to the Qt key.
    return it == table.end() ? 0 : it->second;
}

std::uint16_t fromQtKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Keypad Enter and keypad slash share Qt keys with the main keys; only the keypad modifier
    // tells them apart and gives them the E0 prefix. Other keypad keys, such as the digits, take
    // the main-block codes from the table below.
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (keypad && (key == Qt::Key_Enter || key == Qt::Key_Return))
        return kExtended | 0x1C;
    if (keypad && key == Qt::Key_Slash)
        return kExtended | 0x35;
    // Shift+Tab arrives as Key_Backtab and so maps to Tab's code. Key_Meta always gives the left
    // Windows code.
    static const std::map<int, std::uint16_t> table = {
        {Qt::Key_Escape, 0x01}, {Qt::Key_1, 0x02}, {Qt::Key_2, 0x03}, {Qt::Key_3, 0x04}, {Qt::Key_4, 0x05},
        {Qt::Key_5, 0x06}, {Qt::Key_6, 0x07}, {Qt::Key_7, 0x08}, {Qt::Key_8, 0x09}, {Qt::Key_9, 0x0A},
        {Qt::Key_0, 0x0B}, {Qt::Key_Minus, 0x0C}, {Qt::Key_Equal, 0x0D}, {Qt::Key_Backspace, 0x0E},
        {Qt::Key_Tab, 0x0F}, {Qt::Key_Backtab, 0x0F}, {Qt::Key_Q, 0x10}, {Qt::Key_W, 0x11}, {Qt::Key_E, 0x12},
        {Qt::Key_R, 0x13}, {Qt::Key_T, 0x14}, {Qt::Key_Y, 0x15}, {Qt::Key_U, 0x16}, {Qt::Key_I, 0x17},
        {Qt::Key_O, 0x18}, {Qt::Key_P, 0x19}, {Qt::Key_BracketLeft, 0x1A}, {Qt::Key_BracketRight, 0x1B},
        {Qt::Key_Return, 0x1C}, {Qt::Key_Enter, 0x1C}, {Qt::Key_Control, 0x1D}, {Qt::Key_A, 0x1E},
        {Qt::Key_S, 0x1F}, {Qt::Key_D, 0x20}, {Qt::Key_F, 0x21}, {Qt::Key_G, 0x22}, {Qt::Key_H, 0x23},
        {Qt::Key_J, 0x24}, {Qt::Key_K, 0x25}, {Qt::Key_L, 0x26}, {Qt::Key_Semicolon, 0x27},
        {Qt::Key_Apostrophe, 0x28}, {Qt::Key_QuoteLeft, 0x29}, {Qt::Key_Shift, 0x2A}, {Qt::Key_Backslash, 0x2B},
        {Qt::Key_Z, 0x2C}, {Qt::Key_X, 0x2D}, {Qt::Key_C, 0x2E}, {Qt::Key_V, 0x2F}, {Qt::Key_B, 0x30},
        {Qt::Key_N, 0x31}, {Qt::Key_M, 0x32}, {Qt::Key_Comma, 0x33}, {Qt::Key_Period, 0x34},
        {Qt::Key_Slash, 0x35}, {Qt::Key_Asterisk, 0x37}, {Qt::Key_Alt, 0x38}, {Qt::Key_Space, 0x39},
        {Qt::Key_CapsLock, 0x3A}, {Qt::Key_F1, 0x3B}, {Qt::Key_F2, 0x3C}, {Qt::Key_F3, 0x3D}, {Qt::Key_F4, 0x3E},
        {Qt::Key_F5, 0x3F}, {Qt::Key_F6, 0x40}, {Qt::Key_F7, 0x41}, {Qt::Key_F8, 0x42}, {Qt::Key_F9, 0x43},
        {Qt::Key_F10, 0x44}, {Qt::Key_NumLock, 0x45}, {Qt::Key_ScrollLock, 0x46}, {Qt::Key_F11, 0x57},
        {Qt::Key_F12, 0x58}, {Qt::Key_Home, kExtended | 0x47}, {Qt::Key_Up, kExtended | 0x48},
        {Qt::Key_PageUp, kExtended | 0x49}, {Qt::Key_Left, kExtended | 0x4B}, {Qt::Key_Right, kExtended | 0x4D},
        {Qt::Key_End, kExtended | 0x4F}, {Qt::Key_Down, kExtended | 0x50}, {Qt::Key_PageDown, kExtended | 0x51},
        {Qt::Key_Insert, kExtended | 0x52}, {Qt::Key_Delete, kExtended | 0x53}, {Qt::Key_Print, kExtended | 0x37},
        {Qt::Key_Pause, kPause}, {Qt::Key_Meta, kExtended | 0x5B}, {Qt::Key_Menu, kExtended | 0x5D},
    };
    const auto it = table.find(key);
    return it == table.end() ? 0 : it->second;
}

} // namespace

NativeScanCodes platformScanCodes()
{
#if defined(Q_OS_WIN)
    return NativeScanCodes::Windows;
#elif defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return NativeScanCodes::X11;
#else
    return NativeScanCodes::None;
#endif
}

std::vector<std::uint8_t> Set1Bytes(NativeScanCodes kind, quint32 nativeScanCode, int qtKey,
                                    Qt::KeyboardModifiers modifiers, bool press, bool autoRepeat)
{
    // A set 1 keyboard repeats only the make code, so an auto-repeated release sends nothing.
    if (!press && autoRepeat)
        return {};
    std::uint16_t code = 0;
    // X11 key codes are evdev codes plus 8, so codes of 8 or less have no evdev code and fall
    // through to the Qt key.
    if (nativeScanCode != 0 && kind == NativeScanCodes::X11 && nativeScanCode > 8)
        code = fromEvdev(nativeScanCode - 8);
    else if (nativeScanCode != 0 && kind == NativeScanCodes::Windows)
        code = (nativeScanCode & 0x7F) == 0x45 && (nativeScanCode & 0x100) == 0 && qtKey == Qt::Key_Pause
            ? kPause
            : static_cast<std::uint16_t>((nativeScanCode & 0x7F) | ((nativeScanCode & 0x100) ? kExtended : 0));
    // Used when the native code is missing, of an unknown kind, or not in the table.
    if (code == 0)
        code = fromQtKey(qtKey, modifiers);
    if (code == 0)
        return {};
    if (code == kPause) {
        // Pause sends its whole sequence on the press and nothing on the release.
        if (!press)
            return {};
        return {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5};
    }
    std::vector<std::uint8_t> bytes;
    if (code & kExtended)
        bytes.push_back(0xE0);
    // Masking with 0x7F drops the flag bits. For example, code 0x1E sends 0x1E on press and 0x9E
    // on release.
    bytes.push_back(static_cast<std::uint8_t>((code & 0x7F) | (press ? 0 : 0x80)));
    return bytes;
}

} // namespace vm
