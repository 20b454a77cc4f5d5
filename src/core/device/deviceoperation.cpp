/*
 * Runs the steps each device operation goes through before its transfer, and handles "Отмена"
 * while the transfer runs. Prepare opens the library in the configured mode and detects the
 * keyboard. For download and upload it also loads the decoding table and asks about an oversized
 * selection; for a download it checks the layout. It then disables scanning, reads the controller
 * version and data record, closes the library, and returns a configured TReadThread or
 * TWriteThread that the caller starts. Each early exit closes the library, records its reason
 * through stop() and tells the view to close; Stopped() exposes that reason in the form
 * DeviceOutcomeText takes. The static helpers fill dialog fields and captions and need no
 * connection.
 */
#include "core/device/deviceoperation.h"

#include "core/device/devicedatainfo.h"
#include "core/device/devicedetection.h"
#include "core/device/devicelibrary.h"
#include "core/device/devicemessages.h"
#include "core/device/deviceoperationview.h"
#include "core/device/deviceimage.h"
#include "core/device/treadthread.h"
#include "core/device/tvm2check.h"
#include "core/device/twritethread.h"
#include "core/model/tcelltable.h"
#include "core/model/tvm2document.h"
#include "core/model/undo.h"
#include "core/shell/busycursor.h"
#include "core/shell/kbdesc.h"
#include "core/shell/prompter.h"

#include <algorithm>

namespace vm {

DeviceOperation::DeviceOperation(DeviceLibrary& library, KbDesc& models, std::string exePath,
                                 const DeviceOptions& options, Prompter* prompter, DeviceOperationView* view)
    : mLibrary(library), mModels(models), mExePath(std::move(exePath)), mOptions(options), mPrompter(prompter),
      mView(view)
{
}

std::string DeviceOperation::ModeText(int loadReadWriteMode)
{
    return loadReadWriteMode == 0 ? devicetext::kModeNormal : devicetext::kModeProtected;
}

void DeviceOperation::StoreUploadUndo(TVM2Document& document)
{
    BusyCursorGuard hourglass(document.GetBusyCursor());
    SaveUndo(document, kUndoDeviceRead);
}

bool DeviceOperation::ConfirmClearMemory(Prompter* prompter)
{
    return AskOrRefuse(prompter, devicetext::kConfirmClear, kCaptionWarning, PromptIcon::Question,
                       PromptButtons::YesNo)
        == PromptAnswer::Yes;
}

// Clearing returns `previous`, so the dialog keeps whatever caption it already had.
std::string DeviceOperation::Caption(DeviceMode mode, const std::string& previous)
{
    switch (mode) {
    case DeviceMode::Download:
        return devicetext::kCaptionDownload;
    case DeviceMode::Upload:
        return devicetext::kCaptionUpload;
    case DeviceMode::Clear:
        break;
    }
    return previous;
}

std::string DeviceOperation::LayoutFieldText(const TVM2Document* document, const std::string& windowCaption)
{
    if (!document)
        return devicetext::kClearLayoutName;
    if (!document->HasFile())
        return windowCaption;
    const std::string& path = document->FileName();
    // Both separators: layout paths may come from either kind of system.
    const std::size_t slash = path.find_last_of("/\\");
    // Example: "C:\kb\main.vm" gives "main.vm"; a name with no separator is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Returns null so callers can write `return stop(...)`. It does not close the library, so every
// caller closes it first.
std::unique_ptr<TIOThread> DeviceOperation::stop(DeviceStop why)
{
    mStopped = why;
    if (mView)
        mView->CloseDialog();
    return nullptr;
}

std::unique_ptr<TIOThread> DeviceOperation::Prepare(DeviceMode mode, TVM2Document* document, GridRect& selection)
{
    // Resets the reason, so a DeviceOperation used again does not report an earlier stop.
    mStopped = DeviceStop::None;
    if (mView) {
        mView->UpdatePercent(0);
        mView->SetModeText(ModeText(mOptions.LoadReadWriteMode));
    }
    mLibrary.RAZE_Init(static_cast<std::uint8_t>(mOptions.LoadReadWriteMode));

    if (mView)
        mView->UpdateStep(devicetext::kStepDetect);
    // DetectDevice fills mConfiguration; the model name and DeviceId it holds drive every later
    // step.
    if (!DetectDevice(mLibrary, mPrompter, mView, mConfiguration)) {
        mLibrary.RAZE_Close();
        return stop(DeviceStop::NotConnected);
    }
    const std::string& model = mConfiguration.DeviceModel;
    const KbDesc::WidthHeight wh = mModels.GetWidthHeight(model);

    // Clearing needs neither the decoding table nor the selection size check.
    if (mode != DeviceMode::Clear) {
        if (const std::string problem = LoadDecodingTable(mModels, mExePath, model); !problem.empty()) {
            mLibrary.RAZE_Close();
            AskOrRefuse(mPrompter, problem, kCaptionError, PromptIcon::Error, PromptButtons::Ok);
            return stop(DeviceStop::DecodingTable);
        }
        // wh holds the highest column and row index, hence the +1. With column 14 the keyboard has
        // 15 columns, so a selection of 16 columns triggers the question.
        if (selection.Columns() > wh.column + 1 || selection.Rows() > wh.row + 1) {
            if (AskOrRefuse(mPrompter, devicetext::kSelectionTooLarge, kCaptionWarning, PromptIcon::Information,
                            PromptButtons::YesNo)
                != PromptAnswer::Yes) {
                mLibrary.RAZE_Close();
                return stop(DeviceStop::SelectionDeclined);
            }
        }
        if (mView)
            mView->UpdateStep(devicetext::kStepControllerVersion);
    }

    // The check mode is set before any packet exchange below, since it selects how the following
    // calls check their packets.
    mLibrary.RAZE_SetCheckMode(static_cast<std::uint8_t>(mModels.GetCheckType(model)));

    if (mode == DeviceMode::Download) {
        if (!mOptions.DownloadFromSelection)
            selection = FitSelectionToKeyboard(selection, wh.column, wh.row);
        // The user sees which cells go to the keyboard before he is asked about their remarks.
        if (mView)
            mView->ShowSelection(selection);
        if (document) {
            TVM2Check check(*document);
            // Run returns the number of remarks; zero skips the question entirely.
            if (check.Run(selection.Left, selection.Top, selection.Right, selection.Bottom) > 0) {
                if (mView)
                    mView->ShowCheckRemarks(check);
                if (AskOrRefuse(mPrompter, devicetext::kCheckRemarks, kCaptionWarning, PromptIcon::Warning,
                                PromptButtons::YesNo)
                    != PromptAnswer::Yes) {
                    // Every device operation leaves the library closed.
                    mLibrary.RAZE_Close();
                    return stop(DeviceStop::RemarksDeclined);
                }
            }
        }
    }

    mLibrary.RAZE_OutByte(kDisableScanning);
    DeviceDataInfo info;
    const int size = mModels.GetSize(model);
    // A model size at or below kMemoryReserve gives 0, rather than a negative value that would
    // wrap in the uint16_t cast.
    const std::uint16_t limit = static_cast<std::uint16_t>(size > kMemoryReserve ? size - kMemoryReserve : 0);
    if (ReadControllerVersion(mLibrary, mView, mConfiguration.DeviceId, limit, info) == 0) {
        // The keyboard is reset because scanning was disabled above. Here the dialog is told to
        // close before the error box appears.
        mLibrary.RAZE_OutByteFF();
        mLibrary.RAZE_Close();
        if (mView)
            mView->UpdateStep(devicetext::kStepKeyboardReset);
        stop(DeviceStop::ControllerVersion);
        AskOrRefuse(mPrompter, devicetext::kControllerVersionError, kCaptionError, PromptIcon::Error,
                    PromptButtons::Ok);
        return nullptr;
    }
    // The library is closed before the worker exists; the worker gets the detected configuration
    // and the record read above through its setters.
    mLibrary.RAZE_Close();

    std::unique_ptr<TIOThread> worker;
    if (mode == DeviceMode::Upload) {
        // The upload selection is resized only here, after the checks, so ShowSelection is never
        // called for an upload.
        if (!mOptions.UploadInSelection)
            selection = FitSelectionToKeyboard(selection, wh.column, wh.row);
        worker = std::make_unique<TReadThread>(mLibrary, mModels, mPrompter, mView);
    } else {
        worker = std::make_unique<TWriteThread>(mLibrary, mModels, mPrompter, mView);
        // Clearing runs through the write worker in clear mode and receives no document.
        worker->SetClearMode(mode == DeviceMode::Clear);
    }
    worker->SetDocument(mode == DeviceMode::Clear ? nullptr : document);
    worker->SetConfiguration(mConfiguration);
    worker->SetInfo(info);
    worker->SetSelection(selection);
    worker->SetOptions(mOptions);
    return worker;
}

bool DeviceOperation::Cancel(DeviceMode mode, TIOThread& worker)
{
    switch (mode) {
    case DeviceMode::Download: {
        if (!worker.Suspend()) {
            // The layout is in the keyboard already: asking would promise a clearing that cannot come.
            worker.Resume();
            AskOrRefuse(mPrompter, devicetext::kDownloadAlreadyWritten, kCaptionInformation,
                        PromptIcon::Information, PromptButtons::Ok);
            return false;
        }
        const PromptAnswer answer = AskOrRefuse(mPrompter, devicetext::kCancelDownload, kCaptionWarning,
                                                PromptIcon::Question, PromptButtons::YesNo);
        // The request is set before the gate opens, so no further block goes out.
        if (answer != PromptAnswer::Yes)
            worker.Terminate();
        worker.Resume();
        if (answer == PromptAnswer::Yes)
            return false;
        if (mView)
            mView->CloseDialog();
        return true;
    }
    // An upload is terminated without a question, because nothing in the keyboard changes.
    case DeviceMode::Upload:
        worker.Terminate();
        if (mView)
            mView->CloseDialog();
        return true;
    // Clearing cannot be cancelled, so it returns false.
    case DeviceMode::Clear:
        break;
    }
    return false;
}

std::string DeviceOutcomeText(DeviceMode mode, DeviceOutcome outcome, DeviceStop stopped, bool memoryDamaged)
{
    // The three operations in the order of DeviceMode: done, not done, cancelled.
    static const char* const kTexts[3][3] = {
        {devicetext::kDownloadDone, devicetext::kDownloadFailed, devicetext::kDownloadCancelled},
        {devicetext::kUploadDone, devicetext::kUploadFailed, devicetext::kUploadCancelled},
        {devicetext::kClearDone, devicetext::kClearFailed, devicetext::kClearCancelled},
    };
    // The enum's values 0..2 index the rows directly, so DeviceMode and the table must keep the
    // same order.
    const auto& texts = kTexts[static_cast<int>(mode)];
    std::string text;
    // Examples: Upload, NotRun, NotConnected gives "Чтение не выполнено"; Download, NotRun,
    // RemarksDeclined gives "Загрузка отменена".
    if (outcome == DeviceOutcome::Done)
        text = texts[0];
    else if (outcome == DeviceOutcome::Cancelled
             || (outcome == DeviceOutcome::NotRun
                 && (stopped == DeviceStop::SelectionDeclined || stopped == DeviceStop::RemarksDeclined
                     || stopped == DeviceStop::Declined)))
        text = texts[2];
    else
        text = texts[1];
    if (memoryDamaged)
        text += devicetext::kStatusMemoryDamaged;
    return text;
}

GridRect FitSelectionToKeyboard(const GridRect& selection, int w, int h)
{
    GridRect fitted = selection;
    // w and h are the keyboard's highest indices, so Left..Right spans w+1 columns. Example: Left
    // 3, w 14 gives Right 17, capped at kGridSize. The top-left cell stays where it was.
    fitted.Right = std::min(selection.Left + w, kGridSize);
    fitted.Bottom = std::min(selection.Top + h, kGridSize);
    return fitted;
}

std::string LoadDecodingTable(KbDesc& models, const std::string& exePath, std::string_view model)
{
    const KbDesc::WidthHeight wh = models.GetWidthHeight(model);
    // The file name is appended directly to exePath, which is why exePath must end with its
    // separator.
    if (models.ReadTranslateFile(exePath + models.GetTranslateFile(model), wh.column, wh.row))
        return {};
    // The message names the program folder, not the full file path, followed by the model's
    // problem text when there is one.
    return devicetext::WithProblem(devicetext::kDecodingTableError + exePath + ")", models.ModelProblem(model));
}

} // namespace vm
