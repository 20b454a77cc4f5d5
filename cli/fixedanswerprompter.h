#pragma once

#include "core/shell/prompter.h"

#include <string>

namespace vm::cli {

// Nobody can be asked on the command line: every question gets the answer given by an option.
class FixedAnswerPrompter : public Prompter {
public:
    explicit FixedAnswerPrompter(PromptAnswer answer)
        : mAnswer(answer)
    {
    }

    PromptAnswer Ask(const std::string&, const std::string&, PromptIcon, PromptButtons) override { return mAnswer; }

private:
    PromptAnswer mAnswer;
};

} // namespace vm::cli
