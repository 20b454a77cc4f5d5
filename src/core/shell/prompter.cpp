/*
 * Answers a prompt through the given prompter, or with the answer that changes nothing when there
 * is no prompter.
 */
#include "core/shell/prompter.h"

namespace vm {

// YesNoCancel, and any value outside the three button sets, falls through to Cancel.
PromptAnswer RefusingAnswer(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
        return PromptAnswer::No;
    case PromptButtons::YesNoCancel:
        break;
    }
    return PromptAnswer::Cancel;
}

PromptAnswer AskOrRefuse(Prompter* prompter, const std::string& text, const std::string& caption,
                         PromptIcon icon, PromptButtons buttons)
{
    if (prompter == nullptr)
        return RefusingAnswer(buttons);
    return prompter->Ask(text, caption, icon, buttons);
}

} // namespace vm
