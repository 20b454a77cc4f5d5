/*
 * Builds what both password dialogs share: object name and title, a hidden entry field, and a
 * button box whose OK and Cancel buttons accept and reject. Run sets the length limit and shows
 * the dialog modally, and every showing starts with an empty, focused field.
 */
#include "ui/model/tpassworddialog.h"

#include "ui/model/tpasswordedit.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace vm {

TPasswordDialog::TPasswordDialog(const QString& objectName, const QString& title, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    edPassword = new TPasswordEdit(this);
    mButtons = new QDialogButtonBox(this);
    bbOk = mButtons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    bbCancel = mButtons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    // As the default button, OK is pressed by Enter in the field.
    bbOk->setDefault(true);
    connect(mButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(mButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString TPasswordDialog::Run(int maxLength)
{
    edPassword->setMaxLength(maxLength);
    // Rejecting gives an empty text, the same as accepting an empty field.
    return exec() == QDialog::Accepted ? edPassword->text() : QString();
}

void TPasswordDialog::showEvent(QShowEvent* event)
{
    // A previous entry must never show again.
    edPassword->clear();
    edPassword->setFocus();
    QDialog::showEvent(event);
}

} // namespace vm
