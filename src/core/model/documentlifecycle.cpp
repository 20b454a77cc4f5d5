/*
 * Small decisions and dialogs around saving a layout: whether a save is needed, what an autosave
 * tick should do, a scope that holds the document's Busy flag, and the two password messages of
 * the settings dialog.
 */
#include "core/model/documentlifecycle.h"

#include "core/model/tvm2document.h"
#include "core/shell/passwordasker.h"
#include "core/shell/prompter.h"

namespace vm {

bool SaveNeeded(const TVM2Document& document, bool saveAs)
{
    // For example, an unmodified document that already has a file needs no save unless saveAs is
    // set.
    return saveAs || document.Modified() || !document.HasFile();
}

AutosaveAction DecideAutosave(const TVM2Document& document)
{
    if (!document.Modified())
        return AutosaveAction::Nothing;
    // Unsaved work waits while the document is busy or a move is running, rather than being saved
    // in the middle of that operation.
    if (document.Busy() || document.MoveInProgress())
        return AutosaveAction::Postpone;
    return AutosaveAction::Save;
}

DocumentBusyScope::DocumentBusyScope(TVM2Document& document)
    : mDocument(document)
{
    mDocument.SetBusy(true);
}

DocumentBusyScope::~DocumentBusyScope()
{
    // The destructor also runs when the scope is left by an exception, so Busy cannot stay set and
    // keep postponing autosave.
    mDocument.SetBusy(false);
}

std::optional<Cp1251String> ChoosePassword(PasswordAsker& asker, Prompter* prompter,
                                           const std::string& windowCaption)
{
    const int maxLength = static_cast<int>(kMaxPasswordLength);
    const Cp1251String first
        = asker.AskPassword("Введите пароль для открытия раскладки", "(" + windowCaption + ")", maxLength);
    // An empty first answer counts as Cancel, and the confirmation is then not asked.
    if (first.empty())
        return std::nullopt;
    const Cp1251String second = asker.RepeatPassword(maxLength);
    if (second.empty())
        return std::nullopt;
    // The mismatch is reported through AskOrRefuse with the prompter as given, which may be null.
    if (first != second) {
        AskOrRefuse(prompter, "При подтверждении введен неверный пароль.", kCaptionError, PromptIcon::Error,
                    PromptButtons::Ok);
        return std::nullopt;
    }
    // A confirmed answer longer than kMaxPasswordLength also returns nothing.
    if (first.size() > kMaxPasswordLength)
        return std::nullopt;
    return first;
}

void AnnouncePasswordCleared(Prompter* prompter)
{
    AskOrRefuse(prompter, "Пароль для чтения снят.", kCaptionInformation, PromptIcon::Information,
                PromptButtons::Ok);
}

} // namespace vm
