/*
 * Shows the key presses of a code sequence in a list and, for the selected press, two sliders for
 * its pause before the press and before the release, each labelled in seconds. SetSequence copies
 * the sequence into mCodes and fills the list, and choosing a row reads that press's pauses into
 * the sliders through showItem. Moving a slider writes both values back into mCodes through
 * SetPauses, which may refuse them, and the caller reads the result with Sequence(). Signal
 * blockers keep list and slider changes made by the code from re-entering these handlers.
 */
#include "ui/keys/tfmpausewnd.h"

#include "core/editor/codestotext.h"
#include "core/editor/pauseitems.h"
#include "core/shell/prompter.h"
#include "core/text/cp1251.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

namespace {

// One slider step is one tenth of a second, from none up to kMaxPause; page step 1 makes a click
// on the track move by one tenth.
QSlider* makeBar(QWidget* parent, const QString& hint)
{
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setRange(0, kMaxPause);
    bar->setPageStep(1);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setToolTip(hint);
    return bar;
}

} // namespace

TfmPauseWnd::TfmPauseWnd(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPauseWnd"));
    setWindowTitle(QStringLiteral("Паузы"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Клавиши строки ввода"), this));
    mList = new QListWidget(this);
    layout->addWidget(mList);
    auto* bars = new QGridLayout;
    mBefore = makeBar(this, QStringLiteral("Значение паузы перед нажатием"));
    mAfter = makeBar(this, QStringLiteral("Значение паузы перед отжатием"));
    mBeforeLabel = new QLabel(this);
    mAfterLabel = new QLabel(this);
    // Room for the longest value, so a bar keeps its length while it is moved.
    for (QLabel* label : {mBeforeLabel, mAfterLabel})
        label->setMinimumWidth(SecondsWidth(label->fontMetrics(), kMaxPause));
    bars->addWidget(new QLabel(QStringLiteral("Перед"), this), 0, 0);
    bars->addWidget(mBefore, 0, 1);
    bars->addWidget(mBeforeLabel, 0, 2);
    bars->addWidget(new QLabel(QStringLiteral("После"), this), 1, 0);
    bars->addWidget(mAfter, 1, 1);
    bars->addWidget(mAfterLabel, 1, 2);
    layout->addLayout(bars);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(mList, &QListWidget::currentRowChanged, this, &TfmPauseWnd::showItem);
    connect(mBefore, &QSlider::valueChanged, this, &TfmPauseWnd::barMoved);
    connect(mAfter, &QSlider::valueChanged, this, &TfmPauseWnd::barMoved);
    // No sequence is set yet, so both bars start at zero with their labels filled in.
    setBars(0, 0);
}

QString TfmPauseWnd::SecondsText(int tenths)
{
    // QString::number drops a zero fraction: 5 tenths gives "0.5" and 10 gives "1". The point then
    // becomes the locale's separator, giving "0,5 c" where that separator is a comma.
    QString number = QString::number(tenths / 10.0);
    number.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    return number + QStringLiteral(" c");
}

int TfmPauseWnd::SecondsWidth(const QFontMetrics& metrics, int maxTenths)
{
    int widest = 0;
    // Every value from 0 up to maxTenths is measured, not only the last one.
    for (int tenths = 0; tenths <= maxTenths; ++tenths) {
        // A label sizes itself by the text's bounding box, which may pass its advance by a pixel.
        const QString text = SecondsText(tenths);
        widest = std::max({widest, metrics.horizontalAdvance(text), metrics.boundingRect(QRect(), 0, text).width()});
    }
    return widest;
}

void TfmPauseWnd::SetSequence(const CodeString& codes, int startItem)
{
    mCodes = codes;
    // Blocked so that clearing and filling the list do not call showItem once per change; it is
    // called once at the end instead.
    const QSignalBlocker blocker(mList);
    mList->clear();
    WalkKeyPresses(codes, NameLatin, [&](const KeyPress& press) {
        mList->addItem(QString::fromStdString(cp1251ToUtf8(press.Name)));
    });
    // With an empty list no row is set, so showItem sees -1 and shows zeros.
    if (mList->count() > 0)
        mList->setCurrentRow(startItem >= 0 && startItem < mList->count() ? startItem : 0);
    showItem();
}

void TfmPauseWnd::showItem()
{
    const int row = mList->currentRow();
    // No selection reads as zero pauses.
    const PressPauses pauses = row >= 0 ? PausesOf(mCodes, static_cast<std::size_t>(row)) : PressPauses{};
    setBars(pauses.Before, pauses.After);
}

void TfmPauseWnd::setBars(int before, int after)
{
    {
        // Blocked so that setting the bars does not call barMoved and write the values back into
        // the sequence.
        const QSignalBlocker b1(mBefore);
        const QSignalBlocker b2(mAfter);
        mBefore->setValue(before);
        mAfter->setValue(after);
    }
    mBeforeLabel->setText(SecondsText(before));
    mAfterLabel->setText(SecondsText(after));
}

void TfmPauseWnd::barMoved()
{
    const int row = mList->currentRow();
    // Without a selected press there is nothing to change, so the bars go back to zero.
    if (row < 0) {
        setBars(0, 0);
        return;
    }
    const auto k = static_cast<std::size_t>(row);
    // Both bar values are sent each time, even though only one bar moved.
    const PauseChange change = SetPauses(mCodes, k, {mBefore->value(), mAfter->value()});
    if (change.Refused != PauseRefusal::None) {
        const char* text = change.Refused == PauseRefusal::Before
                               ? "Установка паузы перед нажатием приведет к превышению максимального объема строки ввода."
                               : "Установка паузы перед отжатием приведет к превышению максимального объема строки ввода.";
        AskOrRefuse(mPrompter, text, kCaptionWarning, PromptIcon::Warning, PromptButtons::Ok);
        // The bars show again what the sequence holds; a pause already set there stays.
        showItem();
        return;
    }
    // Only an accepted change replaces the stored sequence; setBars then only refreshes the labels
    // to the values already on the bars.
    mCodes = change.Codes;
    setBars(mBefore->value(), mAfter->value());
}

} // namespace vm
