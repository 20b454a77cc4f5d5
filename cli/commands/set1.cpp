// vormatic-cli set1: what the key capture stores for a stream of scan code set 1 bytes.
#include "command.h"
#include "exitcodes.h"
#include "hexargument.h"

#include "core/editor/scancodetranslator.h"

#include <ostream>

namespace {

// The command takes no options, so any argument starting with "--" is a usage error before any
// bytes are parsed.
constexpr const char* kUsage = "set1 HEX";

int runSet1(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    for (const std::string& a : args) {
        if (a.starts_with("--")) {
            err << "Неизвестный параметр: " << a << "\nИспользование: vormatic-cli " << kUsage << '\n';
            return vm::cli::ExitUsage;
        }
    }
    if (args.empty()) {
        err << "Не заданы коды\nИспользование: vormatic-cli " << kUsage << '\n';
        return vm::cli::ExitUsage;
    }
    std::string error;
    const auto set1 = vm::cli::parseHexArguments(args, error);
    if (!set1) {
        err << error << '\n';
        return vm::cli::ExitUsage;
    }
    std::string set2;
    // The translator hands each byte it produces to this callback, and set2 keeps them in that
    // order; only what it has handed over by the end of the loop gets printed.
    vm::ScanCodeTranslator translator([&set2](std::uint8_t b) { set2 += static_cast<char>(b); });
    for (char b : *set1)
        translator.Feed(static_cast<std::uint8_t>(b));
    out << vm::cli::formatHexBytes(set2) << '\n';
    return vm::cli::ExitSuccess;
}

// The call runs during static initialization of this file; the bool gives it a place at namespace
// scope.
const bool registered = vm::cli::registerCommand({"set1", kUsage, runSet1});

} // namespace
