#include "core/editor/pctypedtext.h"

#include "core/editor/keynametable.h"
#include "core/editor/keystate.h"
#include "core/editor/set2codes.h"
#include "core/text/cp1251.h"

namespace vm {

using namespace set2;

namespace {

constexpr std::uint8_t kCtrl = 0x14;
constexpr std::uint8_t kAlt = 0x11;
constexpr std::uint8_t kBackspace = 0x66;
constexpr std::size_t kExtendedBase = 256;

// Keys that type the same whatever the layout, Shift and Num Lock.
struct FixedKey {
    std::uint8_t Set2;
    bool Extended;
    const char* Text;
};
constexpr FixedKey kFixedKeys[] = {
    {0x5A, false, "\n"}, // Enter
    {0x5A, true, "\n"},  // keypad Enter
    {0x0D, false, "\t"}, // Tab
    {0x4A, true, "/"},   // keypad /
    {0x7C, false, "*"},  // keypad *
    {0x7B, false, "-"},  // keypad -
    {0x79, false, "+"},  // keypad +
};

// Keypad keys that type only with Num Lock on (and no Shift, which turns them into cursor keys).
struct KeypadKey {
    std::uint8_t Set2;
    const char* Text;
};
constexpr KeypadKey kKeypadKeys[] = {
    {0x70, "0"}, {0x69, "1"}, {0x72, "2"}, {0x7A, "3"}, {0x6B, "4"}, {0x73, "5"},
    {0x74, "6"}, {0x6C, "7"}, {0x75, "8"}, {0x7D, "9"}, {0x71, "."},
};

// What the non-letter keys type with Shift held: the US layout, and the Russian PC layout, which the
// Ukrainian one shares for these keys. Null where the key is a letter in that layout (its capital
// comes from the key name table).
struct ShiftedKey {
    std::uint8_t Set2;
    const char* Us;
    const char* RussianPc;
};
constexpr ShiftedKey kShiftedKeys[] = {
    {0x16, "!", "!"},  {0x1E, "@", "\""}, {0x26, "#", "№"}, {0x25, "$", ";"}, {0x2E, "%", "%"},
    {0x36, "^", ":"},  {0x3D, "&", "?"},  {0x3E, "*", "*"}, {0x46, "(", "("}, {0x45, ")", ")"},
    {0x4E, "_", "_"},  {0x55, "+", "+"},  {0x5D, "|", "/"}, {0x4A, "?", ","}, {0x0E, "~", nullptr},
    {0x54, "{", nullptr}, {0x5B, "}", nullptr}, {0x4C, ":", nullptr}, {0x52, "\"", nullptr},
    {0x41, "<", nullptr}, {0x49, ">", nullptr},
};

// The name table calls the US key left of 1 by its shifted face "~"; unshifted it types the grave accent.
constexpr std::uint8_t kGraveKey = 0x0E;
constexpr const char* kGraveUnshifted = "`";

bool cyrillicLayout(int language)
{
    return language == 1 || language == 2;
}

} // namespace

PcTypedText::PcTypedText(int language)
    : mLanguage(language)
{
}

void PcTypedText::Clear()
{
    mText.clear();
}

void PcTypedText::Reset()
{
    *this = PcTypedText(mLanguage);
}

bool PcTypedText::held(std::uint8_t code, bool extended) const
{
    return mHeld.test(code + (extended ? kExtendedBase : 0));
}

void PcTypedText::Feed(std::uint8_t set2)
{
    if (mSkip > 0) {
        --mSkip;
        return;
    }
    switch (set2) {
    case kExtendedPrefix:
        mExtended = true;
        return;
    case kReleasePrefix:
        mRelease = true;
        return;
    case kPauseKey:
        // Stepped over whole: its bytes would otherwise read as Ctrl and Num Lock.
        mSkip = kPauseKeyTail;
        mExtended = mRelease = false;
        return;
    case 0x00: // no key
        return;
    default:
        break;
    }
    const bool extended = mExtended;
    const bool release = mRelease;
    mExtended = mRelease = false;
    key(set2, extended, release);
}

void PcTypedText::key(std::uint8_t code, bool extended, bool release)
{
    // The fake shifts a keyboard sends around grey keys carry no key.
    if (extended && (code == kLeftShift || code == kRightShift))
        return;
    const std::size_t index = code + (extended ? kExtendedBase : 0);
    if (release) {
        mHeld.reset(index);
        return;
    }
    const bool repeat = mHeld.test(index);
    mHeld.set(index);
    // A held lock key repeats its make code, but the lock changes only when it goes down.
    if (!extended && code == kCapsLock) {
        if (!repeat)
            mCapsLock = !mCapsLock;
        return;
    }
    if (!extended && code == kNumLock) {
        if (!repeat)
            mNumLock = !mNumLock;
        return;
    }
    if (held(kCtrl) || held(kCtrl, true) || held(kAlt) || held(kAlt, true))
        return; // a shortcut, not text
    type(code, extended);
}

void PcTypedText::type(std::uint8_t code, bool extended)
{
    for (const FixedKey& k : kFixedKeys) {
        if (k.Set2 == code && k.Extended == extended) {
            mText += k.Text;
            return;
        }
    }
    // Every other E0 key (arrows, Insert, Delete, the right-hand modifiers, ...) types nothing.
    if (extended)
        return;
    if (code == kBackspace) {
        backspace();
        return;
    }
    const bool shift = held(kLeftShift) || held(kRightShift);
    for (const KeypadKey& k : kKeypadKeys) {
        if (k.Set2 == code) {
            if (mNumLock && !shift)
                mText += k.Text;
            return;
        }
    }
    mText += character(code);
}

std::string PcTypedText::character(std::uint8_t code) const
{
    const NameVariant variant = LanguageVariant(mLanguage);
    const Cp1251String face = KeyCodeName(code, variant, KeyState{});
    if (face.size() != 1)
        return {}; // Esc, F-keys, modifiers, unknown codes
    const bool shift = held(kLeftShift) || held(kRightShift);
    if (IsInLetterSet(static_cast<unsigned char>(face[0]))) {
        const KeyState state{held(kLeftShift), held(kRightShift), mNumLock, mCapsLock};
        return cp1251ToUtf8(KeyCodeName(code, variant, state));
    }
    const bool cyrillic = cyrillicLayout(mLanguage);
    if (shift) {
        for (const ShiftedKey& k : kShiftedKeys) {
            const char* text = cyrillic ? k.RussianPc : k.Us;
            if (k.Set2 == code && text != nullptr)
                return text;
        }
    }
    if (!cyrillic && code == kGraveKey)
        return kGraveUnshifted;
    return cp1251ToUtf8(face);
}

void PcTypedText::backspace()
{
    if (mText.empty())
        return;
    // Back over the continuation bytes to the first byte of the last character.
    std::size_t start = mText.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(mText[start]) & 0xC0) == 0x80)
        --start;
    mText.resize(start);
}

} // namespace vm
