// The message box that shows the program's messages.
#include "modalanswer.h"

#include "ui/common/messageprompter.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <string>

namespace {

using vm::MessagePrompter;
using vm::PromptAnswer;
using vm::PromptButtons;
using vm::PromptIcon;

// Shows one message, answers it with OK, and gives back the text the box showed.
QString shownText(const std::string& text)
{
    QString shown;
    // Starts as AutoText, so the check below proves the box was switched to plain text, where
    // markup shows as written.
    Qt::TextFormat format = Qt::AutoText;
    answerNextModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        format = box->textFormat();
        // The box has only OK; clicking it ends the box, and Ask returns.
        box->buttons().first()->click();
    });
    MessagePrompter prompter;
    // Ask blocks until the callback above answers the box.
    EXPECT_EQ(prompter.Ask(text, "Ошибка", PromptIcon::Error, PromptButtons::Ok), PromptAnswer::Ok);
    EXPECT_EQ(format, Qt::PlainText);
    return shown;
}

TEST(MessagePrompter, EveryLineBreakOfAMessageIsOneLineBreakOnTheScreen)
{
    struct Case {
        const char* Name;
        std::string Text;
        QString Shown;
    } cases[] = {
        {"line feed, carriage return", "Ошибка чтения из файла.\n\r(/home/user/a.vmd)",
         QStringLiteral("Ошибка чтения из файла.\n(/home/user/a.vmd)")},
        {"carriage return, line feed", "first\r\nsecond", QStringLiteral("first\nsecond")},
        {"two breaks", "a\n\r\n\rb", QStringLiteral("a\n\nb")},
        {"line feed alone", "a\nb", QStringLiteral("a\nb")},
        {"markup is text", "<b>x</b>\n\r(C:\\<dir>)", QStringLiteral("<b>x</b>\n(C:\\<dir>)")},
    };
    // The cases show that a \n\r or \r\n pair becomes one \n, that a lone \n stays, and that angle
    // brackets reach the screen unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(shownText(c.Text), c.Shown);
    }
}

} // namespace
