/*
 * Builds FileResult values for layout reads and writes, and turns their outcomes into the messages
 * of the open and save flows.
 */
#include "core/model/fileresult.h"

#include <utility>

namespace vm {

FileResult MakeFormatError(const std::string& path, std::uint64_t offset, std::string detail)
{
    // A format error also carries the user text that names the path; the offset and detail stay
    // out of that text.
    FileResult result = MakeFileResult(FileOutcome::FormatError, offset, std::move(detail));
    result.Text = "Ошибка чтения раскладки.\n\r(" + path + ")";
    return result;
}

FileResult MakeFileResult(FileOutcome outcome, std::uint64_t offset, std::string detail)
{
    FileResult result;
    result.Outcome = outcome;
    result.Offset = offset;
    result.Detail = std::move(detail);
    return result;
}

std::string OpenFailureMessage(FileOutcome outcome, const std::string& path)
{
    switch (outcome) {
    // Success, a cancelled password and a declined conversion show no message at all.
    case FileOutcome::Ok:
    case FileOutcome::PasswordNotGiven:
    case FileOutcome::ConversionDeclined:
        return {};
    case FileOutcome::WrongPassword:
        return "Указан неверный пароль. Не удается открыть раскладку.\n\r(" + path + ")";
    // Format, file and write errors all leave the switch for the generic read-error message below.
    case FileOutcome::FormatError:
    case FileOutcome::FileError:
    case FileOutcome::WriteError:
        break;
    }
    return "Ошибка чтения из файла.\n\r(" + path + ")";
}

std::string SaveFailureMessage(const std::string& path)
{
    return "Ошибка записи в файл.\n\r(" + path + ")";
}

} // namespace vm
