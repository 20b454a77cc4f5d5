/*
 * Keeps the sub-commands in one function-local static list, which each command's source file fills
 * by calling registerCommand from a namespace-scope initialiser. Because the list is local to a
 * function, it exists before the first registration whatever order the files initialise in. The
 * list is sorted by name again after every registration, so allCommands is alphabetical and
 * findCommand matches names linearly.
 */
#include "command.h"

#include "exitcodes.h"

#include <ostream>

#include <algorithm>

namespace vm::cli {

namespace {
std::vector<Command>& registry()
{
    static std::vector<Command> commands;
    return commands;
}
} // namespace

bool registerCommand(Command command)
{
    registry().push_back(std::move(command));
    std::sort(registry().begin(), registry().end(),
              [](const Command& a, const Command& b) { return a.name < b.name; });
    return true;
}

const Command* findCommand(const std::string& name)
{
    for (const Command& c : registry())
        if (c.name == name)
            return &c;
    return nullptr;
}

const std::vector<Command>& allCommands()
{
    return registry();
}

int usageError(std::ostream& err, std::string_view usage, const std::string& what)
{
    err << what << "\nИспользование: vormatic-cli " << usage << '\n';
    return ExitUsage;
}

} // namespace vm::cli
