// vormatic-cli check: the checker's remarks for a whole layout, one line each as the list shows them.
#include "command.h"
#include "exitcodes.h"
#include "fileexitcode.h"
#include "fixedanswerprompter.h"
#include "fixedpasswordasker.h"

#include "core/device/tvm2check.h"
#include "core/model/tvm2document.h"
#include "core/text/cp1251.h"

#include <optional>
#include <ostream>

namespace {

constexpr const char* kUsage = "check FILE [--password TEXT] [--convert]";

int usageError(std::ostream& err, const std::string& what)
{
    err << what << "\nИспользование: vormatic-cli " << kUsage << '\n';
    return vm::cli::ExitUsage;
}

int runCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> files;
    std::optional<std::string> password;
    bool convert = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--convert") {
            convert = true;
        } else if (a == "--password") {
            if (i + 1 >= args.size())
                return usageError(err, "Не задан пароль после --password");
            password = args[++i];
        } else if (a.starts_with("--")) {
            return usageError(err, "Неизвестный параметр: " + a);
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 1)
        return usageError(err, files.empty() ? "Не задан файл раскладки" : "Задано больше одного файла раскладки");
    const std::string& path = files.front();
    std::optional<vm::Cp1251String> answer = vm::Cp1251String{};
    if (password)
        answer = vm::utf8ToCp1251(*password);
    if (!answer)
        return usageError(err, "Пароль содержит символы вне кодовой страницы 1251");

    vm::cli::FixedAnswerPrompter prompter(convert ? vm::PromptAnswer::Yes : vm::PromptAnswer::No);
    vm::cli::FixedPasswordAsker asker(*answer);
    vm::TVM2Document document;
    document.SetPrompter(&prompter);
    document.SetPasswordAsker(&asker);
    const vm::FileResult result = document.LoadFromFile(path);
    document.SetPrompter(nullptr);
    document.SetPasswordAsker(nullptr);
    if (!result.IsOk())
        return vm::cli::reportReadFailure(result.Outcome, path, err);

    // Remarks are findings, not failures: the exit code is 0 with or without them.
    vm::TVM2Check check(document);
    check.Run();
    for (const std::string& line : check.Lines())
        out << line << '\n';
    return vm::cli::ExitSuccess;
}

const bool registered = vm::cli::registerCommand({"check", kUsage, runCheck});

} // namespace
