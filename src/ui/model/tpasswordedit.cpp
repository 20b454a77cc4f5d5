#include "ui/model/tpasswordedit.h"

#include "core/model/passwordtext.h"

#include <QValidator>

namespace vm {

namespace {

// Refuses control characters and any character the code page lacks, so what is typed is exactly
// what is stored.
class TCp1251Validator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        for (char32_t c : input.toStdU32String())
            if (!IsPasswordCharacter(c))
                return Invalid;
        return Acceptable;
    }
};

} // namespace

TPasswordEdit::TPasswordEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    setMaxLength(20);
    setValidator(new TCp1251Validator(this));
}

} // namespace vm
