/*
 * Builds the copy-to-levels dialog and reads its choices back. The constructor lays out four
 * numbered level boxes, the delete box and an OK/Cancel row, then fixes the dialog at its natural
 * size. Prepare must be called before each showing. Targets and DeleteSource are read once the
 * dialog is accepted.
 */
#include "ui/editor/tfmcopy.h"

#include "ui/common/ttitlefit.h"
#include "ui/common/tokcancelrow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

TfmCopy::TfmCopy(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmCopy"));
    setWindowTitle(QStringLiteral("Копировать на уровень"));

    auto* group = new QGroupBox(QStringLiteral(" копировать  на уровень  "), this);
    group->setObjectName(QStringLiteral("gbLevels"));
    auto* boxes = new QHBoxLayout(group);
    for (int level = 0; level < 4; ++level) {
        QCheckBox* box = new QCheckBox(QString::number(level), group);
        box->setObjectName(QStringLiteral("cbLevel%1").arg(level));
        // The level number rides on the box as the property "tag", next to the digit in its
        // caption.
        box->setProperty("tag", level);
        // Evenly spread, each box only as wide as its mark and digit.
        boxes->addWidget(box, 1, Qt::AlignLeft);
        mLevels[std::size_t(level)] = box;
    }
    mDelete = new QCheckBox(QStringLiteral("удалить с активного уровня"), this);
    mDelete->setObjectName(QStringLiteral("cbDelete"));

    const TOkCancelRow row = TOkCancelRow::Make(*this, QStringLiteral("Отмена"));
    mOk = row.Ok;
    mCancel = row.Cancel;
    QHBoxLayout* buttons = row.Layout;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(mDelete);
    layout->addLayout(buttons);
    // Room for the title is reserved before sizeHint is taken, so the fixed size is computed with
    // the title's width already counted.
    TTitleFit::Reserve(*this, *layout);
    setFixedSize(sizeHint());
}

void TfmCopy::Prepare(int viewLevel)
{
    for (int level = 0; level < 4; ++level) {
        QCheckBox* box = mLevels[std::size_t(level)];
        box->setChecked(false);
        // With a view level of 4 (all levels) no index matches, so all four boxes stay enabled.
        box->setEnabled(level != viewLevel);
    }
    mDelete->setChecked(false);
}

std::array<bool, 4> TfmCopy::Targets() const
{
    std::array<bool, 4> targets = {};
    for (std::size_t level = 0; level < targets.size(); ++level)
        targets[level] = mLevels[level]->isEnabled() && mLevels[level]->isChecked();
    return targets;
}

bool TfmCopy::DeleteSource() const
{
    return mDelete->isChecked();
}

} // namespace vm
