/*
 * Builds the four-page layout wizard and keeps the user's choices in a WizardAnswers value, which
 * Run returns when the dialog is accepted. The constructor creates every page up front in a
 * stacked widget, followed by the Back/Next/Finish/Cancel row. Only ShowPage switches pages.
 * Before each switch, presetPage copies the answers into that page's controls while mPresetting is
 * set, so that the change signals those controls emit do not write back. As the user edits, the
 * controls' signals write into mAnswers, so earlier choices survive going back and forth. Reset is
 * called by both the constructor and Run and starts over from WizardAnswers::Initial on page 0.
 */
#include "ui/shell/tfmwizardmain.h"

#include "ui/common/taccelerators.h"
#include "ui/common/ttitlefit.h"
#include "ui/shell/tcomputerpicture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

namespace {

// One caption per page, indexed by page number. ShowPage copies the matching entry into the window
// title.
const char* const kCaptions[TfmWizardMain::kPageCount] = {
    "Мастер создания раскладки (шаг 1 из 4): тип компьютера",
    "Мастер создания раскладки (шаг 2 из 4): язык раскладки",
    "Мастер создания раскладки (шаг 3 из 4): дополнительные параметры",
    "Мастер создания раскладки (шаг 4 из 4): создание шаблона",
};

// Wide enough for the title bar to show every page's caption whole.
int WidthForCaptions(const QWidget& dialog)
{
    // Takes the largest width TTitleFit::WidthFor reports over all four captions, so the dialog is
    // sized once for the longest caption instead of changing width per page.
    int widest = 0;
    for (const char* caption : kCaptions)
        widest = std::max(widest, TTitleFit::WidthFor(dialog, QString::fromUtf8(caption)));
    return widest;
}

QLabel* WrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// A sunken horizontal line that divides sections of a page, and the pages from the button row.
QFrame* Separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

TfmWizardMain::TfmWizardMain(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmWizardMain"));
    mPages = new QStackedWidget(this);
    mPages->setObjectName(QStringLiteral("pcWizard"));
    // The order of adding fixes the page indexes (0 type, 1 language, 2 properties, 3 summary),
    // and kCaptions, presetPage and the pageText indexes all rely on that order.
    mPages->addWidget(createTypePage());
    mPages->addWidget(createLanguagePage());
    mPages->addWidget(createPropertiesPage());
    mPages->addWidget(createSummaryPage());

    mBack = new QPushButton(QStringLiteral("< &Hазад"), this);
    mNext = new QPushButton(QStringLiteral("Д&aлее >"), this);
    mFinish = new QPushButton(QStringLiteral("&Гoтово"), this);
    mCancel = new QPushButton(QStringLiteral("Отмена"), this);
    mBack->setObjectName(QStringLiteral("bbBack"));
    mNext->setObjectName(QStringLiteral("bbNext"));
    mFinish->setObjectName(QStringLiteral("bbFinish"));
    mCancel->setObjectName(QStringLiteral("bbCancel"));
    // With auto-default off, focusing a button does not make it the default, so only ShowPage
    // decides which button Enter presses.
    for (QPushButton* button : {mBack, mNext, mFinish, mCancel})
        button->setAutoDefault(false);
    // Each page is passed to TAccelerators::Assign together with the shared button row, since
    // those buttons appear with every page.
    for (int page = 0; page < kPageCount; ++page)
        TAccelerators::Assign(mPages->widget(page), {mBack, mNext, mFinish, mCancel});

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mBack);
    buttons->addWidget(mNext);
    buttons->addSpacing(12);
    buttons->addWidget(mFinish);
    buttons->addWidget(mCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPages, 1);
    layout->addWidget(Separator(this));
    layout->addLayout(buttons);
    // At least 560 wide, or wider if a caption needs it; 400 high.
    resize(std::max(560, WidthForCaptions(*this)), 400);

    // Back on page 0 passes -1 and Next on the last page passes 4. ShowPage ignores both, and the
    // buttons are disabled there anyway.
    connect(mBack, &QPushButton::clicked, this, [this] { ShowPage(PageIndex() - 1); });
    connect(mNext, &QPushButton::clicked, this, [this] { ShowPage(PageIndex() + 1); });
    // Finish accepts from any page, so pages the user never opened keep the values set by
    // WizardAnswers::Initial.
    connect(mFinish, &QPushButton::clicked, this, &QDialog::accept);
    connect(mCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Gives the dialog answers and page 0 before anyone calls Run. Run resets again with the
    // actual transfer mode.
    Reset(0);
}

QLabel* TfmWizardMain::pageText(int index, const QString& text, QWidget* page)
{
    // Stores the label so PageText(index) can reach it; index must be 0..3 to stay within
    // mPageTexts.
    mPageTexts[index] = WrappedLabel(text, page);
    return mPageTexts[index];
}

QWidget* TfmWizardMain::createTypePage()
{
    auto* page = new QWidget(this);
    mWorkstationPicture = new TComputerPicture(TComputerPicture::Kind::Workstation, page);
    mPortablePicture = new TComputerPicture(TComputerPicture::Kind::Portable, page);
    mWorkstation = new QRadioButton(QStringLiteral("Рабочая станция"), page);
    mPortable = new QRadioButton(QStringLiteral("Портативный компьютер"), page);
    mWorkstation->setObjectName(QStringLiteral("rbWorkstation"));
    mPortable->setObjectName(QStringLiteral("rbPortable"));
    auto* group = new QButtonGroup(page);
    group->addButton(mWorkstation, 0);
    group->addButton(mPortable, 1);
    // idClicked fires only on user clicks, not on setChecked in presetPage, so no mPresetting
    // check is needed. Id 0 or 1 becomes ComputerType.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { mAnswers.ComputerType = id; });

    auto* choices = new QGridLayout;
    // Centred at their own size rather than stretched, so both pictures stay the same size
    // however wide the dialog is.
    choices->addWidget(mWorkstationPicture, 0, 0, Qt::AlignCenter);
    choices->addWidget(mPortablePicture, 0, 1, Qt::AlignCenter);
    // Equal stretch on both columns splits any spare width evenly between the two choices.
    choices->setColumnStretch(0, 1);
    choices->setColumnStretch(1, 1);
    choices->addWidget(mWorkstation, 1, 0, Qt::AlignHCenter);
    choices->addWidget(mPortable, 1, 1, Qt::AlignHCenter);
    // Only the picture row stretches, so the extra height goes to the pictures and the radio
    // buttons stay just under them.
    choices->setRowStretch(0, 1);
    choices->setHorizontalSpacing(24);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageText(
        0, QStringLiteral("Выберите тип компьютера, с которого данные будут загружаться в память устройства"), page));
    layout->addSpacing(8);
    layout->addLayout(choices, 1);
    return page;
}

QWidget* TfmWizardMain::createLanguagePage()
{
    auto* page = new QWidget(this);
    mLanguage = new QListWidget(page);
    mLanguage->setObjectName(QStringLiteral("lbLanguage"));
    for (const char* language : kWizardLanguages)
        mLanguage->addItem(QString::fromUtf8(language));
    // currentRowChanged also fires when presetPage sets the row, so the mPresetting check stops
    // that echo. Row -1, meaning nothing is current, is ignored.
    connect(mLanguage, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!mPresetting && row >= 0)
            mAnswers.Language = row;
    });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageText(1, QStringLiteral("Выберите язык отображения символов в строке ввода."), page));
    layout->addWidget(mLanguage, 1);
    return page;
}

QWidget* TfmWizardMain::createPropertiesPage()
{
    auto* page = new QWidget(this);
    mLevels = new QComboBox(page);
    mLevels->setObjectName(QStringLiteral("cbLevels"));
    mLevels->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // presetPage clears and refills this box, which emits -1 and then 0 as the first item arrives.
    // Without the mPresetting check, the 0 would reset Levels to 1 before the saved value is
    // applied.
    connect(mLevels, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!mPresetting && index >= 0)
            mAnswers.Levels = index + 1;
    });
    mAutoCorrection = new QCheckBox(QStringLiteral("Режим автокоррекции"), page);
    mAutoCorrection->setObjectName(QStringLiteral("cbAutoCorrection"));
    // clicked fires only for user toggles, so setChecked in presetPage does not reach this
    // handler.
    connect(mAutoCorrection, &QCheckBox::clicked, this, [this](bool on) { mAnswers.AutoCorrection = on; });
    mStartStop = new QCheckBox(QStringLiteral("Выводить старт-стоп символы"), page);
    mStartStop->setObjectName(QStringLiteral("cbStartStop"));
    connect(mStartStop, &QCheckBox::clicked, this, [this](bool on) {
        mAnswers.StartStop = on;
        // Turning start/stop symbols off also unticks and disables LRC.
        updateLrcBox();
    });
    mLrc = new QCheckBox(QStringLiteral("Выводить LRC"), page);
    mLrc->setObjectName(QStringLiteral("cbLrc"));
    connect(mLrc, &QCheckBox::clicked, this, [this](bool on) { mAnswers.Lrc = on; });

    auto* levels = new QHBoxLayout;
    levels->addWidget(pageText(
        2,
        QStringLiteral("Каждая кнопка раскладки имеет до 4-х уровней программирования. Выберите количество уровней "
                       "для  раскладки."),
        page), 1);
    levels->addWidget(mLevels, 0, Qt::AlignVCenter);
    auto* card = new QHBoxLayout;
    card->addWidget(mStartStop);
    card->addWidget(mLrc);
    card->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(levels);
    layout->addWidget(Separator(page));
    layout->addWidget(WrappedLabel(
        QStringLiteral("Режим автокоррекции освобождает пользователя от постоянного слежения за состоянием "
                       "индикаторов Num Lock и Caps Lock при использовании устройств Brisko. При этом корректно "
                       "отображается информация, загруженная в память устройства."),
        page));
    layout->addWidget(mAutoCorrection);
    layout->addWidget(Separator(page));
    layout->addWidget(WrappedLabel(QStringLiteral("При считывании информации с магнитной карты некоторые программы "
                                                  "требуют старт-стоп символов и LRC, а некоторые - нет."),
                                   page));
    layout->addLayout(card);
    layout->addStretch();
    return page;
}

QWidget* TfmWizardMain::createSummaryPage()
{
    auto* page = new QWidget(this);
    mSummary = new QPlainTextEdit(page);
    mSummary->setObjectName(QStringLiteral("mmSummary"));
    mSummary->setReadOnly(true);
    // No wrapping, so each summary line stays one line and long lines scroll sideways.
    mSummary->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        pageText(3, QStringLiteral("Нажмите кнопку \"Готово\" для создания раскладки с такими параметрами."), page));
    layout->addWidget(mSummary, 1);
    return page;
}

void TfmWizardMain::Reset(int loadReadWriteMode)
{
    // Discards the answers from any earlier showing.
    mAnswers = WizardAnswers::Initial(loadReadWriteMode);
    ShowPage(0);
}

std::optional<WizardAnswers> TfmWizardMain::Run(int loadReadWriteMode)
{
    Reset(loadReadWriteMode);
    // Cancel, or closing the window without OK, returns no answers.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return mAnswers;
}

int TfmWizardMain::PageIndex() const
{
    return mPages->currentIndex();
}

void TfmWizardMain::ShowPage(int index)
{
    // Ignoring out-of-range indexes keeps the Back and Next handlers harmless at either end.
    if (index < 0 || index >= kPageCount)
        return;
    // Presetting comes before the switch, so a page never appears with stale control values.
    presetPage(index);
    mPages->setCurrentIndex(index);
    setWindowTitle(QString::fromUtf8(kCaptions[index]));
    mBack->setEnabled(index > 0);
    // Next is disabled on the last page, while Finish stays enabled on every page.
    mNext->setEnabled(index < kPageCount - 1);
    // Enter goes on to the next page, and on the last page makes the layout.
    mNext->setDefault(index < kPageCount - 1);
    mFinish->setDefault(index == kPageCount - 1);
}

void TfmWizardMain::presetPage(int index)
{
    mPresetting = true;
    switch (index) {
    case 0:
        (mAnswers.ComputerType == 1 ? mPortable : mWorkstation)->setChecked(true);
        break;
    case 1:
        mLanguage->setCurrentRow(mAnswers.Language);
        break;
    case 2: {
        // The level list is rebuilt on each visit, with one item per level from 1 to kMaxLevels.
        mLevels->clear();
        for (int levels = 1; levels <= WizardAnswers::kMaxLevels; ++levels)
            mLevels->addItem(QString::number(levels));
        const int last = mLevels->count() - 1;
        const int wanted = mAnswers.Levels - 1;
        // Clamps the stored level count to the list: a Levels of 0 shows "1", and a value above
        // the item count shows the last item.
        mLevels->setCurrentIndex(wanted < 0 ? 0 : (wanted > last ? last : wanted));
        // Writes the clamped value back, so the answers match what the box shows.
        mAnswers.Levels = mLevels->currentIndex() + 1;
        mAutoCorrection->setChecked(mAnswers.AutoCorrection);
        mStartStop->setChecked(mAnswers.StartStop);
        mLrc->setChecked(mAnswers.Lrc);
        // Run after the ticks are restored, so a saved LRC without start/stop symbols is cleared
        // from both the box and the answers.
        updateLrcBox();
        break;
    }
    case 3: {
        QStringList lines;
        for (const std::string& line : mAnswers.SummaryLines())
            lines << QString::fromStdString(line);
        mSummary->setPlainText(lines.join(QLatin1Char('\n')));
        break;
    }
    default:
        break;
    }
    // Cleared only after every control is set, so change signals from any control during
    // presetting are all suppressed.
    mPresetting = false;
}

void TfmWizardMain::updateLrcBox()
{
    // LRC can be used only with start/stop symbols. When they are off, the box and the answer are
    // both cleared, so a disabled LRC cannot stay on.
    const bool enabled = mStartStop->isChecked();
    mLrc->setEnabled(enabled);
    if (!enabled) {
        mLrc->setChecked(false);
        mAnswers.Lrc = false;
    }
}

} // namespace vm
