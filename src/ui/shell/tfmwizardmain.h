#pragma once

#include "core/shell/wizardanswers.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace vm {

class TComputerPicture;

// The layout wizard: four pages (computer type, language, further properties, summary) switched by
// its buttons only; "Готово" closes it with OK on every page.
class TfmWizardMain : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPageCount = 4;

    explicit TfmWizardMain(QWidget* parent = nullptr);

    // Starts over: the answers of a new showing (the computer type from the transfer mode) and page 1.
    void Reset(int loadReadWriteMode);
    // Reset, then shows the wizard modally: the answers when it was closed with OK.
    std::optional<WizardAnswers> Run(int loadReadWriteMode);

    const WizardAnswers& Answers() const { return mAnswers; }
    int PageIndex() const;
    // Shows a page (0..3): its caption, its controls preset from the answers, the buttons' states.
    void ShowPage(int index);

    QPushButton* BackButton() const { return mBack; }
    QPushButton* NextButton() const { return mNext; }
    QPushButton* FinishButton() const { return mFinish; }
    QPushButton* CancelButton() const { return mCancel; }
    QRadioButton* WorkstationButton() const { return mWorkstation; }
    QRadioButton* PortableButton() const { return mPortable; }
    TComputerPicture* WorkstationPicture() const { return mWorkstationPicture; }
    TComputerPicture* PortablePicture() const { return mPortablePicture; }
    QListWidget* LanguageList() const { return mLanguage; }
    QComboBox* LevelsBox() const { return mLevels; }
    QCheckBox* AutoCorrectionBox() const { return mAutoCorrection; }
    QCheckBox* StartStopBox() const { return mStartStop; }
    QCheckBox* LrcBox() const { return mLrc; }
    QPlainTextEdit* Summary() const { return mSummary; }
    // The explaining text at the top of a page.
    QLabel* PageText(int index) const { return mPageTexts[index]; }

private:
    QWidget* createTypePage();
    QWidget* createLanguagePage();
    QWidget* createPropertiesPage();
    QWidget* createSummaryPage();
    QLabel* pageText(int index, const QString& text, QWidget* page);
    void presetPage(int index);
    // LRC only with start/stop symbols; switched off it is also unticked.
    void updateLrcBox();

    WizardAnswers mAnswers;
    bool mPresetting = false;
    QStackedWidget* mPages = nullptr;
    QLabel* mPageTexts[kPageCount] = {};
    QRadioButton* mWorkstation = nullptr;
    QRadioButton* mPortable = nullptr;
    TComputerPicture* mWorkstationPicture = nullptr;
    TComputerPicture* mPortablePicture = nullptr;
    QListWidget* mLanguage = nullptr;
    QComboBox* mLevels = nullptr;
    QCheckBox* mAutoCorrection = nullptr;
    QCheckBox* mStartStop = nullptr;
    QCheckBox* mLrc = nullptr;
    QPlainTextEdit* mSummary = nullptr;
    QPushButton* mBack = nullptr;
    QPushButton* mNext = nullptr;
    QPushButton* mFinish = nullptr;
    QPushButton* mCancel = nullptr;
};

} // namespace vm
