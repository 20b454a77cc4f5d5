#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace vm::cli {

// One sub-command of vormatic-cli. `run` gets the arguments after the command
// name and returns an exit code (exitcodes.h).
struct Command {
    std::string name;
    std::string usage;   // one line, shown by `vormatic-cli help`
    std::function<int(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)> run;
    // Draws with fonts (pictures, legend sheets): runs under a GUI application, offscreen unless a
    // platform is named, so that it needs no display.
    bool draws = false;
};

// Writes `what` and the command's usage line on `err`; returns ExitUsage.
int usageError(std::ostream& err, std::string_view usage, const std::string& what);

// Commands register themselves from their own source file:
//   static const bool registered = vm::cli::registerCommand({"export", "export FILE ...", runExport});
bool registerCommand(Command command);
const Command* findCommand(const std::string& name);
const std::vector<Command>& allCommands();

} // namespace vm::cli
