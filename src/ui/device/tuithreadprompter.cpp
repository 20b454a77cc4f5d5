/*
 * Passes a question to the wrapped prompter: on the calling thread when that is the context's
 * thread, otherwise on the context's thread while the caller waits for the answer.
 */
#include "ui/device/tuithreadprompter.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace vm {

TUiThreadPrompter::TUiThreadPrompter(Prompter& inner, QObject& context)
    : mInner(inner)
    , mContext(context)
{
}

PromptAnswer TUiThreadPrompter::Ask(const std::string& text, const std::string& caption, PromptIcon icon,
                                    PromptButtons buttons)
{
    // A blocking queued call made from the context's own thread would deadlock, so this case asks
    // directly.
    if (QThread::currentThread() == mContext.thread())
        return mInner.Ask(text, caption, icon, buttons);
    PromptAnswer answer = RefusingAnswer(buttons);
    QMetaObject::invokeMethod(
        &mContext, [&] { answer = mInner.Ask(text, caption, icon, buttons); }, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace vm
