#pragma once

#include "core/text/cp1251.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace vm {

class PasswordAsker;
class Prompter;
class Settings;
class SettingsStore;
class TParametersChoosers;
class TVM2Document;

// "Параметры": edits the program's settings and, on the page "Раскладка", the
// header properties and open password of the active layout. The dialog object
// is where the settings live for the run: creating it loads them from the store
// and destroying it writes them back.
//
// The store, prompter, password asker and choosers must outlive the dialog.
class TfmParameters : public QDialog
{
    Q_OBJECT

public:
    enum Page { DevicePage, TransferPage, SavingPage, InputLinePage, LayoutPage, LocationPage, PageCount };

    TfmParameters(Settings& settings, SettingsStore& store, Prompter& prompter, PasswordAsker& passwords,
                  TParametersChoosers& choosers, QWidget* parent = nullptr);
    ~TfmParameters() override;

    // Shows the dialog modally with every page; the page "Раскладка" only when
    // `document` is given (the active layout, captioned `layoutCaption`). True
    // after OK, when the caller restarts its autosave timer.
    bool ShowParameters(TVM2Document* document, const QString& layoutCaption);
    // Shows the dialog modally with the page "Раскладка" alone.
    bool ShowLayoutProperties(TVM2Document& document, const QString& layoutCaption);

    // Fills every control for the next showing: all pages, or the layout page
    // only. ShowParameters and ShowLayoutProperties call it before exec().
    void Prepare(TVM2Document* document, const QString& layoutCaption, bool layoutPageOnly);

    // The password chosen on the page and not yet given to the document.
    const Cp1251String& PendingPassword() const { return mPassword; }
    bool LayoutPageChanged() const { return mLayoutPageChanged; }

    // How a path is shown in the folder and sound fields: with its ASCII letters
    // raised where the file system ignores letter case, exactly as given elsewhere.
    static QString FieldPath(const QString& path, bool fileSystemIgnoresCase);
    static constexpr bool kFileSystemIgnoresCase =
#ifdef Q_OS_WIN
        true;
#else
        false;
#endif

    void accept() override;
    void done(int result) override;

    QTabWidget* pcPages = nullptr;
    QWidget* tsPages[PageCount] = {};

    // "Устройство".
    QButtonGroup* rgLoadReadWriteMode = nullptr;
    QCheckBox* cbStartInfo = nullptr;
    QCheckBox* cbVerifyAfterDownload = nullptr;
    // "Загрузка/чтение".
    QCheckBox* cbDownloadFromSelection = nullptr;
    QCheckBox* cbCheckLayout = nullptr;
    QCheckBox* cbShowDownloadParameters = nullptr;
    QCheckBox* cbTestAfterDownload = nullptr;
    QComboBox* cbGroupDownloadMode = nullptr;
    QLineEdit* edAudioFile = nullptr;
    QPushButton* bbAudioFile = nullptr;
    QCheckBox* cbDownloadIgnoreEmptyKeys = nullptr;
    QCheckBox* cbUploadInSelection = nullptr;
    QCheckBox* cbUploadInCard = nullptr;
    // "Сохранения".
    QCheckBox* cbSaveBeforeDownload = nullptr;
    QCheckBox* cbAutosave = nullptr;
    QSpinBox* seAutosaveValue = nullptr;
    // "Строка ввода".
    QButtonGroup* rgTabKey = nullptr;
    // "Раскладка".
    QComboBox* cbLevels = nullptr;
    QComboBox* cbLanguage = nullptr;
    QComboBox* cbCodeInterval = nullptr;
    QCheckBox* cbLockCorrection = nullptr;
    QCheckBox* cbBuffered = nullptr;
    QLabel* lbPassword = nullptr;
    QPushButton* bbSetPassword = nullptr;
    QPushButton* bbClearPassword = nullptr;
    // "Расположение".
    QLineEdit* edLayoutsPath = nullptr;
    QPushButton* bbLayoutsPath = nullptr;

    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;

private:
    QWidget* createDevicePage();
    QWidget* createTransferPage();
    QWidget* createSavingPage();
    QWidget* createInputLinePage();
    QWidget* createLayoutPage();
    QWidget* createLocationPage();

    void loadControls();
    void loadLayoutPage();
    void storeSettings();
    void storeLayoutPage();

    void chooseLayoutsFolder();
    void chooseAudioFile();
    void setPassword();
    void clearPassword();
    // Both password dialogs; the confirmed password, or nothing when the user
    // gave up or confirmed it wrongly (after saying so).
    std::optional<Cp1251String> ChoosePassword(const QString& layoutCaption);
    void noteLayoutPageChanged();
    void updatePasswordButtons();

    Settings& mSettings;
    SettingsStore& mStore;
    Prompter& mPrompter;
    PasswordAsker& mPasswords;
    TParametersChoosers& mChoosers;

    TVM2Document* mDocument = nullptr;
    QString mLayoutCaption;
    Cp1251String mPassword;
    bool mLayoutPageChanged = false;
    bool mLoading = false;
    bool mLayoutPageOnly = false;
    int mLastPage = DevicePage;
};

} // namespace vm
