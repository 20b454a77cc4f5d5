/*
 * Modal dialog that asks how to arrange the layout windows with three radio buttons. ShowArrange
 * runs it and turns the answer into one of the class's arrangement values. The buttons are members
 * so that ShowArrange can read them after exec returns.
 */
#include "ui/shell/tfmarrange.h"

#include "ui/common/ttitlefit.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vm {

TfmArrange::TfmArrange(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmArrange"));
    setWindowTitle(QStringLiteral("Расположить окна"));
    auto* group = new QGroupBox(QStringLiteral("Окна раскладок"), this);
    rbHorizontal = new QRadioButton(QStringLiteral("&Одно под другим"), group);
    rbVertical = new QRadioButton(QStringLiteral("&Рядом друг с другом"), group);
    rbCascade = new QRadioButton(QStringLiteral("&Каскадом"), group);
    // Cascade is checked when the dialog opens, so one of the three is always checked.
    rbCascade->setChecked(true);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(rbHorizontal);
    groupLayout->addWidget(rbVertical);
    groupLayout->addWidget(rbCascade);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    // This is called after both widgets are in the layout and before the size is fixed.
    TTitleFit::Reserve(*this, *layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TfmArrange::ShowArrange()
{
    // Closing the window or pressing Отмена gives Cancelled, whatever button is checked.
    if (exec() != QDialog::Accepted)
        return Cancelled;
    if (rbHorizontal->isChecked())
        return TileHorizontally;
    if (rbVertical->isChecked())
        return TileVertically;
    // Cascade is the result whenever neither of the other two buttons is checked.
    return Cascade;
}

} // namespace vm
