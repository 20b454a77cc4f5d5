// vormatic-cli check: the checker's remarks for a whole layout, one line each as the list shows them.
#include "command.h"
#include "exitcodes.h"
#include "layoutfileargument.h"

#include "core/device/tvm2check.h"
#include "core/model/tvm2document.h"

#include <ostream>

namespace {

constexpr const char* kUsage = "check FILE [--password TEXT] [--convert]";

int runCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    vm::TVM2Document document;
    if (const int code = vm::cli::loadLayoutArgument(args, kUsage, document, err); code != vm::cli::ExitSuccess)
        return code;

    // Remarks are findings, not failures: the exit code is 0 with or without them.
    vm::TVM2Check check(document);
    check.Run();
    for (const std::string& line : check.Lines())
        out << line << '\n';
    return vm::cli::ExitSuccess;
}

const bool registered = vm::cli::registerCommand({"check", kUsage, runCheck});

} // namespace
