/*
 * Tests the four-page layout wizard: its captions and button states in both directions, its texts
 * and accelerators, the width of its captions, the answers each page collects with the summary
 * built from them, and its two computer pictures. Reset(mode) returns the wizard to page 0 with
 * answers set up from the transfer mode. Pages shown again are preset from the stored answers. Run
 * shows the wizard modally and gives the answers only for Finish, which stays enabled on every
 * page.
 */
#include "ui/shell/tfmwizardmain.h"

#include "ui/shell/tcomputerpicture.h"

#include "acceleratorcheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vm;

namespace {

// Expected captions of the Back and Next buttons, compared exactly.
const QString kBack = QStringLiteral("< &Hазад");
const QString kNext = QStringLiteral("Д&aлее >");

class WizardTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Transfer mode 0 presets the workstation answer. Showing the wizard and waiting for
        // exposure gives the clicks real geometry to land on.
        mWizard.Reset(0);
        mWizard.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mWizard));
    }
    // Near the left edge: a check box stretched by its layout takes clicks on its box and text only.
    void Click(QAbstractButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    void Next() { Click(mWizard.NextButton()); }
    void GoToPage(int index)
    {
        // Steps with Next until the index is reached, so the index must be below kPageCount; Next
        // is disabled on the last page.
        while (mWizard.PageIndex() < index)
            Next();
    }
    void ChooseLevels(int levels)
    {
        // Row = levels - 1, since row 0 holds "1". For example, ChooseLevels(2) picks row 1.
        mWizard.LevelsBox()->setCurrentIndex(levels - 1);
    }

    TfmWizardMain mWizard;
};

TEST_F(WizardTest, EachPageSetsItsCaptionAndTheButtonStates)
{
    struct Page {
        const char* caption;
        bool back;
        bool next;
    };
    const Page pages[] = {
        {"Мастер создания раскладки (шаг 1 из 4): тип компьютера", false, true},
        {"Мастер создания раскладки (шаг 2 из 4): язык раскладки", true, true},
        {"Мастер создания раскладки (шаг 3 из 4): дополнительные параметры", true, true},
        {"Мастер создания раскладки (шаг 4 из 4): создание шаблона", true, false},
    };
    EXPECT_EQ(mWizard.BackButton()->text(), kBack);
    EXPECT_EQ(mWizard.NextButton()->text(), kNext);
    EXPECT_EQ(mWizard.FinishButton()->text(), QStringLiteral("&Гoтово"));
    EXPECT_EQ(mWizard.CancelButton()->text(), QStringLiteral("Отмена"));
    // Pass 0 walks forward with Next; pass 1 walks back with Back from the last page, checking
    // every page on the way.
    for (int forward = 0; forward < 2; ++forward) {
        for (int step = 0; step < TfmWizardMain::kPageCount; ++step) {
            // Going backward, step 0 is page 3 and step 3 is page 0.
            const int index = forward == 0 ? step : TfmWizardMain::kPageCount - 1 - step;
            SCOPED_TRACE(index);
            ASSERT_EQ(mWizard.PageIndex(), index);
            EXPECT_EQ(mWizard.windowTitle(), QString::fromUtf8(pages[index].caption));
            EXPECT_EQ(mWizard.BackButton()->isEnabled(), pages[index].back);
            EXPECT_EQ(mWizard.NextButton()->isEnabled(), pages[index].next);
            EXPECT_TRUE(mWizard.FinishButton()->isEnabled());
            // The page's own text being visible shows the page itself switched, not only the
            // caption.
            EXPECT_TRUE(mWizard.PageText(index)->isVisible());
            if (step + 1 < TfmWizardMain::kPageCount)
                Click(forward == 0 ? mWizard.NextButton() : mWizard.BackButton());
        }
        if (forward == 0) {
            // Pass 1 then asserts that the wizard is still on page 3.
            Next(); // disabled on the last page: stays there
        }
    }
}

TEST_F(WizardTest, PageTextsAreTheProgramsOwn)
{
    EXPECT_EQ(mWizard.PageText(0)->text(),
              QStringLiteral("Выберите тип компьютера, с которого данные будут загружаться в память устройства"));
    EXPECT_EQ(mWizard.PageText(1)->text(), QStringLiteral("Выберите язык отображения символов в строке ввода."));
    EXPECT_EQ(mWizard.PageText(2)->text(),
              QStringLiteral("Каждая кнопка раскладки имеет до 4-х уровней программирования. Выберите количество "
                             "уровней для  раскладки."));
    EXPECT_EQ(mWizard.PageText(3)->text(),
              QStringLiteral("Нажмите кнопку \"Готово\" для создания раскладки с такими параметрами."));
    // TAccelerators::Shown drops the accelerator markers, so only the visible text is compared.
    EXPECT_EQ(vm::TAccelerators::Shown(mWizard.WorkstationButton()->text()), QStringLiteral("Рабочая станция"));
    EXPECT_EQ(vm::TAccelerators::Shown(mWizard.PortableButton()->text()), QStringLiteral("Портативный компьютер"));
    EXPECT_EQ(vm::TAccelerators::Shown(mWizard.AutoCorrectionBox()->text()), QStringLiteral("Режим автокоррекции"));
    EXPECT_EQ(vm::TAccelerators::Shown(mWizard.StartStopBox()->text()), QStringLiteral("Выводить старт-стоп символы"));
    EXPECT_EQ(vm::TAccelerators::Shown(mWizard.LrcBox()->text()), QStringLiteral("Выводить LRC"));
}

TEST_F(WizardTest, EveryPageCanBeWorkedFromTheKeyboard)
{
    for (int page = 0; page < vm::TfmWizardMain::kPageCount; ++page) {
        SCOPED_TRACE(page);
        // Each page's widgets are checked together with the four buttons, which stay on screen on
        // every page.
        ExpectOwnAccelerators(mWizard.PageText(page)->parentWidget(),
                              {mWizard.BackButton(), mWizard.NextButton(), mWizard.FinishButton(),
                               mWizard.CancelButton()});
    }
    // Alt and the letter tick the box as a click would.
    mWizard.show();
    // The key event only reaches the shortcuts once the wizard is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mWizard));
    mWizard.ShowPage(2);
    QCheckBox* box = mWizard.AutoCorrectionBox();
    // The letter is read from the box's text, so the test follows any change of caption.
    const QChar letter = vm::TAccelerators::Letter(box->text());
    ASSERT_FALSE(letter.isNull());
    // Sends Alt with the upper-case key code and the letter itself as text.
    QTest::sendKeyEvent(QTest::Click, &mWizard, Qt::Key(letter.toUpper().unicode()), QString(letter), Qt::AltModifier);
    // Waits up to 50 × 10 ms = 500 ms for the shortcut to tick the box.
    for (int i = 0; i < 50 && !box->isChecked(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(box->isChecked());
    // The tick reaches the answers too, not only the widget.
    EXPECT_TRUE(mWizard.Answers().AutoCorrection);
}

// The title bar shows each page's caption whole, bold and followed by the program's name, with
// 100 pixels left for the window's icon and buttons.
TEST(WizardCaptions, FitTheTitleBar)
{
    // The display name belongs to the whole application, so it is saved here and restored after
    // the wizard is gone.
    const QString savedName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vormatic AT"));
    {
        vm::TfmWizardMain wizard;
        QFont bold = wizard.font();
        bold.setBold(true);
        // Widths are measured with the wizard's font made bold.
        const QFontMetrics metrics(bold);
        for (int page = 0; page < vm::TfmWizardMain::kPageCount; ++page) {
            wizard.ShowPage(page);
            // The measured title is the caption, an em dash and the program name.
            const QString title = wizard.windowTitle() + QStringLiteral(" — Vormatic AT");
            // For example, a wizard 600 pixels wide leaves 500 pixels for the title.
            EXPECT_LE(metrics.horizontalAdvance(title), wizard.width() - 100) << title.toStdString();
        }
    }
    QGuiApplication::setApplicationDisplayName(savedName);
}

TEST_F(WizardTest, FinishOnEveryPageClosesWithOkAndTheAnswersSoFar)
{
    for (int page = 0; page < TfmWizardMain::kPageCount; ++page) {
        SCOPED_TRACE(page);
        // Mode 1 on each pass, so Reset starts over on page 0 with the portable answers.
        mWizard.Reset(1);
        mWizard.show();
        GoToPage(page);
        Click(mWizard.FinishButton());
        EXPECT_EQ(mWizard.result(), QDialog::Accepted);
        EXPECT_FALSE(mWizard.isVisible());
        // Finish with no change gives exactly the initial answers for mode 1, whatever page it was
        // pressed on.
        EXPECT_EQ(mWizard.Answers(), WizardAnswers::Initial(1));
    }
}

TEST_F(WizardTest, CancelClosesWithoutOk)
{
    GoToPage(2);
    Click(mWizard.CancelButton());
    // Cancel on page 2 closes the dialog with Rejected.
    EXPECT_EQ(mWizard.result(), QDialog::Rejected);
}

TEST_F(WizardTest, AnswersOfEveryPageReachTheResultAndTheSummary)
{
    // Portable gives computer type 1.
    Click(mWizard.PortableButton());
    Next();
    QListWidget* languages = mWizard.LanguageList();
    ASSERT_EQ(languages->count(), 3);
    EXPECT_EQ(languages->item(0)->text(), QStringLiteral("Английский"));
    EXPECT_EQ(languages->item(1)->text(), QStringLiteral("Русский"));
    EXPECT_EQ(languages->item(2)->text(), QStringLiteral("Украинский"));
    // Row 0 is preselected; clicking row 2 picks the third language.
    EXPECT_EQ(languages->currentRow(), 0);
    QTest::mouseClick(languages->viewport(), Qt::LeftButton, {},
                      languages->visualItemRect(languages->item(2)).center());
    Next();
    QComboBox* levels = mWizard.LevelsBox();
    ASSERT_EQ(levels->count(), 4);
    EXPECT_EQ(levels->itemText(0), QStringLiteral("1"));
    // The level count defaults to 4, the last row.
    EXPECT_EQ(levels->currentText(), QStringLiteral("4"));
    ChooseLevels(2);
    Click(mWizard.AutoCorrectionBox());
    Click(mWizard.StartStopBox());
    Click(mWizard.LrcBox());
    Next();

    // Holds computer type 1, language row 2, 2 levels and all three boxes ticked.
    const WizardAnswers expected {1, 2, true, 2, true, true};
    EXPECT_EQ(mWizard.Answers(), expected);
    // The summary shows the language name and the level count rather than row indexes.
    EXPECT_EQ(mWizard.Summary()->toPlainText(),
              QStringLiteral("[Параметры программы]\n"
                             "Режим программирования: защищенный (портативные компьютеры)\n"
                             "\n"
                             "[Свойства раскладки]\n"
                             "Язык раскладки: Украинский\n"
                             "Количество уровней программирования: 2\n"
                             "Автокоррекция Caps Lock и Num Lock: установлена\n"
                             "Выводить старт-стоп символы: да\n"
                             "Выводить LRC: да"));
    // The summary can be read but not edited.
    EXPECT_TRUE(mWizard.Summary()->isReadOnly());
    Click(mWizard.FinishButton());
    EXPECT_EQ(mWizard.result(), QDialog::Accepted);
    // Finish leaves the answers as they were.
    EXPECT_EQ(mWizard.Answers(), expected);
}

TEST_F(WizardTest, FirstAnswersGiveTheDefaultSummary)
{
    GoToPage(3);
    // Untouched pages give the workstation, English, 4 levels and every box off.
    EXPECT_EQ(mWizard.Summary()->toPlainText(),
              QStringLiteral("[Параметры программы]\n"
                             "Режим программирования: нормальный (рабочие станции)\n"
                             "\n"
                             "[Свойства раскладки]\n"
                             "Язык раскладки: Английский\n"
                             "Количество уровней программирования: 4\n"
                             "Автокоррекция Caps Lock и Num Lock: не установлена\n"
                             "Выводить старт-стоп символы: нет\n"
                             "Выводить LRC: нет"));
}

TEST_F(WizardTest, LrcOnlyWithStartStopSymbols)
{
    GoToPage(2);
    QCheckBox* startStop = mWizard.StartStopBox();
    QCheckBox* lrc = mWizard.LrcBox();
    // LRC starts disabled because start-stop is off by default.
    EXPECT_FALSE(lrc->isEnabled());
    Click(startStop);
    EXPECT_TRUE(lrc->isEnabled());
    Click(lrc);
    EXPECT_TRUE(mWizard.Answers().Lrc);
    // Unticking start-stop disables LRC and also clears both its tick and its answer.
    Click(startStop);
    EXPECT_FALSE(lrc->isEnabled());
    EXPECT_FALSE(lrc->isChecked());
    EXPECT_FALSE(mWizard.Answers().Lrc);
    Click(startStop);
    EXPECT_TRUE(lrc->isEnabled());
    EXPECT_FALSE(lrc->isChecked()) << "start/stop ticked again leaves LRC off";
    // Start-stop alone gives card flags 1.
    EXPECT_EQ(mWizard.Answers().CardFlags(), 1);
}

TEST_F(WizardTest, PagesShownAgainArePresetFromTheAnswers)
{
    Click(mWizard.PortableButton());
    GoToPage(2);
    ChooseLevels(3);
    Click(mWizard.StartStopBox());
    // Two clicks on Back from page 2 return to page 0.
    Click(mWizard.BackButton());
    Click(mWizard.BackButton());
    EXPECT_TRUE(mWizard.PortableButton()->isChecked());
    GoToPage(2);
    // Showing page 2 again fills the levels box from scratch.
    EXPECT_EQ(mWizard.LevelsBox()->count(), 4) << "refilled, not added to";
    EXPECT_EQ(mWizard.LevelsBox()->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(mWizard.StartStopBox()->isChecked());
    // LRC is enabled again because the stored start-stop answer is ticked.
    EXPECT_TRUE(mWizard.LrcBox()->isEnabled());

    // A new showing starts over from the transfer mode.
    mWizard.Reset(0);
    // Reset(0) drops the earlier answers: page 0, the workstation checked and the initial answers
    // for mode 0.
    EXPECT_EQ(mWizard.PageIndex(), 0);
    EXPECT_TRUE(mWizard.WorkstationButton()->isChecked());
    EXPECT_EQ(mWizard.Answers(), WizardAnswers::Initial(0));
}

TEST_F(WizardTest, RunGivesTheAnswersOnlyForOk)
{
    // One pass ends with Finish and one with Cancel; the portable click is made on each pass.
    for (const bool ok : {true, false}) {
        QTimer::singleShot(0, &mWizard, [this, ok] {
            Click(mWizard.PortableButton());
            Click(ok ? mWizard.FinishButton() : mWizard.CancelButton());
        });
        // Run blocks in the modal loop while the queued clicks run.
        const std::optional<WizardAnswers> answers = mWizard.Run(0);
        ASSERT_EQ(answers.has_value(), ok);
        if (ok) {
            EXPECT_EQ(answers->ComputerType, 1);
        }
    }
}

// The share of the picture's pixels that are not the background.
double DrawnShare(const QImage& image, QRgb background)
{
    // Counts the pixels whose colour differs from the background in any way.
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) != background ? 1 : 0;
    // For example, a 100×50 image with 1500 drawn pixels gives 1500 / 5000 = 0.3.
    return double(drawn) / (image.width() * image.height());
}

TEST_F(WizardTest, BothPicturesAreDrawnAndDiffer)
{
    // Each picture widget is rendered by grab into an image.
    const QImage workstation = mWizard.WorkstationPicture()->grab().toImage();
    const QImage portable = mWizard.PortablePicture()->grab().toImage();
    ASSERT_FALSE(workstation.isNull());
    ASSERT_EQ(workstation.size(), portable.size());
    // The window colour of the wizard's palette counts as the background.
    const QRgb background = mWizard.palette().color(QPalette::Window).rgb();
    // More than a fifth of each picture has to be drawn.
    EXPECT_GT(DrawnShare(workstation, background), 0.2);
    EXPECT_GT(DrawnShare(portable, background), 0.2);
    EXPECT_NE(workstation, portable);
    // The blue screen glass is in the middle of both.
    for (const QImage& image : {workstation, portable}) {
        // Samples 5 pixels left of centre, a third of the way down; for a 120×90 image that is
        // (55, 30).
        const QColor middle = image.pixelColor(image.width() / 2 - 5, image.height() / 3);
        // At that point blue has to exceed red by more than 40.
        EXPECT_GT(middle.blue(), middle.red() + 40);
    }
}

} // namespace
