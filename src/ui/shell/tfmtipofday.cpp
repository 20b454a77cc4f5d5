/*
 * Shows the tips of a tips file one at a time in a dialog, along with a check box for showing tips
 * at start. The constructor reads the whole file once, splits it into mTips with ParseTips, builds
 * the widgets and then shows a random tip. "Следующий совет" moves forward through ShowTip, which
 * wraps from the last tip back to the first. If the file is unreadable or gives no tips, the label
 * shows the path instead and the next button is disabled. ShowAtStart reads the check box
 * directly, so the caller gets the user's choice whenever it asks.
 */
#include "ui/shell/tfmtipofday.h"

#include "core/shell/tipsfile.h"
#include "ui/shell/tglyphs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace vm {

TfmTipOfDay::TfmTipOfDay(const QString& tipsPath, bool showAtStart, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmTipOfDay"));
    setWindowTitle(QStringLiteral("Совет дня"));

    QFile file(tipsPath);
    // If the file cannot be opened, mTips stays empty and the constructor takes the message branch
    // below.
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // The bytes are passed as a sized view, with no terminating zero, and each parsed tip is
        // turned into a QString from UTF-8.
        for (const std::string& tip : ParseTips(std::string_view(bytes.constData(), size_t(bytes.size()))))
            mTips << QString::fromStdString(tip);
    }

    // The bulb keeps its own width, so that the text starts right beside it and takes any room
    // the check box and buttons below leave over.
    auto* bulb = new QLabel(this);
    bulb->setObjectName(QStringLiteral("imBulb"));
    bulb->setPixmap(TGlyphs::icon(TGlyphs::TipOfDay).pixmap(32, 32));
    bulb->setAlignment(Qt::AlignTop);
    bulb->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* heading = new QLabel(QStringLiteral("<b>Знаете ли вы, что...</b>"), this);
    lbTip = new QLabel(this);
    lbTip->setObjectName(QStringLiteral("lbTip"));
    lbTip->setWordWrap(true);
    lbTip->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lbTip->setMinimumWidth(380);
    lbTip->setMinimumHeight(110);
    // The tip can be selected with the mouse, so the user can copy it.
    lbTip->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* textColumn = new QVBoxLayout;
    textColumn->addWidget(heading);
    textColumn->addWidget(lbTip, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(bulb);
    top->addLayout(textColumn, 1);

    cbShowAtStart = new QCheckBox(QStringLiteral("&Показывать советы при запуске"), this);
    cbShowAtStart->setChecked(showAtStart);
    auto* buttons = new QDialogButtonBox(this);
    bbNext = buttons->addButton(QStringLiteral("&Следующий совет"), QDialogButtonBox::ActionRole);
    auto* close = buttons->addButton(QStringLiteral("&Закрыть"), QDialogButtonBox::AcceptRole);
    // Makes Enter close the dialog.
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Steps on from the tip on show; ShowTip wraps past the end of the list.
    connect(bbNext, &QPushButton::clicked, this, [this] { ShowTip(mIndex + 1); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbShowAtStart);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // The dialog takes its layout's size and cannot be resized, so lbTip's minimum of 380 by 110
    // sets the room for the text.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (mTips.isEmpty()) {
        lbTip->setText(QStringLiteral("Файл советов не найден или пуст:\n") + tipsPath);
        bbNext->setEnabled(false);
    } else {
        // A different tip each time, then in file order.
        ShowTip(int(QRandomGenerator::global()->bounded(qsizetype(mTips.size()))));
    }
}

bool TfmTipOfDay::ShowAtStart() const
{
    return cbShowAtStart->isChecked();
}

void TfmTipOfDay::ShowTip(int index)
{
    // Guards the modulo below against a division by zero when there are no tips.
    if (mTips.isEmpty())
        return;
    // With 5 tips and mIndex 4, the next button passes 5, and 5 % 5 brings the dialog back to tip
    // 0.
    mIndex = index % int(mTips.size());
    lbTip->setText(mTips.at(mIndex));
}

} // namespace vm
