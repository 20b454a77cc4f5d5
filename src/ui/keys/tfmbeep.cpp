/*
 * Dialog for the click duration of levels 0..3, with one row per level: a name, a slider from 0 to
 * kMaxClick, and a label showing the value as TfmPauseWnd::SecondsText. SetClicks presets every
 * row and hides the rows of levels a model lacks. Clicks returns the slider value only for rows
 * the user moved and the preset otherwise, so a preset beyond the slider's range survives an
 * accepted dialog.
 */
#include "ui/keys/tfmbeep.h"

#include "ui/keys/tfmpausewnd.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace vm {

TfmBeep::TfmBeep(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmBeep"));
    setWindowTitle(QStringLiteral("Клик"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Выберите длительность клика для каждого уровня"), this));
    auto* grid = new QGridLayout;
    for (int level = 0; level < 4; ++level) {
        const auto l = static_cast<std::size_t>(level);
        mNames[l] = new QLabel(QString::number(level), this);
        mBars[l] = new QSlider(Qt::Horizontal, this);
        mBars[l]->setRange(0, kMaxClick);
        mBars[l]->setPageStep(1);
        mBars[l]->setTickPosition(QSlider::TicksBelow);
        mBars[l]->setToolTip(QStringLiteral("Длительность клика для ") + QString::number(level) +
                             QStringLiteral("-го уровня"));
        mValues[l] = new QLabel(TfmPauseWnd::SecondsText(0), this);
        mValues[l]->setMinimumWidth(TfmPauseWnd::SecondsWidth(mValues[l]->fontMetrics(), kMaxClick));
        // Any slider change marks the level as moved and refreshes its label.
        connect(mBars[l], &QSlider::valueChanged, this, [this, l](int value) {
            mMoved[l] = true;
            mValues[l]->setText(TfmPauseWnd::SecondsText(value));
        });
        grid->addWidget(mNames[l], level, 0);
        grid->addWidget(mBars[l], level, 1);
        grid->addWidget(mValues[l], level, 2);
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfmBeep::SetClicks(const std::array<std::uint8_t, 4>& clicks, int levels)
{
    for (std::size_t l = 0; l < 4; ++l) {
        // A preset of 9 puts the bar at 6, while the label below still shows 9.
        mBars[l]->setValue(std::min<int>(clicks[l], kMaxClick));
        mPreset[l] = clicks[l];
        // This reset comes after setValue, which may emit valueChanged and set the flag;
        // presetting must not count as a user change.
        mMoved[l] = false;
        // The label tells the click as it is, also when the bar cannot reach it.
        mValues[l]->setText(TfmPauseWnd::SecondsText(clicks[l]));
        // With levels = 2, the rows for levels 2 and 3 are hidden.
        const bool shown = static_cast<int>(l) < levels;
        mNames[l]->setVisible(shown);
        mBars[l]->setVisible(shown);
        mValues[l]->setVisible(shown);
    }
    // Without the rows of the levels a model lacks, the dialog closes up instead of keeping their room.
    layout()->activate();
    resize(width(), sizeHint().height());
}

std::array<std::uint8_t, 4> TfmBeep::Clicks() const
{
    std::array<std::uint8_t, 4> clicks{};
    for (std::size_t l = 0; l < 4; ++l)
        clicks[l] = mMoved[l] ? static_cast<std::uint8_t>(mBars[l]->value()) : mPreset[l];
    return clicks;
}

} // namespace vm
