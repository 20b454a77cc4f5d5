#pragma once

#include "core/shell/prompter.h"

class QWidget;

namespace vm {

// Answers the core's questions with a modal message box over the given window.
class MessagePrompter : public Prompter
{
public:
    explicit MessagePrompter(QWidget* parent = nullptr)
        : mParent(parent)
    {
    }

    PromptAnswer Ask(const std::string& text, const std::string& caption, PromptIcon icon,
                     PromptButtons buttons) override;

private:
    QWidget* mParent = nullptr;
};

} // namespace vm
