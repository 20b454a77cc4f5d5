// vormatic-cli import: a layout described as JSON saved as a layout file.
#include "command.h"
#include "exitcodes.h"
#include "fileexitcode.h"

#include "core/model/layoutjson.h"
#include "core/model/passwordtext.h"
#include "core/model/tvm2document.h"

#include <QFile>

#include <cstdio>
#include <optional>
#include <ostream>

namespace {

using vm::cli::usageError;

constexpr const char* kUsage = "import JSON OUT [--password TEXT]   (JSON \"-\": standard input)";

// "-" reads standard input through a QFile opened on stdin. A failure to open, or an error while
// reading, gives an empty optional.
std::optional<QByteArray> readJson(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    const bool opened = path == "-" ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened)
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Nothing is written to standard output.
int runImport(const std::vector<std::string>& args, std::ostream&, std::ostream& err)
{
    std::vector<std::string> files;
    std::optional<std::string> password;
    // The options are parsed by hand. The value after --password is taken as is, even if it starts
    // with "--". Every other argument without "--" is collected as a file.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--password") {
            if (i + 1 >= args.size())
                return usageError(err, kUsage, "Не задан пароль после --password");
            // When --password is given more than once, the last value wins.
            password = args[++i];
        } else if (a.starts_with("--")) {
            return usageError(err, kUsage, "Неизвестный параметр: " + a);
        } else {
            files.push_back(a);
        }
    }
    // Exactly two files are required: the JSON source first and the layout to write second.
    if (files.size() != 2)
        return usageError(err, kUsage, "Нужны два файла: JSON и файл раскладки");
    const std::string& jsonPath = files[0];
    const std::string& outPath = files[1];
    // Only a password the password dialog would take: the file must open again in the program.
    std::optional<vm::Cp1251String> newPassword;
    if (password) {
        std::string why;
        // The password is checked before any input is read, so a bad option fails without
        // consuming standard input.
        newPassword = vm::PasswordFromUtf8(*password, why);
        if (!newPassword)
            return usageError(err, kUsage, why);
    }

    const std::optional<QByteArray> json = readJson(jsonPath);
    if (!json)
        return vm::cli::reportReadFailure(vm::FileOutcome::FileError, jsonPath, err);
    vm::TVM2Document document;
    std::string error;
    // The JSON is viewed in place without a terminating zero. A parse failure counts as bad input
    // and exits with the usage code.
    if (!vm::LayoutFromJson(std::string_view(json->constData(), static_cast<std::size_t>(json->size())), document,
                            error)) {
        err << error << '\n';
        return vm::cli::ExitUsage;
    }
    // The option wins over the password in the JSON; an empty one saves the layout unprotected.
    if (newPassword)
        document.SetPassword(*newPassword);
    const vm::FileResult result = document.SaveToFile(outPath);
    // Any failure to save is reported as a write error on the output path.
    if (!result.IsOk())
        return vm::cli::reportWriteFailure(outPath, err);
    return vm::cli::ExitSuccess;
}

const bool registered = vm::cli::registerCommand({"import", kUsage, runImport});

} // namespace
