// vormatic-cli export: a layout file (or, on request, an older-format file) as JSON.
#include "command.h"
#include "exitcodes.h"
#include "layoutfileargument.h"

#include "core/model/layoutjson.h"
#include "core/model/tvm2document.h"

#include <ostream>

namespace {

constexpr const char* kUsage = "export FILE [--password TEXT] [--convert]";

int runExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    vm::TVM2Document document;
    // loadLayoutArgument reports its own errors; any code other than success is passed on
    // unchanged.
    if (const int code = vm::cli::loadLayoutArgument(args, kUsage, document, err); code != vm::cli::ExitSuccess)
        return code;
    out << vm::LayoutToJson(document);
    // The flush comes before the stream check so that a failure while writing buffered JSON still
    // turns into a failure exit.
    out.flush();
    if (!out) {
        err << "Ошибка записи в стандартный вывод\n";
        return vm::cli::ExitFailure;
    }
    return vm::cli::ExitSuccess;
}

const bool registered = vm::cli::registerCommand({"export", kUsage, runExport});

} // namespace
