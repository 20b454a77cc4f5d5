#pragma once

#include "core/shell/prompter.h"

#include <deque>
#include <string>
#include <vector>

namespace vm::test {

// A prompter that records every message and gives the answers it was told, in order; once the
// script is used up it gives the refusing answer.
class ScriptedPrompter : public Prompter
{
public:
    struct Asked {
        std::string Text;
        std::string Caption;
        PromptIcon Icon;
        PromptButtons Buttons;
    };

    explicit ScriptedPrompter(std::deque<PromptAnswer> answers = {})
        : mAnswers(std::move(answers))
    {
    }

    PromptAnswer Ask(const std::string& text, const std::string& caption, PromptIcon icon,
                     PromptButtons buttons) override
    {
        mAsked.push_back({text, caption, icon, buttons});
        if (mAnswers.empty())
            return RefusingAnswer(buttons);
        const PromptAnswer answer = mAnswers.front();
        mAnswers.pop_front();
        return answer;
    }

    void Answer(PromptAnswer answer) { mAnswers.push_back(answer); }
    const std::vector<Asked>& AskedList() const { return mAsked; }
    void ClearAsked() { mAsked.clear(); }

private:
    std::deque<PromptAnswer> mAnswers;
    std::vector<Asked> mAsked;
};

} // namespace vm::test
