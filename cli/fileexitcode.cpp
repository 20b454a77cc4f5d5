/*
 * Maps file outcomes to vormatic-cli exit codes and writes the message that goes with a failed
 * read or save.
 */
#include "fileexitcode.h"

#include "exitcodes.h"

#include <ostream>

namespace vm::cli {

int exitCodeOf(FileOutcome outcome)
{
    switch (outcome) {
    case FileOutcome::Ok:
        return ExitSuccess;
    case FileOutcome::FormatError:
        return ExitFormatError;
    case FileOutcome::FileError:
        return ExitFileError;
    case FileOutcome::WrongPassword:
        return ExitWrongPassword;
    case FileOutcome::PasswordNotGiven:
        return ExitPasswordNotGiven;
    case FileOutcome::ConversionDeclined:
        return ExitConversionDeclined;
    case FileOutcome::WriteError:
        return ExitWriteError;
    }
    // Reached only for a value outside the listed outcomes.
    return ExitFailure;
}

int reportReadFailure(FileOutcome outcome, const std::string& path, std::ostream& err)
{
    const std::string message = OpenFailureMessage(outcome, path);
    // Where the program itself shows no message, two outcomes get a hint about the option the
    // command line needs. Any other outcome without a message is reported by its exit code alone.
    if (!message.empty())
        err << message << '\n';
    else if (outcome == FileOutcome::PasswordNotGiven)
        err << "Раскладка защищена паролем: укажите --password (" << path << ")\n";
    else if (outcome == FileOutcome::ConversionDeclined)
        err << "Файл в формате Vormatic 1.5: для преобразования укажите --convert (" << path << ")\n";
    return exitCodeOf(outcome);
}

int reportWriteFailure(const std::string& path, std::ostream& err)
{
    err << SaveFailureMessage(path) << '\n';
    return ExitWriteError;
}

} // namespace vm::cli
