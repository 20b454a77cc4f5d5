/*
 * Builds the modal "Интервал" dialog: a label, a combo box filled from CodeIntervalChoices in the
 * order given, and an OK/Cancel row. Prepare and Choose convert between the 1-based interval that
 * callers use and the 0-based combo index.
 */
#include "ui/device/tfmibd.h"

#include "core/device/deviceinformation.h"
#include "ui/common/tokcancelrow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

TfmIBD::TfmIBD(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmIBD"));
    setWindowTitle(QStringLiteral("Интервал"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lbText = new QLabel(QStringLiteral("Выберите интервал между посылаемыми устройством SCAN-кодами (мc)"), this);
    lbText->setWordWrap(true);
    cbInterval = new QComboBox(this);
    cbInterval->setObjectName(QStringLiteral("cbInterval"));
    for (const std::string& choice : CodeIntervalChoices())
        cbInterval->addItem(QString::fromStdString(choice));
    lbText->setBuddy(cbInterval);

    const TOkCancelRow buttons = TOkCancelRow::Make(*this, QStringLiteral("Отменa"));
    bbOk = buttons.Ok;
    bbCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbText);
    layout->addWidget(cbInterval);
    layout->addStretch(1);
    layout->addLayout(buttons.Layout);
    setMinimumWidth(360);
}

void TfmIBD::Prepare(int current)
{
    // A value from 1 to the number of choices selects index value-1, so 3 selects the third entry
    // (index 2). Zero, negatives or anything past the end select the first entry.
    cbInterval->setCurrentIndex(current >= 1 && current <= cbInterval->count() ? current - 1 : 0);
    cbInterval->setFocus();
}

std::optional<int> TfmIBD::Choose(int current)
{
    Prepare(current);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Converts the index back to 1-based, so picking the third entry returns 3.
    return cbInterval->currentIndex() + 1;
}

} // namespace vm
