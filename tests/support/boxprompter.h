#pragma once

// A prompter that shows each message in a real modal box, which takes the activation as it does for
// the user, and closes it a moment later. It counts the boxes it showed.
#include "core/shell/prompter.h"

#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace vm::test {

class BoxPrompter : public Prompter
{
public:
    explicit BoxPrompter(QWidget* parent) : mParent(parent) {}

    PromptAnswer Ask(const std::string& text, const std::string& caption, PromptIcon, PromptButtons) override
    {
        ++Shown;
        QMessageBox box(QMessageBox::Warning, QString::fromStdString(caption), QString::fromStdString(text),
                        QMessageBox::Ok, mParent);
        QTimer::singleShot(100, &box, &QDialog::accept);
        box.exec();
        // The window manager gives the activation back to the window the box stood over; the
        // offscreen platform leaves that to the program.
        if (mParent != nullptr)
            mParent->window()->activateWindow();
        return PromptAnswer::Ok;
    }

    int Shown = 0;

private:
    QWidget* mParent;
};

} // namespace vm::test
