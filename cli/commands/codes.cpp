// vormatic-cli codes: the text that the program shows for a code sequence.
#include "command.h"
#include "exitcodes.h"
#include "hexargument.h"

#include "core/editor/codestotext.h"
#include "core/text/cp1251.h"

#include <ostream>

namespace {

// One line of usage: the hex codes are positional, and the options can come before, between or
// after them.
constexpr const char* kUsage = "codes HEX [--language 0|1|2] [--filtered] [--names]";
// The cell information window shows sequences cut to this length.
constexpr std::size_t kFilteredLength = 255;

// Walks the arguments once. "--language" consumes the next argument as its value, any other text
// starting with "--" is rejected, and every remaining argument is collected as a piece of hex.
int runCodes(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    int language = 0;
    bool filtered = false;
    bool names = false;
    std::vector<std::string> hex;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--filtered") {
            filtered = true;
        } else if (a == "--names") {
            names = true;
        } else if (a == "--language") {
            if (i + 1 >= args.size()) {
                err << "Не задан язык раскладки после --language (0, 1 или 2)\n";
                return vm::cli::ExitUsage;
            }
            const std::string& value = args[++i];
            if (value != "0" && value != "1" && value != "2") {
                err << "Неверный язык раскладки: \"" << value << "\" (допустимо 0, 1 или 2)\n";
                return vm::cli::ExitUsage;
            }
            // The value has already been checked to be "0", "1" or "2", so subtracting '0' gives 0
            // to 2; for example, "2" becomes 2.
            language = value[0] - '0';
        } else if (a.starts_with("--")) {
            err << "Неизвестный параметр: " << a << "\nИспользование: vormatic-cli " << kUsage << '\n';
            return vm::cli::ExitUsage;
        } else {
            hex.push_back(a);
        }
    }
    if (hex.empty()) {
        err << "Не заданы коды\nИспользование: vormatic-cli " << kUsage << '\n';
        return vm::cli::ExitUsage;
    }
    // Only CodesToTextFiltered takes the names flag, so without --filtered the flag would have no
    // effect.
    if (names && !filtered) {
        err << "Параметр --names действует только вместе с --filtered\n";
        return vm::cli::ExitUsage;
    }
    std::string error;
    // All collected pieces go to the parser together; when it fails, its own error text is printed
    // with ExitUsage.
    const auto codes = vm::cli::parseHexArguments(hex, error);
    if (!codes) {
        err << error << '\n';
        return vm::cli::ExitUsage;
    }
    // The filtered form cuts the sequence to kFilteredLength, as the cell information window does.
    const vm::Cp1251String text = filtered ? vm::CodesToTextFiltered(*codes, kFilteredLength, language, names)
                                           : vm::CodesToText(*codes, language);
    // The text comes back in code page 1251 and is converted to UTF-8 before being written to the
    // terminal.
    out << vm::cp1251ToUtf8(text) << '\n';
    return vm::cli::ExitSuccess;
}

const bool registered = vm::cli::registerCommand({"codes", kUsage, runCodes});

} // namespace
