/*
 * Takes the options shared by the device commands out of a command's arguments and leaves the
 * rest, in order, for the command to read. It fills in the program folder when none is given,
 * loads the program's settings from the native store and resolves the simulated keyboard's state
 * file.
 */
#include "deviceoptions.h"

#include "core/shell/exepath.h"
#include "platform/shell/nativesettingsstore.h"
#include "platform/device/simulatedkeyboardstate.h"
#include "platform/shell/programfolder.h"

namespace vm::cli {

namespace {

// "--name" or "--name=..." as the option `name`; the value after '=' goes to inlineValue.
bool isOption(const std::string& arg, const char* name, std::optional<std::string>& inlineValue)
{
    const std::string n(name);
    if (arg == n) {
        inlineValue.reset();
        return true;
    }
    // The '=' must follow the name directly. With "--state", "--state=a.txt" gives the inline
    // value "a.txt" and "--stateful" matches nothing. "--state=" gives an empty inline value,
    // which value() refuses.
    if (arg.size() > n.size() && arg.compare(0, n.size(), n) == 0 && arg[n.size()] == '=') {
        inlineValue = arg.substr(n.size() + 1);
        return true;
    }
    return false;
}

} // namespace

std::optional<DeviceOptions> takeDeviceOptions(std::vector<std::string>& args, unsigned accepted, std::string& error)
{
    DeviceOptions options;
    std::optional<std::string> programDir;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<std::string> inlineValue;
        // An inline value wins. Otherwise the next argument is used, and i moves past it so the
        // loop does not read it again.
        auto value = [&](const char* name) -> std::optional<std::string> {
            std::optional<std::string> v = inlineValue;
            if (!v && i + 1 < args.size())
                v = args[++i];
            if (!v || v->empty()) {
                error = std::string("Не указано значение параметра ") + name;
                return std::nullopt;
            }
            return v;
        };
        auto flag = [&](const char* name) {
            if (inlineValue) {
                error = std::string("Параметр ") + name + " не принимает значения";
                return false;
            }
            return true;
        };
        // An option whose bit is missing from accepted is kept in rest like any other argument. A
        // repeated option overwrites the earlier value.
        if ((accepted & OptionProgramDir) && isOption(arg, "--program-dir", inlineValue)) {
            if (!(programDir = value("--program-dir")))
                return std::nullopt;
        } else if ((accepted & OptionState) && isOption(arg, "--state", inlineValue)) {
            if (!(options.stateFile = value("--state")))
                return std::nullopt;
        } else if ((accepted & OptionProtected) && isOption(arg, "--protected", inlineValue)) {
            if (!flag("--protected"))
                return std::nullopt;
            options.protectedMode = true;
        } else if ((accepted & OptionNo) && isOption(arg, "--no", inlineValue)) {
            if (!flag("--no"))
                return std::nullopt;
            options.answerNo = true;
        } else {
            rest.push_back(arg);
        }
    }
    options.programDir = programDir ? withTrailingSeparator(*programDir) : programExePath(NativeSettingsStore());
    // args is replaced only here, so every usage fault leaves the caller's list as it was.
    args = std::move(rest);
    return options;
}

Settings loadProgramSettings()
{
    // The layouts folder derived from the program folder is the default, and load then applies
    // whatever the store holds.
    Settings settings(defaultLayoutsPath(programExePath(NativeSettingsStore())));
    settings.load(NativeSettingsStore());
    return settings;
}

QString DeviceOptions::statePath() const
{
    return stateFile ? QString::fromStdString(*stateFile) : defaultSimulatedKeyboardStatePath();
}

} // namespace vm::cli
