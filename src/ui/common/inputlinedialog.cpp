/*
 * A modal dialog that asks for one line of text, limited in length and to characters code page
 * 1251 can store. The validator runs on each edit and refuses the whole input if any character
 * cannot be converted. ask() builds the dialog, runs it, and returns the text only when the user
 * accepts.
 */
#include "ui/common/inputlinedialog.h"

#include "core/text/cp1251.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

namespace vm {

namespace {

// Refuses any character the layout's code page cannot store.
class Cp1251Validator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*pos*/) const override
    {
        // Walking UTF-32 checks each code point whole, even outside the basic plane; one
        // unconvertible character makes the input invalid, and empty input counts as acceptable.
        for (const char32_t c : input.toStdU32String()) {
            if (unicodeToCp1251(c) < 0)
                return Invalid;
        }
        return Acceptable;
    }
};

} // namespace

InputLineDialog::InputLineDialog(const QString& title, const QString& initial, int maxLength, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    mEdit = new QLineEdit(this);
    mEdit->setMaxLength(maxLength);
    mEdit->setValidator(new Cp1251Validator(mEdit));
    // A longer initial text is cut: 40 characters with a limit of 32 keep the first 32.
    mEdit->setText(initial.left(maxLength));
    // With everything selected, the first keystroke replaces the initial text.
    mEdit->selectAll();
    mEdit->setMinimumWidth(360);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mEdit);
    layout->addWidget(buttons);
    setSizeGripEnabled(false);
}

QString InputLineDialog::text() const
{
    return mEdit->text();
}

std::optional<QString> InputLineDialog::ask(QWidget* parent, const QString& title, const QString& initial,
                                            int maxLength)
{
    InputLineDialog dialog(title, initial, maxLength, parent);
    // Cancel or closing the window gives nullopt, while an accepted empty line gives an empty
    // string, so callers can tell the two apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

} // namespace vm
