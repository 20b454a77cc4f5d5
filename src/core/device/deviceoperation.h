#pragma once

// What the device dialog does before it hands the work to a worker: open the library, detect the
// keyboard, load the model's decoding table, ask about a selection larger than the keyboard, check the
// layout before a download, read the controller version and the data record, and create the worker.
// Also what "Отмена" does to a running worker.
#include "core/device/deviceoptions.h"
#include "core/device/gridrect.h"
#include "core/device/tiothread.h"
#include "core/device/tkeyboardconfiguration.h"

#include <memory>
#include <string>
#include <string_view>

namespace vm {

class DeviceLibrary;
class DeviceOperationView;
class KbDesc;
class Prompter;
class TIOThread;
class TVM2Document;

enum class DeviceMode { Download = 0, Upload = 1, Clear = 2 };

// Why an operation stopped before its worker started; Declined: the user said No before it began.
enum class DeviceStop {
    None,
    NotConnected,
    DecodingTable,
    SelectionDeclined,
    RemarksDeclined,
    ControllerVersion,
    Declined,
};

class DeviceOperation {
public:
    // exePath: the program folder with its trailing separator. Everything given must outlive the
    // operation and its worker; prompter and view may be null.
    DeviceOperation(DeviceLibrary& library, KbDesc& models, std::string exePath, const DeviceOptions& options,
                    Prompter* prompter, DeviceOperationView* view);

    // The steps before the worker. `selection` is the grid selection; it is resized to the keyboard as the
    // settings ask. Returns the worker, created but not started, or null when the operation stopped (its
    // message shown, the library closed, the dialog told to close). document is null when clearing.
    std::unique_ptr<TIOThread> Prepare(DeviceMode mode, TVM2Document* document, GridRect& selection);

    // "Отмена" while the worker runs; true when the dialog closes.
    bool Cancel(DeviceMode mode, TIOThread& worker);

    DeviceStop Stopped() const { return mStopped; }
    const TKeyboardConfiguration& Configuration() const { return mConfiguration; }

    // What the upload command does before the dialog opens: the undo snapshot "чтение данных из устройства"
    // of the layout's keys, with the hourglass meanwhile, so the keys the keyboard brings can be taken back.
    static void StoreUploadUndo(TVM2Document& document);
    // The main window's question before clearing: "Память устройства будет очищена. Продолжить?"; true
    // only for Yes.
    static bool ConfirmClearMemory(Prompter* prompter);
    // The text of the dialog's "режим работы" field for a transfer mode.
    static std::string ModeText(int loadReadWriteMode);
    // The dialog's caption for a mode: "Загрузка", "Чтение"; clearing keeps the caption it had.
    static std::string Caption(DeviceMode mode, const std::string& previous);
    // The "раскладка" field: the layout file's name without its folder, or the window caption of a
    // layout without a file; "Пустая" when clearing (document null).
    static std::string LayoutFieldText(const TVM2Document* document, const std::string& windowCaption);

private:
    std::unique_ptr<TIOThread> stop(DeviceStop why);

    DeviceLibrary& mLibrary;
    KbDesc& mModels;
    std::string mExePath;
    DeviceOptions mOptions;
    Prompter* mPrompter = nullptr;
    DeviceOperationView* mView = nullptr;
    TKeyboardConfiguration mConfiguration;
    DeviceStop mStopped = DeviceStop::None;
};

// The one line the main window's status bar shows after an operation: how it ended. `stopped` tells why
// an operation that never started its worker (NotRun) stopped; a declined question counts as cancelled.
std::string DeviceOutcomeText(DeviceMode mode, DeviceOutcome outcome, DeviceStop stopped, bool memoryDamaged);

// The selection from its top-left cell over as many columns and rows as the keyboard has, within the grid.
GridRect FitSelectionToKeyboard(const GridRect& selection, int w, int h);

// Loads the model's decoding table from the program folder `exePath`: empty when it is loaded, else the
// message that says so, with what is wrong with the table.
std::string LoadDecodingTable(KbDesc& models, const std::string& exePath, std::string_view model);

} // namespace vm
