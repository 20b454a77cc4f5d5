/*
 * Builds the dialog that takes a new password a second time: a fixed prompt, the shared hidden
 * field, a word-wrapped warning and the buttons, in a fixed-size column. RepeatPassword only runs
 * it modally with the caller's length limit.
 */
#include "ui/model/tfmreppass.h"

#include "ui/common/ttitlefit.h"
#include "ui/model/tpasswordedit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vm {

TfmRepPass::TfmRepPass(QWidget* parent)
    : TPasswordDialog(QStringLiteral("fmRepPass"), QStringLiteral("Подтверждение пароля"), parent)
{
    lbRepeat = new QLabel(QStringLiteral("Введите пароль еще раз:"), this);
    stWarning = new QLabel(QStringLiteral("Внимание! Забытый пароль восстановить невозможно. Список паролей "
                                          "рекомендуется хранить в надежном месте. Следует также помнить, что при "
                                          "вводе пароля учитывается регистр букв."),
                           this);
    stWarning->setWordWrap(true);
    // The minimum width keeps the wrapped warning from being laid out narrow and tall inside the
    // fixed-size dialog.
    stWarning->setMinimumWidth(320);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbRepeat);
    layout->addWidget(edPassword);
    layout->addWidget(stWarning);
    layout->addWidget(Buttons());
    TTitleFit::Reserve(*this, *layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TfmRepPass::RepeatPassword(int maxLength)
{
    return Run(maxLength);
}

} // namespace vm
