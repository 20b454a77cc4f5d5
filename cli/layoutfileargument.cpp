/*
 * Reads a command's layout-file argument and opens that file the way the program would, with fixed
 * answers taking the place of its password and conversion questions.
 */
#include "layoutfileargument.h"

#include "command.h"

#include "exitcodes.h"
#include "fileexitcode.h"
#include "fixedanswerprompter.h"
#include "fixedpasswordasker.h"

#include "core/model/tvm2document.h"
#include "core/text/cp1251.h"

#include <optional>
#include <ostream>

namespace vm::cli {

int loadLayoutArgument(const std::vector<std::string>& args, const char* usage, TVM2Document& document,
                       std::ostream& err)
{
    std::vector<std::string> files;
    std::optional<std::string> password;
    bool convert = false;
    // Options may stand before or after the file. --password always takes the next argument as its
    // value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--convert") {
            convert = true;
        } else if (a == "--password") {
            if (i + 1 >= args.size())
                return usageError(err, usage, "Не задан пароль после --password");
            password = args[++i];
        } else if (a.starts_with("--")) {
            return usageError(err, usage, "Неизвестный параметр: " + a);
        } else {
            files.push_back(a);
        }
    }
    // Exactly one file is allowed.
    if (files.size() != 1)
        return usageError(err, usage,
                          files.empty() ? "Не задан файл раскладки" : "Задано больше одного файла раскладки");
    const std::string& path = files.front();
    // Without --password the answer is an empty password, which the asker uses to mean none was
    // given.
    std::optional<Cp1251String> answer = Cp1251String{};
    if (password)
        answer = utf8ToCp1251(*password);
    if (!answer)
        return usageError(err, usage, "Пароль содержит символы вне кодовой страницы 1251");

    // Only --convert answers the older-format question Yes.
    FixedAnswerPrompter prompter(convert ? PromptAnswer::Yes : PromptAnswer::No);
    return openLayoutFile(path, *answer, prompter, document, err);
}

int openLayoutFile(const std::string& path, const Cp1251String& password, Prompter& prompter,
                   TVM2Document& document, std::ostream& err)
{
    FixedPasswordAsker asker(password);
    // The prompter and the asker live in this stack frame, so the document holds pointers to them
    // only for this one load. Clearing the pointers afterwards keeps the document from reaching
    // them once they are gone.
    document.SetPrompter(&prompter);
    document.SetPasswordAsker(&asker);
    const FileResult result = document.LoadFromFile(path);
    // The answerers end here; the document outlives them.
    document.SetPrompter(nullptr);
    document.SetPasswordAsker(nullptr);
    return result.IsOk() ? ExitSuccess : reportReadFailure(result.Outcome, path, err);
}

} // namespace vm::cli
