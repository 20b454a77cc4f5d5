/*
 * Turns the scan code set 1 bytes that Feed receives into set 2 bytes, handed one by one through
 * send to the Emit callback. Three pieces of state carry over between calls: mE0Pending holds a
 * prefix until its code byte arrives, mSkip swallows the rest of the Pause sequence, and mLastCode
 * with mLastE0 remember the held key, so that repeated makes are dropped.
 */
#include "core/editor/scancodetranslator.h"

#include "core/editor/keynametable.h"

#include <utility>

namespace vm {

namespace {
// Set 1 sends Pause as E1 1D 45 E1 9D C5 with no release of its own.
constexpr int kSet1PauseTail = 5;
// Sent whole on the first E1; the five set 1 bytes that follow are then skipped.
constexpr std::uint8_t kSet2Pause[] = {0xE1, 0x14, 0x77, 0xE1, 0xF0, 0x14, 0xF0, 0x77};
} // namespace

ScanCodeTranslator::ScanCodeTranslator(Emit emit)
    : mEmit(std::move(emit))
{
}

void ScanCodeTranslator::Reset()
{
    mSkip = 0;
    mE0Pending = false;
    ForgetLastKey();
}

void ScanCodeTranslator::ForgetLastKey()
{
    mLastCode = 0;
    mLastE0 = false;
}

void ScanCodeTranslator::send(std::uint8_t set2) const
{
    if (mEmit)
        mEmit(set2);
}

void ScanCodeTranslator::Feed(std::uint8_t b)
{
    // Runs before the prefix checks, so bytes of the Pause tail that look like E0 or a break are
    // ignored too.
    if (mSkip > 0) {
        --mSkip;
        return;
    }
    if (b == 0xE0) {
        mE0Pending = true;
        return;
    }
    if (b == 0xE1) {
        mSkip = kSet1PauseTail;
        // Forgets the held key, so that the key pressed before Pause is passed on if it is pressed
        // again.
        mLastCode = 0;
        for (std::uint8_t c : kSet2Pause)
            send(c);
        return;
    }
    if (b == 0xFA || b == 0xFE || b == 0xFF) // acknowledge, resend, overrun: not keys
        return;
    // A break has bit 7 set: 0x9C gives code 0x1C, sent as F0 and then the set 2 code, with E0 in
    // front when the E0 prefix was pending.
    if (b >= 0x80) {
        const auto code = static_cast<std::uint8_t>(b - 0x80);
        if (mE0Pending)
            send(0xE0);
        send(0xF0);
        send(ScanSet1ToSet2(code));
        // Releasing the remembered key clears it, so its next press counts as a new press.
        if (code == mLastCode && mE0Pending == mLastE0)
            ForgetLastKey();
    } else if (b != mLastCode || mE0Pending != mLastE0) {
        mLastCode = b;
        mLastE0 = mE0Pending;
        if (mE0Pending)
            send(0xE0);
        send(ScanSet1ToSet2(b));
    }
    // A prefix applies to exactly one code byte, including one dropped as a repeat.
    mE0Pending = false;
}

} // namespace vm
