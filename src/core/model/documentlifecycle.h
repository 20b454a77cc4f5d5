#pragma once

#include "core/text/cp1251.h"

#include <optional>
#include <string>

namespace vm {

class PasswordAsker;
class Prompter;
class TVM2Document;

// Status panel texts of the active layout's save state.
inline constexpr const char* kStatusNotSaved = "Не сохранен";
inline constexpr const char* kStatusSavePostponed = "Не сохранен (сохранение отложено)";

// Whether a save has anything to do: always for "save as" and for a layout without a file,
// otherwise only when it has unsaved changes.
bool SaveNeeded(const TVM2Document& document, bool saveAs);

enum class AutosaveAction {
    Nothing,    // no unsaved changes
    Save,
    Postpone,   // a save, a device operation or a move is running on it: show kStatusSavePostponed
};
AutosaveAction DecideAutosave(const TVM2Document& document);

// Marks the document Busy for a save or a device operation and clears the mark at the end of the
// scope, whichever way the operation ends.
class DocumentBusyScope {
public:
    explicit DocumentBusyScope(TVM2Document& document);
    ~DocumentBusyScope();
    DocumentBusyScope(const DocumentBusyScope&) = delete;
    DocumentBusyScope& operator=(const DocumentBusyScope&) = delete;

private:
    TVM2Document& mDocument;
};

// The settings dialog's "Установить": asks for the password with the layout window's caption, then
// for its confirmation. Nothing when either answer is empty (Cancel) or the two differ; the latter
// shows "При подтверждении введен неверный пароль." through `prompter` (may be null).
std::optional<Cp1251String> ChoosePassword(PasswordAsker& asker, Prompter* prompter,
                                           const std::string& windowCaption);

// The settings dialog's "Снять": tells the user that the open password is gone.
void AnnouncePasswordCleared(Prompter* prompter);

} // namespace vm
