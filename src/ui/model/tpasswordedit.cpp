#include "ui/model/tpasswordedit.h"

#include "core/text/cp1251.h"

#include <QValidator>

namespace vm {

namespace {

// Refuses any character the code page lacks, so what is typed is exactly what is stored.
class TCp1251Validator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        for (char32_t c : input.toStdU32String())
            if (c < 0x20 || unicodeToCp1251(c) < 0)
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
