#pragma once

// The device dialog on a terminal: each new step text on a line of its own; the percent is kept and
// written once at the end.
#include "core/device/deviceoperationview.h"

#include <iosfwd>
#include <mutex>
#include <string>

namespace vm::cli {

class CliDeviceDialog : public DeviceOperationView {
public:
    explicit CliDeviceDialog(std::ostream& out) : mOut(out) {}

    void UpdateStep(const std::string& text) override;
    void UpdatePercent(int percent) override;
    void CloseDialog() override {}
    void ShowCheckRemarks(const TVM2Check& check) override;

    // "NN%" on its own line.
    void PrintPercent();

private:
    std::ostream& mOut;
    std::mutex mMutex;
    std::string mStep;
    int mPercent = 0;
};

} // namespace vm::cli
