/*
 * Sends a list of firmware events to a simulated keyboard and prints what each one produces. Every
 * argument is parsed as an event before the keyboard is set up, and any argument starting with
 * "--" is rejected. The key matrix is then loaded from the keyboard and the model descriptions.
 * Events run in order, and the first error stops the run.
 */
#include "devicepress.h"

#include "command.h"
#include "exitcodes.h"

#include "core/device/firmwarescript.h"
#include "core/shell/filekbdesc.h"
#include "platform/device/simulatedkeyboard.h"
#include "platform/device/simulatedkeymatrix.h"

#include <QString>

#include <ostream>

namespace vm::cli {

int runDevicePress(std::vector<std::string>& args, const DeviceOptions& options,
                   const std::optional<SimulatedFaults>& faults, std::ostream& out, std::ostream& err)
{
    std::vector<FirmwareEvent> events;
    for (const std::string& a : args) {
        std::string error;
        // An argument starting with "--" is not parsed, so error stays empty and the message calls
        // it an unknown parameter.
        const std::optional<FirmwareEvent> event
            = a.starts_with("--") ? std::nullopt : ParseFirmwareEvent(a, error);
        if (!event) {
            return usageError(err, std::string(kDevicePressUsage) + " [--program-dir DIR] [--state FILE]",
                              error.empty() ? "Неизвестный параметр: " + a : error);
        }
        events.push_back(*event);
    }
    FileKbDesc models(options.programDir);
    models.Initialization("Vormatic");
    SimulatedKeyboard keyboard(options.statePath());
    if (faults)
        keyboard.setFaults(*faults);
    // A state-file problem is reported but does not stop the command.
    if (!keyboard.lastError().empty())
        err << "Файл состояния клавиатуры: " << keyboard.lastError() << '\n';
    SimulatedKeyMatrix matrix(keyboard, models);
    if (const std::string why = matrix.load(); !why.empty()) {
        // Such a keyboard sends nothing; that is the answer, but it is worth a word.
        err << why << '\n';
        return ExitFailure;
    }
    // Each argument became exactly one event, so args[i] is the text of events[i] and labels its
    // output line.
    for (std::size_t i = 0; i < events.size(); ++i) {
        std::string error;
        const std::string line = matrix.run(events[i], error);
        if (!error.empty()) {
            err << error << '\n';
            return ExitFailure;
        }
        // An event that produces an empty line prints nothing.
        if (!line.empty())
            out << args[i] << ": " << line << '\n';
    }
    return ExitSuccess;
}

} // namespace vm::cli
