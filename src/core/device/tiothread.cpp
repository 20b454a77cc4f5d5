/*
 * Holds what every device worker shares. Start runs the subclass's Execute on its own thread and
 * marks the worker finished afterwards. Execute reports through SetStep and SetPercent, which both
 * store the value under a lock for polling and push it to the view. Execute waits at the gate in
 * CheckTerminated or PassLastGate, which Suspend, Resume and Terminate drive from another thread.
 * Failures end in ErrorRoutine, which resets or clears the keyboard, releases the library and
 * closes the dialog.
 */
#include "core/device/tiothread.h"

#include "core/device/devicelibrary.h"
#include "core/device/devicemessages.h"
#include "core/device/deviceoperationview.h"
#include "core/device/deviceimage.h"
#include "core/shell/kbdesc.h"
#include "core/shell/prompter.h"

namespace vm {

TIOThread::TIOThread(DeviceLibrary& library, const KbDesc& models, Prompter* prompter, DeviceOperationView* view)
    : mLibrary(library), mModels(models), mPrompter(prompter), mView(view)
{
}

TIOThread::~TIOThread()
{
    // A worker left suspended would wait at its gate for ever.
    Resume();
    // Without the join, destroying a joinable std::thread would terminate the program.
    WaitFor();
}

void TIOThread::Start()
{
    // A thread that is still joinable, or a recorded outcome, blocks a second run. A run whose
    // Execute set an outcome cannot be started again.
    if (!mThread.joinable() && mOutcome.load() == DeviceOutcome::NotRun)
        mThread = std::thread([this] {
            Execute();
            // This is set only after Execute returns, so Finished turns true once the protocol has
            // really ended.
            mFinished.store(true);
        });
}

bool TIOThread::Suspend()
{
    std::lock_guard lock(mGateMutex);
    mSuspended = true;
    // The suspension takes effect either way. The result only tells the caller whether a stop
    // request can still change the outcome.
    return !mCommitted;
}

void TIOThread::Resume()
{
    {
        std::lock_guard lock(mGateMutex);
        // The flag changes under the lock, and the waiters are woken after the lock is released.
        mSuspended = false;
    }
    mGate.notify_all();
}

void TIOThread::Terminate()
{
    mTerminated.store(true);
}

bool TIOThread::Finished() const
{
    // A thread that was never started, or that was already joined, is not joinable and counts as
    // finished.
    return !mThread.joinable() || mFinished.load();
}

void TIOThread::WaitFor()
{
    if (mThread.joinable())
        mThread.join();
}

std::string TIOThread::StepText() const
{
    std::lock_guard lock(mProgressMutex);
    return mStepText;
}

int TIOThread::Percent() const
{
    std::lock_guard lock(mProgressMutex);
    return mPercent;
}

void TIOThread::SetStep(const std::string& text)
{
    {
        std::lock_guard lock(mProgressMutex);
        mStepText = text;
    }
    if (mView)
        mView->UpdateStep(text);
}

void TIOThread::SetPercent(int percent)
{
    {
        std::lock_guard lock(mProgressMutex);
        mPercent = percent;
    }
    if (mView)
        mView->UpdatePercent(percent);
}

bool TIOThread::CheckTerminated()
{
    std::unique_lock lock(mGateMutex);
    // Termination is read after the gate opens, so a Terminate made while suspended takes effect
    // on Resume.
    mGate.wait(lock, [this] { return !mSuspended; });
    return mTerminated.load();
}

bool TIOThread::PassLastGate()
{
    std::unique_lock lock(mGateMutex);
    mGate.wait(lock, [this] { return !mSuspended; });
    // Decided under the gate's lock: whoever suspends learns whether the request still counts.
    if (mTerminated.load())
        return true;
    // Setting this under mGateMutex means a Suspend made after this point is sure to return false.
    mCommitted = true;
    return false;
}

void TIOThread::CloseDialog()
{
    if (mView)
        mView->CloseDialog();
}

std::uint16_t TIOThread::MemoryLimit() const
{
    const int size = mModels.GetSize(mConfiguration.DeviceModel);
    // With a 2048-byte model this gives 2016. A model no larger than the reserve gives 0.
    return static_cast<std::uint16_t>(size > kMemoryReserve ? size - kMemoryReserve : 0);
}

void TIOThread::ErrorRoutine(const std::string& message, bool clearing)
{
    // The message is shown before the reset or clearing and again after it.
    if (!message.empty())
        AskOrRefuse(mPrompter, message, kCaptionWarning, PromptIcon::Warning, PromptButtons::Ok);
    SetStep(devicetext::kStepReset);
    bool cleared = false;
    // Clearing is retried up to kMaxSends times and counts only on a non-zero answer. Without
    // clearing, only the reset byte is sent.
    if (clearing) {
        SetStep(devicetext::kStepClearAfterError);
        // A failed or cancelled download must not leave half a layout behind: the order is repeated like
        // a block until the keyboard confirms it.
        for (int send = 1; send <= kMaxSends && !cleared; ++send)
            cleared = mLibrary.RAZE_ClearMemory(mConfiguration.DeviceId, MemoryLimit(), 0, kProgrammerMinor,
                                                kProgrammerMajor, mInfo.ControllerMajor, mInfo.ControllerMinor)
                != 0;
    } else {
        mLibrary.RAZE_OutByteFF();
    }
    if (!message.empty())
        AskOrRefuse(mPrompter, message, kCaptionWarning, PromptIcon::Warning, PromptButtons::Ok);
    // The keyboard keeps its old information record over partly new data: it must not be used so.
    if (clearing && !cleared) {
        // This is recorded before the prompt, so MemoryDamaged is already true while the error is
        // shown.
        mMemoryDamaged.store(true);
        AskOrRefuse(mPrompter, devicetext::kMemoryNotCleared, kCaptionError, PromptIcon::Error, PromptButtons::Ok);
    }
    // Every path through the routine unhooks and closes the library, and closes the dialog.
    mLibrary.RAZE_UnHookKeyboard();
    mLibrary.RAZE_Close();
    CloseDialog();
}

int RoundedPercent(std::size_t part, std::size_t total)
{
    if (total == 0)
        return 0;
    // Rounds half up: 8 of 145 gives (800 + 72) / 145 = 6.
    return static_cast<int>((part * 100 + total / 2) / total);
}

} // namespace vm
