/*
 * Turns each set 1 byte from the hooked keyboard into display text. In the number modes the byte
 * is formatted directly. In names mode it goes to the translator, whose callback runs name() on
 * set 2 bytes. name() keeps its prefix, release and shift and lock state across bytes, so bytes
 * must be fed in the order received.
 */
#include "core/editor/keyporttext.h"

#include "core/editor/keynametable.h"
#include "core/editor/set2codes.h"

#include <cstdio>

namespace vm {

using namespace set2;

KeyPortText::KeyPortText()
    : mTranslator([this](std::uint8_t set2) { name(set2); })
{
}

Cp1251String KeyPortText::Feed(std::uint8_t set1, int mode)
{
    char number[8];
    switch (mode) {
    case Decimal:
        // Three zero-padded digits and a space: 28 gives "028 ", and in hex it gives "0x1c ".
        std::snprintf(number, sizeof number, "%3.3d ", set1);
        return number;
    case Hexadecimal:
        std::snprintf(number, sizeof number, "0x%2.2x ", set1);
        return number;
    default:
        // Cleared first so that only what name() appends during this Feed is returned.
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
    case kPauseKey:
        // The Pause key shows nothing.
        mNameSkip = kPauseKeyTail;
        mPress = true;
        mExtended = false;
        return;
    case kReleasePrefix:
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
