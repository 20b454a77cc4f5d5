#include "ui/model/tfmpassword.h"

#include "ui/model/tpasswordedit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

TfmPassword::TfmPassword(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPassword"));
    setWindowTitle(QStringLiteral("Пароль"));
    lbText = new QLabel(this);
    lbParameter = new QLabel(this);
    edPassword = new TPasswordEdit(this);
    auto* buttons = new QDialogButtonBox(this);
    bbOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    bbCancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    bbOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbText);
    layout->addWidget(lbParameter);
    layout->addWidget(edPassword);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edPassword->setMinimumWidth(280);
}

QString TfmPassword::AskPassword(const QString& text, const QString& parameter, int maxLength)
{
    lbText->setText(text);
    lbParameter->setText(parameter);
    lbParameter->setVisible(!parameter.isEmpty());
    edPassword->setMaxLength(maxLength);
    return exec() == QDialog::Accepted ? edPassword->text() : QString();
}

void TfmPassword::showEvent(QShowEvent* event)
{
    // A previous entry must never show again.
    edPassword->clear();
    edPassword->setFocus();
    QDialog::showEvent(event);
}

} // namespace vm
