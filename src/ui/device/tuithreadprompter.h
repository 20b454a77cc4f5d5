#pragma once

#include "core/shell/prompter.h"

class QObject;

namespace vm {

// Lets a worker thread ask questions: the question is put to the wrapped prompter on the thread of
// `context` (the user-interface thread) while the worker waits for the answer. Asked on that thread
// itself, it asks directly.
class TUiThreadPrompter : public Prompter
{
public:
    // Both must outlive this prompter.
    TUiThreadPrompter(Prompter& inner, QObject& context);

    PromptAnswer Ask(const std::string& text, const std::string& caption, PromptIcon icon,
                     PromptButtons buttons) override;

private:
    Prompter& mInner;
    QObject& mContext;
};

} // namespace vm
