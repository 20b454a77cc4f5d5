#pragma once

// What the device operations drive in the device dialog. The worker calls UpdateStep, UpdatePercent and
// CloseDialog from its own thread: a window marshals them to the user-interface thread. The other calls
// come from the thread that prepares the operation.
#include "core/device/gridrect.h"

#include <string>

namespace vm {

class TVM2Check;

class DeviceOperationView {
public:
    virtual ~DeviceOperationView() = default;

    // The "операция" field.
    virtual void UpdateStep(const std::string& text) = 0;
    // The progress bar, 0..100.
    virtual void UpdatePercent(int percent) = 0;
    // The operation is over: the dialog closes.
    virtual void CloseDialog() = 0;

    // The "режим работы" field.
    virtual void SetModeText(const std::string&) {}
    // The small detection window: shown with a caption and a text, its attempt counter, hidden again.
    virtual void ShowDetectWindow(const std::string& /*caption*/, const std::string& /*text*/) {}
    virtual void SetDetectCounter(const std::string&) {}
    virtual void HideDetectWindow() {}
    // The cells the operation will work on: the grid selects them and shows them before any question.
    virtual void ShowSelection(const GridRect&) {}
    // The layout check before a download found remarks: the layout window shows its check list.
    virtual void ShowCheckRemarks(const TVM2Check&) {}
};

} // namespace vm
