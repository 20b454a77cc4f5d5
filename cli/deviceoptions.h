#pragma once

#include "core/shell/settings.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace vm::cli {

// The options the device commands share. Each command takes them out of its
// arguments first and then reads what is left itself.
struct DeviceOptions {
    std::string programDir;                 // ExePath of the run, with its trailing separator
    std::optional<std::string> stateFile;   // --state FILE; nothing: the file the program itself uses
    bool protectedMode = false;             // --protected: transfer mode 1 whatever the setting says
    bool answerNo = false;                  // --no: every question is answered No (Yes without it)

    // The transfer mode handed to the device library: 1 with --protected, else the setting.
    int transferMode(const Settings& settings) const { return protectedMode ? 1 : settings.loadReadWriteMode(); }
    // The simulated keyboard's state file: --state, else the program's own.
    QString statePath() const;
};

// Which of the shared options a command accepts; the others stay in its arguments.
enum DeviceOption : unsigned {
    OptionProgramDir = 1,   // --program-dir DIR
    OptionState = 2,        // --state FILE
    OptionProtected = 4,    // --protected
    OptionNo = 8,           // --no
    AllDeviceOptions = 15,
};

// Takes the accepted options (also written --name=VALUE) out of args. Without
// --program-dir the program folder is the program's own ExePath (the stored
// "ExePath", else the executable's folder). Nothing, and the message in error,
// on a usage fault.
std::optional<DeviceOptions> takeDeviceOptions(std::vector<std::string>& args, unsigned accepted, std::string& error);

// The program's settings from the same store the program uses (defaults where it has none).
Settings loadProgramSettings();

} // namespace vm::cli
