#include "core/editor/keyporttext.h"

#include "core/editor/keynametable.h"

#include <cstdio>

namespace vm {

namespace {

constexpr std::uint8_t kExtendedPrefix = 0xE0;
constexpr std::uint8_t kPausePrefix = 0xE1;
constexpr std::uint8_t kBreakPrefix = 0xF0;
constexpr std::uint8_t kLeftShift = 0x12;
constexpr std::uint8_t kRightShift = 0x59;
constexpr std::uint8_t kCapsLock = 0x58;
constexpr std::uint8_t kNumLock = 0x77;
// The bytes of the Pause key's sequence after its E1.
constexpr int kPauseTail = 7;

} // namespace

KeyPortText::KeyPortText()
    : mTranslator([this](std::uint8_t set2) { name(set2); })
{
}

Cp1251String KeyPortText::Feed(std::uint8_t set1, int mode)
{
    char number[8];
    switch (mode) {
    case Decimal:
        std::snprintf(number, sizeof number, "%3.3d ", set1);
        return number;
    case Hexadecimal:
        std::snprintf(number, sizeof number, "0x%2.2x ", set1);
        return number;
    default:
        mOut.clear();
        mTranslator.Feed(set1);
        return mOut;
    }
}

void KeyPortText::name(std::uint8_t c)
{
    if (mNameSkip > 0) {
        --mNameSkip;
        return;
    }
    switch (c) {
    case kExtendedPrefix:
        mExtended = true;
        return;
    case 0:
        return;
    case kPausePrefix:
        // The Pause key shows nothing.
        mNameSkip = kPauseTail;
        mPress = true;
        mExtended = false;
        return;
    case kBreakPrefix:
        mPress = false;
        return;
    default:
        break;
    }
    const auto append = [this, c] {
        mOut += KeyCodeName(c, mExtended ? NameExtended : NameLatin, mState);
        mOut += ' ';
    };
    if (c == kLeftShift || c == kRightShift) {
        // With E0 before it the byte is a fake shift the keyboard adds around grey keys.
        if (!mExtended) {
            (c == kLeftShift ? mState.LeftShift : mState.RightShift) = mPress;
            if (mPress)
                append();
        }
    } else if (mPress) {
        append();
        if (c == kCapsLock)
            mState.CapsLock = !mState.CapsLock;
        else if (c == kNumLock)
            mState.NumLock = !mState.NumLock;
    }
    mPress = true;
    mExtended = false;
}

} // namespace vm
