#pragma once

#include "core/device/deviceoperation.h"
#include "core/device/gridrect.h"
#include "core/device/tkeyboardconfiguration.h"
#include "core/device/deviceoperationview.h"
#include "core/device/tiothread.h"
#include "platform/shell/soundplayer.h"
#include "ui/device/tuithreadprompter.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <string>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vm {

class DeviceLibrary;
class KbDesc;
class Prompter;
class Settings;
class TfmDetect;
class TfmGrid;
class TVM2Document;

// The modal dialog in which a download, an upload or the clearing of the keyboard's memory runs: it
// finds the keyboard, checks what has to be checked and then follows the worker thread's steps and
// progress until the worker closes it.
class TfmProgress : public QDialog, public DeviceOperationView
{
    Q_OBJECT

public:
    // Everything given must outlive the dialog. exePath: the program folder with its trailing separator.
    TfmProgress(DeviceLibrary& device, KbDesc& models, std::string exePath, const Settings& settings,
                Prompter& prompter, QWidget* parent = nullptr);
    ~TfmProgress() override;

    // Runs the operation modally over the layout window's document and selection (no window when
    // clearing) and returns how the worker ended (NotRun when the operation stopped before it).
    DeviceOutcome Run(DeviceMode mode, TfmGrid* window);
    // Why the last run stopped before its worker (None when the worker ran), and whether its clearing
    // failed and left a damaged layout in the keyboard.
    DeviceStop Stopped() const { return mStopped; }
    bool MemoryDamaged() const { return mMemoryDamaged; }
    // Reads the keyboard into `scratch` rather than the window's layout, at the window's selection (which
    // grows to the keyboard), with the card record; the selection used and the detected keyboard come back.
    DeviceOutcome ReadInto(TfmGrid* window, TVM2Document& scratch, GridRect& selection,
                           TKeyboardConfiguration& configuration);
    // The sound of the last download, for tests.
    SoundPlayer& Sound() { return mSound; }

    // DeviceOperationView: the worker's calls may come from its own thread.
    void UpdateStep(const std::string& text) override;
    void UpdatePercent(int percent) override;
    void CloseDialog() override;
    void SetModeText(const std::string& text) override;
    void ShowDetectWindow(const std::string& caption, const std::string& text) override;
    void SetDetectCounter(const std::string& counter) override;
    void HideDetectWindow() override;
    void ShowSelection(const GridRect& selection) override;
    void ShowCheckRemarks(const TVM2Check& check) override;

    QLineEdit* edLayout = nullptr;
    QLineEdit* edMode = nullptr;
    QLineEdit* edStep = nullptr;
    QLineEdit* edMemory = nullptr;    // image size against the usable memory, shown before a download writes
    QProgressBar* pbProgress = nullptr;
    QPushButton* bbCancel = nullptr;
    TfmDetect* fmDetect = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void start();
    void cancel();
    void showMemoryMeter(const TVM2Document& document, const GridRect& selection);

    DeviceLibrary& mDevice;
    KbDesc& mModels;
    std::string mExePath;
    const Settings& mSettings;
    TUiThreadPrompter mPrompter;
    SoundPlayer mSound;

    DeviceMode mMode = DeviceMode::Download;
    TVM2Document* mScratch = nullptr;
    GridRect mLastSelection;
    TKeyboardConfiguration mLastConfiguration;
    TfmGrid* mWindow = nullptr;
    std::unique_ptr<DeviceOperation> mOperation;
    std::unique_ptr<TIOThread> mWorker;
    DeviceOutcome mOutcome = DeviceOutcome::NotRun;
    DeviceStop mStopped = DeviceStop::None;
    bool mMemoryDamaged = false;
    bool mClosing = false;
    // While "Отмена" asks its question the worker may end and ask to close: that waits for the answer,
    // as the cancelling still works with the worker.
    bool mCancelling = false;
    bool mCloseDeferred = false;
    // Which run a close request belongs to: a late one from a finished worker never closes the next run.
    std::atomic<int> mRun{0};
};

} // namespace vm
