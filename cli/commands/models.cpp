// vormatic-cli models: the keyboard models the program knows, with a check of their decoding tables.
#include "command.h"
#include "deviceoptions.h"
#include "exitcodes.h"

#include "core/shell/filekbdesc.h"
#include "core/shell/programinfo.h"

#include <ostream>

namespace {

constexpr const char* kUsage = "models [--program-dir DIR]";

int runModels(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> args = arguments;
    std::string error;
    const std::optional<vm::cli::DeviceOptions> options =
        vm::cli::takeDeviceOptions(args, vm::cli::OptionProgramDir, error);
    // Bad option values get the usage text here directly rather than through usageError.
    if (!options) {
        err << error << "\nИспользование: vormatic-cli " << kUsage << '\n';
        return vm::cli::ExitUsage;
    }
    // Any argument left over, option or not, is reported as unknown.
    if (!args.empty()) {
        err << "Неизвестный параметр: " << args.front() << "\nИспользование: vormatic-cli " << kUsage << '\n';
        return vm::cli::ExitUsage;
    }

    vm::FileKbDesc library(options->programDir);
    library.Initialization(vm::kSettingsApplication);
    // Without a readable model list there is nothing to list; its problems are printed and the
    // exit is a file error.
    if (!library.modelListRead()) {
        for (const std::string& p : library.problems())
            err << p << '\n';
        return vm::cli::ExitFileError;
    }

    // Problems already recorded while loading are kept, and each failed decoding table adds one
    // line.
    std::vector<std::string> problems = library.problems();
    for (const vm::KeyboardModel& m : library.catalog().models()) {
        // One tab-separated line per model: id, title, columns x rows, size and check type.
        out << m.id << '\t' << m.title << '\t' << m.columns << 'x' << m.rows << '\t' << m.size << '\t'
            << m.checkType << '\n';
        // A model without a decoding table is listed but not checked.
        if (m.translateFile.empty())
            continue;
        const vm::KbDesc::WidthHeight wh = library.GetWidthHeight(m.id);
        // The table path joins the program directory and the file name with no separator added.
        if (!library.ReadTranslateFile(options->programDir + m.translateFile, wh.column, wh.row))
            problems.push_back("модель " + m.id + ": " + library.translateFileError());
    }
    library.Finalization();
    for (const std::string& p : problems)
        err << p << '\n';
    // Any problem, from loading or from a table, makes the exit a format error, even though every
    // model was listed.
    return problems.empty() ? vm::cli::ExitSuccess : vm::cli::ExitFormatError;
}

const bool registered = vm::cli::registerCommand({"models", kUsage, runModels});

} // namespace
