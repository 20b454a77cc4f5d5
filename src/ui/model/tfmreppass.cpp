#include "ui/model/tfmreppass.h"

#include "ui/common/ttitlefit.h"
#include "ui/model/tpasswordedit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

TfmRepPass::TfmRepPass(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmRepPass"));
    setWindowTitle(QStringLiteral("Подтверждение пароля"));
    lbRepeat = new QLabel(QStringLiteral("Введите пароль еще раз:"), this);
    edPassword = new TPasswordEdit(this);
    stWarning = new QLabel(QStringLiteral("Внимание! Забытый пароль восстановить невозможно. Список паролей "
                                          "рекомендуется хранить в надежном месте. Следует также помнить, что при "
                                          "вводе пароля учитывается регистр букв."),
                           this);
    stWarning->setWordWrap(true);
    stWarning->setMinimumWidth(320);
    auto* buttons = new QDialogButtonBox(this);
    bbOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    bbCancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    bbOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbRepeat);
    layout->addWidget(edPassword);
    layout->addWidget(stWarning);
    layout->addWidget(buttons);
    TTitleFit::Reserve(*this, *layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TfmRepPass::RepeatPassword(int maxLength)
{
    edPassword->setMaxLength(maxLength);
    return exec() == QDialog::Accepted ? edPassword->text() : QString();
}

void TfmRepPass::showEvent(QShowEvent* event)
{
    edPassword->clear();
    edPassword->setFocus();
    QDialog::showEvent(event);
}

} // namespace vm
