#pragma once

// The command line's answer to the program's questions and messages: messages go to the error stream,
// questions are answered Yes (No with --no) and the answer is written after them.
#include "core/shell/prompter.h"

#include <iosfwd>
#include <mutex>
#include <string>

namespace vm::cli {

class CliPrompter : public Prompter {
public:
    CliPrompter(std::ostream& err, bool answerNo) : mErr(err), mAnswerNo(answerNo) {}

    PromptAnswer Ask(const std::string& text, const std::string& caption, PromptIcon icon,
                     PromptButtons buttons) override;

    // The last message shown (not a question); empty when none.
    std::string LastMessage() const;

private:
    std::ostream& mErr;
    bool mAnswerNo = false;
    mutable std::mutex mMutex;
    std::string mLastMessage;
};

} // namespace vm::cli
