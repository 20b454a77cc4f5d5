#pragma once

// The common part of the device workers: their fields, the progress they report, the gate they wait at
// while suspended, the termination request and the error routine. The protocol itself (Execute) is a
// plain function; Start only runs it on a thread of its own.
#include "core/device/devicedatainfo.h"
#include "core/device/deviceoptions.h"
#include "core/device/gridrect.h"
#include "core/device/tkeyboardconfiguration.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace vm {

class DeviceLibrary;
class DeviceOperationView;
class KbDesc;
class Prompter;
class TVM2Document;

// How a worker ended.
enum class DeviceOutcome {
    NotRun,
    Done,
    // Download and clearing.
    MemoryTooSmall,
    WriteError,
    PrepareError,
    Unsupported,
    VerifyError,     // what was read back differs from what was written
    // Upload.
    MemoryEmpty,
    DataSizeError,
    ReadError,
    CrcError,
    ParseError,
    // Either.
    Cancelled,
};

class TIOThread {
public:
    // Sends of one block, or of the data-size record, before a download gives up.
    static constexpr int kMaxSends = 11;
    // Reads of one block before an upload gives up.
    static constexpr int kMaxReads = 10;

    // The library, the model library, the prompter and the view must outlive the worker; prompter and view
    // may be null.
    TIOThread(DeviceLibrary& library, const KbDesc& models, Prompter* prompter, DeviceOperationView* view);
    // Waits for a started worker to end.
    virtual ~TIOThread();

    TIOThread(const TIOThread&) = delete;
    TIOThread& operator=(const TIOThread&) = delete;

    // --- Fields, set before the worker runs.
    TVM2Document* Document() const { return mDocument; }
    void SetDocument(TVM2Document* document) { mDocument = document; }
    const TKeyboardConfiguration& Configuration() const { return mConfiguration; }
    void SetConfiguration(const TKeyboardConfiguration& configuration) { mConfiguration = configuration; }
    // The record as read from the device; the download rewrites it before sending it back.
    const DeviceDataInfo& Info() const { return mInfo; }
    void SetInfo(const DeviceDataInfo& info) { mInfo = info; }
    bool ClearMode() const { return mClearMode; }
    void SetClearMode(bool clearMode) { mClearMode = clearMode; }
    // The cells the worker compiles from or fills: the grid selection.
    const GridRect& Selection() const { return mSelection; }
    void SetSelection(const GridRect& selection) { mSelection = selection; }
    const DeviceOptions& Options() const { return mOptions; }
    void SetOptions(const DeviceOptions& options) { mOptions = options; }

    // --- The protocol, run on the calling thread. Ends on every path with the view's CloseDialog.
    virtual void Execute() = 0;

    // --- Thread control. The worker is created suspended: nothing runs before Start.
    void Start();
    // Suspend closes the gate the worker looks at before each block and before its last steps; Resume
    // opens it. False when the worker has passed its last gate already: a stop request can no longer
    // change how it ends.
    bool Suspend();
    void Resume();
    // Asks the worker to stop at its next block.
    void Terminate();
    bool Terminated() const { return mTerminated.load(); }
    // Waits until a started worker has ended.
    void WaitFor();
    // True once a started worker's protocol has returned (and for a worker never started): a window can
    // keep serving the worker's questions until then instead of blocking in WaitFor.
    bool Finished() const;

    DeviceOutcome Outcome() const { return mOutcome.load(); }
    // A failed or cancelled download whose clearing failed too: the keyboard holds a damaged layout.
    bool MemoryDamaged() const { return mMemoryDamaged.load(); }
    std::string StepText() const;
    int Percent() const;

protected:
    void SetStep(const std::string& text);
    void SetPercent(int percent);
    // The gate before each block: waits while suspended; true when the worker was told to terminate.
    bool CheckTerminated();
    // The same gate before the steps that make the work complete; once passed, a stop request is no
    // longer looked at (Suspend says so to the one who asks).
    bool PassLastGate();
    // Shows the message (when there is one), resets the keyboard or clears its memory, shows the message
    // once more, unhooks, closes the library and closes the dialog.
    void ErrorRoutine(const std::string& message, bool clearing);
    void SetOutcome(DeviceOutcome outcome) { mOutcome.store(outcome); }
    void CloseDialog();
    // The model's memory less the 32 bytes that stay outside the image.
    std::uint16_t MemoryLimit() const;

    DeviceLibrary& mLibrary;
    const KbDesc& mModels;
    Prompter* mPrompter = nullptr;
    DeviceOperationView* mView = nullptr;

    TVM2Document* mDocument = nullptr;
    TKeyboardConfiguration mConfiguration;
    DeviceDataInfo mInfo;
    bool mClearMode = false;
    GridRect mSelection;
    DeviceOptions mOptions;

private:
    mutable std::mutex mProgressMutex;
    std::string mStepText;
    int mPercent = 0;

    std::mutex mGateMutex;
    std::condition_variable mGate;
    bool mSuspended = false;
    bool mCommitted = false;
    std::atomic<bool> mTerminated{false};
    std::atomic<DeviceOutcome> mOutcome{DeviceOutcome::NotRun};
    std::atomic<bool> mFinished{false};
    std::atomic<bool> mMemoryDamaged{false};
    std::thread mThread;
};

// p of total as a percentage rounded to the nearest integer (0 for an empty total).
int RoundedPercent(std::size_t part, std::size_t total);

} // namespace vm
