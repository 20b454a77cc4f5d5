/*
 * Holds at most one release in mHeld. A single-shot timer of kWaitMs passes it to the deliver
 * callback through Flush if no matching press comes first. RepeatPress drops the held release when
 * a press matches it; any other press, any new release and the timer let it go first.
 */
#include "platform/device/repeatreleasefilter.h"

#include <QKeyEvent>

namespace vm {

RepeatReleaseFilter::RepeatReleaseFilter(Deliver deliver, QObject* parent)
    : QObject(parent), mDeliver(std::move(deliver))
{
    mTimer.setSingleShot(true);
    mTimer.setInterval(kWaitMs);
    connect(&mTimer, &QTimer::timeout, this, &RepeatReleaseFilter::Flush);
}

bool RepeatReleaseFilter::RepeatPress(const QKeyEvent& press)
{
    // All three must match. A press of the same key with a different timestamp is a new press, so
    // the held release is delivered before it.
    if (mHeld && press.nativeScanCode() == mHeld->NativeScanCode && press.key() == mHeld->Key
        && press.timestamp() == mHeld->Timestamp) {
        Discard();
        return true;
    }
    Flush();
    return false;
}

bool RepeatReleaseFilter::HoldRelease(const QKeyEvent& release)
{
    Flush();
    // Only an event with the window system's time can be paired with the press that may follow.
    if (release.timestamp() == 0)
        return false;
    mHeld = Release{release.nativeScanCode(), release.key(), release.modifiers(), release.timestamp()};
    mTimer.start();
    return true;
}

void RepeatReleaseFilter::Flush()
{
    mTimer.stop();
    if (!mHeld)
        return;
    const Release held = *mHeld;
    mHeld.reset();
    mDeliver(held);
}

void RepeatReleaseFilter::Discard()
{
    mTimer.stop();
    mHeld.reset();
}

} // namespace vm
