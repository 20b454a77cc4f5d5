#include "ui/common/messageprompter.h"

#include <QMessageBox>
#include <QPushButton>

namespace vm {

namespace {

QMessageBox::Icon boxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

// The program's messages break their lines with LF followed by CR; a message box would show the CR as
// a second, empty line. Any pair of the two, or either alone, is one line break here.
QString shownText(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace

PromptAnswer MessagePrompter::Ask(const std::string& text, const std::string& caption, PromptIcon icon,
                                  PromptButtons buttons)
{
    QMessageBox box(boxIcon(icon), QString::fromStdString(caption), shownText(text), QMessageBox::NoButton, mParent);
    // Paths and names in a message are shown as they are, never taken for markup.
    box.setTextFormat(Qt::PlainText);
    // The buttons carry Russian captions whatever translation Qt has loaded.
    QPushButton* ok = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    if (buttons == PromptButtons::Ok) {
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    } else {
        yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        if (buttons == PromptButtons::YesNoCancel) {
            cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
            box.setEscapeButton(cancel);
        } else {
            box.setEscapeButton(no);
        }
        box.setDefaultButton(yes);
    }
    box.exec();

    const auto* clicked = box.clickedButton();
    if (clicked == nullptr || clicked == ok)
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : RefusingAnswer(buttons);
    if (clicked == yes)
        return PromptAnswer::Yes;
    if (clicked == no)
        return PromptAnswer::No;
    return PromptAnswer::Cancel;
}

} // namespace vm
