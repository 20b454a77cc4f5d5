/*
 * Builds the layout-password dialog, with two caller-set lines of text above the shared hidden
 * field and buttons in a fixed-size column, and runs it modally with the caller's length limit.
 */
#include "ui/model/tfmpassword.h"

#include "ui/model/tpasswordedit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vm {

TfmPassword::TfmPassword(QWidget* parent)
    : TPasswordDialog(QStringLiteral("fmPassword"), QStringLiteral("Пароль"), parent)
{
    lbText = new QLabel(this);
    lbParameter = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbText);
    layout->addWidget(lbParameter);
    layout->addWidget(edPassword);
    layout->addWidget(Buttons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edPassword->setMinimumWidth(280);
}

QString TfmPassword::AskPassword(const QString& text, const QString& parameter, int maxLength)
{
    lbText->setText(text);
    lbParameter->setText(parameter);
    // An empty second line is hidden, so the fixed-size dialog shrinks instead of keeping a blank
    // row.
    lbParameter->setVisible(!parameter.isEmpty());
    return Run(maxLength);
}

} // namespace vm
