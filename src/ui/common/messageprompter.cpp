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

} // namespace

PromptAnswer MessagePrompter::Ask(const std::string& text, const std::string& caption, PromptIcon icon,
                                  PromptButtons buttons)
{
    QMessageBox box(boxIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, mParent);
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
