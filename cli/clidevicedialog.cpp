/*
 * Writes a device operation's progress to a terminal stream, with every call holding one mutex so
 * that output from concurrent callers does not interleave. A step text is written only when it
 * changes, and the percent only when PrintPercent asks for it.
 */
#include "clidevicedialog.h"

#include "core/device/tvm2check.h"

#include <ostream>

namespace vm::cli {

void CliDeviceDialog::UpdateStep(const std::string& text)
{
    std::lock_guard lock(mMutex);
    // A step that reports the same text again writes nothing, so a repeated step gives one line.
    if (text == mStep)
        return;
    mStep = text;
    mOut << text << '\n' << std::flush;
}

void CliDeviceDialog::UpdatePercent(int percent)
{
    std::lock_guard lock(mMutex);
    // Only stored here; runOperation writes it once, through PrintPercent, after the worker ends.
    mPercent = percent;
}

void CliDeviceDialog::ShowCheckRemarks(const TVM2Check& check)
{
    std::lock_guard lock(mMutex);
    for (const std::string& line : check.Lines())
        mOut << line << '\n';
}

void CliDeviceDialog::PrintPercent()
{
    std::lock_guard lock(mMutex);
    mOut << mPercent << "%\n";
}

} // namespace vm::cli
