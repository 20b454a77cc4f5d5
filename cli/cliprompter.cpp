#include "cliprompter.h"

#include <ostream>

namespace vm::cli {

PromptAnswer CliPrompter::Ask(const std::string& text, const std::string& /*caption*/, PromptIcon /*icon*/,
                              PromptButtons buttons)
{
    std::lock_guard lock(mMutex);
    if (buttons == PromptButtons::Ok) {
        // The device error routine shows its message before and after resetting the keyboard; once is
        // enough on a terminal.
        if (text != mLastMessage)
            mErr << text << '\n';
        mLastMessage = text;
        return PromptAnswer::Ok;
    }
    mErr << text << (mAnswerNo ? " Нет" : " Да") << '\n';
    return mAnswerNo ? PromptAnswer::No : PromptAnswer::Yes;
}

std::string CliPrompter::LastMessage() const
{
    std::lock_guard lock(mMutex);
    return mLastMessage;
}

} // namespace vm::cli
