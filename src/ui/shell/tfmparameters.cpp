/*
 * Builds and runs the six-page settings dialog, which also edits the active layout's header and
 * open password. Creating the dialog loads Settings from the store once, and destroying it writes
 * them back. Each showing goes through Prepare, which picks the visible tabs, fills the controls
 * from Settings and, when a document is given, from its header while mLoading keeps those fills
 * from counting as edits. OK writes every control back to Settings, and writes to the document
 * only if its page was edited. The folder and sound choices reach Settings as soon as they are
 * picked, and done remembers the tab and drops the document pointer.
 */
#include "ui/shell/tfmparameters.h"

#include "core/model/tvm2document.h"
#include "core/shell/passwordasker.h"
#include "core/shell/prompter.h"
#include "core/shell/settings.h"
#include "ui/common/taccelerators.h"
#include "ui/shell/tparameterschoosers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vm {

namespace {

// Entry i of the interval list stands for i + 1 steps, so the list covers 1 to 15 steps.
constexpr int kCodeIntervalCount = 15;
constexpr const char* kAskPasswordText = "Введите пароль для открытия раскладки";

// "1,6", "3,2" .. "24": the delay of k steps of 1,6 ms with a decimal comma.
QString codeIntervalText(int steps)
{
    // Works in tenths of a millisecond to avoid floating point: 1 step gives 16 and "1,6", 3 steps
    // give 48 and "4,8", and 15 steps give 240 and "24" with no comma.
    const int tenths = steps * 16;
    QString text = QString::number(tenths / 10);
    if (tenths % 10 != 0)
        text += QLatin1Char(',') + QString::number(tenths % 10);
    return text;
}

QCheckBox* addCheckBox(QVBoxLayout* layout, const char* text)
{
    // The box has no parent until the layout adds it, and the layout then parents it to the widget
    // the layout manages.
    auto* box = new QCheckBox(QString::fromUtf8(text));
    layout->addWidget(box);
    return box;
}

// A line edit with its "..." button; the button is returned through `button`.
QHBoxLayout* pathRow(QLineEdit*& edit, QPushButton*& button)
{
    auto* row = new QHBoxLayout;
    edit = new QLineEdit;
    edit->setMinimumWidth(260);
    button = new QPushButton(QStringLiteral("..."));
    // The button is only as wide as its text plus a fixed margin, so the edit takes the rest of
    // the row.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
}

void setCheckedButton(QButtonGroup* group, int id)
{
    // An id with no button, such as a stored value outside the group, leaves whichever button was
    // checked before.
    if (QAbstractButton* button = group->button(id))
        button->setChecked(true);
}

void ask(Prompter& prompter, const char* text, const char* caption, PromptIcon icon)
{
    // Only an OK button is offered, so the answer is ignored.
    prompter.Ask(text, caption, icon, PromptButtons::Ok);
}

} // namespace

TfmParameters::TfmParameters(Settings& settings, SettingsStore& store, Prompter& prompter,
                             PasswordAsker& passwords, TParametersChoosers& choosers, QWidget* parent)
    : QDialog(parent)
    , mSettings(settings)
    , mStore(store)
    , mPrompter(prompter)
    , mPasswords(passwords)
    , mChoosers(choosers)
{
    setWindowTitle(QStringLiteral("Параметры"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    pcPages = new QTabWidget;
    // Every page title stays in sight: the dialog grows to the whole row of tabs.
    pcPages->setUsesScrollButtons(false);
    // Pages are stored by their Page value and added in that order, so a tab index equals its Page
    // value; Prepare relies on this when it hides tabs and picks the current one.
    tsPages[DevicePage] = createDevicePage();
    tsPages[TransferPage] = createTransferPage();
    tsPages[SavingPage] = createSavingPage();
    tsPages[InputLinePage] = createInputLinePage();
    tsPages[LayoutPage] = createLayoutPage();
    tsPages[LocationPage] = createLocationPage();
    const char* titles[PageCount] = {"Устройство", "Загрузка/чтение", "Сохранения",
                                     "Строка ввода", "Раскладка", "Расположение"};
    // The names tell F1 which part of the settings help belongs to the page shown.
    const char* names[PageCount] = {"tsDevice", "tsTransfer", "tsSaving", "tsInputLine", "tsLayout", "tsLocation"};
    for (int page = 0; page < PageCount; ++page) {
        tsPages[page]->setObjectName(QString::fromLatin1(names[page]));
        pcPages->addTab(tsPages[page], QString::fromUtf8(titles[page]));
        // One page shows at a time, so each page's controls share the letters among themselves.
        TAccelerators::Assign(tsPages[page]);
    }

    bbOk = new QPushButton(QStringLiteral("OK"));
    bbOk->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Отменa"));
    connect(bbOk, &QPushButton::clicked, this, &TfmParameters::accept);
    connect(bbCancel, &QPushButton::clicked, this, &TfmParameters::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPages);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized, so hiding tabs in Prepare changes
    // its size too.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Settings are read only here; the controls are filled from them later, in Prepare.
    mSettings.load(mStore);
}

TfmParameters::~TfmParameters()
{
    // Settings are written back once, when the dialog is destroyed; a failed write is only
    // reported.
    if (!mSettings.save(mStore))
        ask(mPrompter, "Ошибка записи параметров программы.", kCaptionError, PromptIcon::Error);
}

QWidget* TfmParameters::createDevicePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* mode = new QGroupBox(QStringLiteral(" Режим загрузки/чтения данных "));
    auto* modeLayout = new QVBoxLayout(mode);
    // The button ids 0 and 1 are the values stored as loadReadWriteMode and read back through
    // checkedId.
    rgLoadReadWriteMode = new QButtonGroup(this);
    const char* modes[] = {"нормальный (рабочие станции)", "защищенный (портативные компьютеры)"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(modes[i]));
        rgLoadReadWriteMode->addButton(button, i);
        modeLayout->addWidget(button);
    }
    cbVerifyAfterDownload = addCheckBox(modeLayout, "проверять данные после загрузки");
    layout->addWidget(mode);

    auto* start = new QGroupBox(QStringLiteral(" Действия пpи запуске программы "));
    auto* startLayout = new QVBoxLayout(start);
    cbStartInfo = addCheckBox(startLayout, "выводить информацию о подключенном устройстве");
    layout->addWidget(start);
    layout->addStretch(1);
    return page;
}

QWidget* TfmParameters::createTransferPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* download = new QGroupBox(QStringLiteral(" Загрузка данных в память устройства "));
    auto* downloadLayout = new QVBoxLayout(download);
    cbDownloadFromSelection = addCheckBox(downloadLayout, "загружать выделенный фрагмент");
    cbCheckLayout = addCheckBox(downloadLayout, "проверять раскладку");
    cbShowDownloadParameters = addCheckBox(downloadLayout, "выводить параметры раскладки перед загрузкой");
    cbTestAfterDownload = addCheckBox(downloadLayout, "открывать окно тестирования после загрузки");
    auto* fields = new QFormLayout;
    // The item index is what is stored as groupDownloadMode, so the item order must match the
    // stored values.
    cbGroupDownloadMode = new QComboBox;
    cbGroupDownloadMode->addItems({QStringLiteral("загружать значение только для мастер-клавиши"),
                                   QStringLiteral("присваивать каждой клавише сожержимое мастер-клавиши"),
                                   QStringLiteral("не учитывать")});
    fields->addRow(QStringLiteral("группы ячеек"), cbGroupDownloadMode);
    QHBoxLayout* soundRow = pathRow(edAudioFile, bbAudioFile);
    auto* soundLabel = new QLabel(QStringLiteral("звуковой сигнал"));
    soundLabel->setBuddy(edAudioFile);
    fields->addRow(soundLabel, soundRow);
    downloadLayout->addLayout(fields);
    layout->addWidget(download);

    auto* upload = new QGroupBox(QStringLiteral(" Чтение данных из памяти устройства "));
    auto* uploadLayout = new QVBoxLayout(upload);
    cbDownloadIgnoreEmptyKeys = addCheckBox(uploadLayout, "игнорировать пустые клавиши");
    cbUploadInSelection = addCheckBox(uploadLayout, "читать в выделенный фрагмент");
    cbUploadInCard = addCheckBox(uploadLayout, "заменять содержимое считывателя магнитных карт");
    layout->addWidget(upload);
    layout->addStretch(1);

    connect(bbAudioFile, &QPushButton::clicked, this, &TfmParameters::chooseAudioFile);
    return page;
}

QWidget* TfmParameters::createSavingPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    cbSaveBeforeDownload = addCheckBox(layout, "сохранять перед программированием");

    auto* autosave = new QHBoxLayout;
    cbAutosave = new QCheckBox(QStringLiteral("сохраненять активную раскладку каждые"));
    seAutosaveValue = new QSpinBox;
    // The range comes from Settings, and setValue clamps a stored value that falls outside it.
    seAutosaveValue->setRange(Settings::kMinAutosave, Settings::kMaxAutosave);
    autosave->addWidget(cbAutosave);
    autosave->addWidget(seAutosaveValue);
    autosave->addWidget(new QLabel(QStringLiteral("минут")));
    autosave->addStretch(1);
    layout->addLayout(autosave);
    layout->addStretch(1);

    // The spin box works only while autosave is checked; loadControls also sets this directly,
    // because setChecked with no change in state emits no toggled signal.
    connect(cbAutosave, &QCheckBox::toggled, seAutosaveValue, &QSpinBox::setEnabled);
    return page;
}

QWidget* TfmParameters::createInputLinePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral(" Kлaвиша выхода "));
    auto* grid = new QGridLayout(group);
    rgTabKey = new QButtonGroup(this);
    const char* keys[] = {"Esc", "Tab", "F11", "Пробел", "Левый Control", "Нет"};
    // Three columns filled top to bottom, as a radio group lays out its items.
    for (int i = 0; i < 6; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(keys[i]));
        rgTabKey->addButton(button, i);
        // The ids are the stored tabKey values, and two rows by three columns gives Esc (0,0), Tab
        // (1,0), F11 (0,1), Пробел (1,1), Левый Control (0,2), Нет (1,2).
        grid->addWidget(button, i % 2, i / 2);
    }
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

QWidget* TfmParameters::createLayoutPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* fields = new QFormLayout;
    cbLevels = new QComboBox;
    // Item i stands for the document's MaxLevel value i, so "1" is the value 0 (see loadLayoutPage
    // and storeLayoutPage).
    cbLevels->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    cbLanguage = new QComboBox;
    cbLanguage->addItems({QStringLiteral("английский"), QStringLiteral("русский"), QStringLiteral("украинский")});
    cbCodeInterval = new QComboBox;
    for (int steps = 1; steps <= kCodeIntervalCount; ++steps)
        cbCodeInterval->addItem(codeIntervalText(steps));
    fields->addRow(QStringLiteral("количество уровней"), cbLevels);
    fields->addRow(QStringLiteral("язык раскладки"), cbLanguage);
    fields->addRow(QStringLiteral("задержка между SCAN-кодами (мс)"), cbCodeInterval);
    layout->addLayout(fields);
    cbLockCorrection = addCheckBox(layout, "автокоррекция Num Lock и Caps Lock");
    cbBuffered = addCheckBox(layout, "буферизация нажатых клавиш");

    auto* password = new QGroupBox(QStringLiteral(" Пароль "));
    auto* passwordLayout = new QHBoxLayout(password);
    lbPassword = new QLabel(QStringLiteral("на открытие файла"));
    bbSetPassword = new QPushButton(QStringLiteral("Установить"));
    bbClearPassword = new QPushButton(QStringLiteral("Снять"));
    passwordLayout->addWidget(lbPassword, 1);
    passwordLayout->addWidget(bbSetPassword);
    passwordLayout->addWidget(bbClearPassword);
    layout->addWidget(password);
    layout->addStretch(1);

    // Any edit here marks the layout page changed, which decides whether accept writes the
    // document.
    for (QComboBox* box : {cbLevels, cbLanguage, cbCodeInterval})
        connect(box, &QComboBox::currentIndexChanged, this, &TfmParameters::noteLayoutPageChanged);
    for (QCheckBox* box : {cbLockCorrection, cbBuffered})
        connect(box, &QCheckBox::toggled, this, &TfmParameters::noteLayoutPageChanged);
    connect(bbSetPassword, &QPushButton::clicked, this, &TfmParameters::setPassword);
    connect(bbClearPassword, &QPushButton::clicked, this, &TfmParameters::clearPassword);
    return page;
}

QWidget* TfmParameters::createLocationPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("Расположение файлов раскладок"));
    layout->addWidget(label);
    layout->addLayout(pathRow(edLayoutsPath, bbLayoutsPath));
    label->setBuddy(edLayoutsPath);
    layout->addStretch(1);
    connect(bbLayoutsPath, &QPushButton::clicked, this, &TfmParameters::chooseLayoutsFolder);
    return page;
}

bool TfmParameters::ShowParameters(TVM2Document* document, const QString& layoutCaption)
{
    Prepare(document, layoutCaption, false);
    // The document, when given, is changed only if this returns true.
    return exec() == QDialog::Accepted;
}

bool TfmParameters::ShowLayoutProperties(TVM2Document& document, const QString& layoutCaption)
{
    Prepare(&document, layoutCaption, true);
    return exec() == QDialog::Accepted;
}

void TfmParameters::Prepare(TVM2Document* document, const QString& layoutCaption, bool layoutPageOnly)
{
    mDocument = document;
    mLayoutCaption = layoutCaption;
    mLayoutPageOnly = layoutPageOnly;
    for (int page = 0; page < PageCount; ++page) {
        // With ShowLayoutProperties only "Раскладка" is visible; ShowParameters with a null
        // document shows the other five tabs, and with a document it shows all six.
        const bool visible = page == LayoutPage ? document != nullptr : !layoutPageOnly;
        pcPages->setTabVisible(page, visible);
    }
    // The settings open at the page they were left on, the layout properties at theirs.
    int page = layoutPageOnly ? int(LayoutPage) : mLastPage;
    // The remembered tab may be "Раскладка" from an earlier showing when there is now no document,
    // so the dialog falls back to the first tab.
    if (!pcPages->isTabVisible(page))
        page = DevicePage;
    pcPages->setCurrentIndex(page);

    // Filling the controls emits their change signals, and this flag keeps noteLayoutPageChanged
    // from treating them as user edits.
    mLoading = true;
    loadControls();
    if (mDocument)
        loadLayoutPage();
    else
        mPassword.clear();
    mLoading = false;
    mLayoutPageChanged = false;
    // This must follow the password load, since the Clear button depends on mPassword.
    updatePasswordButtons();
    bbOk->setFocus();
}

void TfmParameters::loadControls()
{
    setCheckedButton(rgLoadReadWriteMode, mSettings.loadReadWriteMode());
    cbStartInfo->setChecked(mSettings.isStartInfo());
    cbVerifyAfterDownload->setChecked(mSettings.isVerifyAfterDownload());
    cbDownloadFromSelection->setChecked(mSettings.isDownloadFromSelection());
    cbCheckLayout->setChecked(mSettings.isCheckLayout());
    cbShowDownloadParameters->setChecked(mSettings.isShowDownloadParameters());
    cbTestAfterDownload->setChecked(mSettings.isTestAfterDownload());
    cbGroupDownloadMode->setCurrentIndex(mSettings.groupDownloadMode());
    cbDownloadIgnoreEmptyKeys->setChecked(mSettings.downloadIgnoreEmptyKeys());
    cbUploadInSelection->setChecked(mSettings.isUploadInSelection());
    cbUploadInCard->setChecked(mSettings.isUploadInCard());
    cbSaveBeforeDownload->setChecked(mSettings.isSaveBeforeDownload());
    cbAutosave->setChecked(mSettings.isAutosave());
    seAutosaveValue->setValue(mSettings.autosaveValue());
    // Set directly, because setChecked emits no toggled signal when the state is already the same.
    seAutosaveValue->setEnabled(cbAutosave->isChecked());
    setCheckedButton(rgTabKey, mSettings.tabKey());
    edLayoutsPath->setText(FieldPath(QString::fromStdString(mSettings.layoutsPath()), kFileSystemIgnoresCase));
    edAudioFile->setText(FieldPath(QString::fromStdString(mSettings.audioFile()), kFileSystemIgnoresCase));
}

void TfmParameters::loadLayoutPage()
{
    // A value without an entry (a file may carry any language byte or the
    // interval 0) leaves its list showing nothing.
    const auto indexOrNone = [](const QComboBox* box, int index) { return index < box->count() ? index : -1; };
    // For example, a language byte of 5 with three entries, or an interval of 0 (index -1), leaves
    // that list blank.
    cbLevels->setCurrentIndex(indexOrNone(cbLevels, mDocument->MaxLevel()));
    cbLanguage->setCurrentIndex(indexOrNone(cbLanguage, mDocument->Language()));
    cbCodeInterval->setCurrentIndex(indexOrNone(cbCodeInterval, mDocument->CodeInterval() - 1));
    cbLockCorrection->setChecked(mDocument->LockCorrection());
    cbBuffered->setChecked(mDocument->Buffered());
    // The password is kept aside and changed only through the Set and Clear buttons, never edited
    // in a field.
    mPassword = mDocument->Password();
}

void TfmParameters::accept()
{
    // Settings are always taken from the controls; the document is touched only when its page was
    // edited, so an untouched header is never rewritten.
    storeSettings();
    if (mDocument && mLayoutPageChanged)
        storeLayoutPage();
    QDialog::accept();
}

void TfmParameters::done(int result)
{
    // Both OK and Cancel end here; layout-only showings do not replace the remembered tab of the
    // full dialog.
    if (!mLayoutPageOnly)
        mLastPage = pcPages->currentIndex();
    QDialog::done(result);
    // The layout may be closed once the dialog is gone.
    mDocument = nullptr;
}

void TfmParameters::storeSettings()
{
    mSettings.setLoadReadWriteMode(rgLoadReadWriteMode->checkedId());
    mSettings.setStartInfo(cbStartInfo->isChecked());
    mSettings.setVerifyAfterDownload(cbVerifyAfterDownload->isChecked());
    mSettings.setDownloadFromSelection(cbDownloadFromSelection->isChecked());
    mSettings.setCheckLayout(cbCheckLayout->isChecked());
    mSettings.setShowDownloadParameters(cbShowDownloadParameters->isChecked());
    mSettings.setTestAfterDownload(cbTestAfterDownload->isChecked());
    mSettings.setGroupDownloadMode(cbGroupDownloadMode->currentIndex());
    mSettings.setDownloadIgnoreEmptyKeys(cbDownloadIgnoreEmptyKeys->isChecked());
    mSettings.setUploadInSelection(cbUploadInSelection->isChecked());
    mSettings.setUploadInCard(cbUploadInCard->isChecked());
    mSettings.setSaveBeforeDownload(cbSaveBeforeDownload->isChecked());
    mSettings.setAutosave(cbAutosave->isChecked());
    mSettings.setAutosaveValue(seAutosaveValue->value());
    mSettings.setTabKey(rgTabKey->checkedId());

    // An emptied folder field means the default folder, as when nothing is stored.
    const QString folder = FieldPath(edLayoutsPath->text(), kFileSystemIgnoresCase);
    // The folder is stored in its FieldPath form, so on systems that ignore case it replaces a
    // folder picked with the chooser in the form it was chosen.
    mSettings.setLayoutsPath(folder.isEmpty() ? mSettings.defaultLayoutsPath() : folder.toStdString());
    mSettings.setAudioFile(FieldPath(edAudioFile->text(), kFileSystemIgnoresCase).toStdString());
}

void TfmParameters::storeLayoutPage()
{
    // A list that shows no entry keeps the document's value: its index would
    // write a level, language or interval that does not exist.
    const auto chosen = [](const QComboBox* box, int current, int offset) {
        // For example, interval entry 2 writes 3 steps, and a blank list (index -1) writes the
        // document's current value back unchanged.
        return static_cast<std::uint8_t>(box->currentIndex() < 0 ? current : box->currentIndex() + offset);
    };
    mDocument->SetMaxLevel(chosen(cbLevels, mDocument->MaxLevel(), 0));
    mDocument->SetLanguage(chosen(cbLanguage, mDocument->Language(), 0));
    mDocument->SetCodeInterval(chosen(cbCodeInterval, mDocument->CodeInterval(), 1));
    mDocument->SetLockCorrection(cbLockCorrection->isChecked());
    mDocument->SetBuffered(cbBuffered->isChecked());
    // If the password was never touched, this writes back the value loadLayoutPage read.
    mDocument->SetPassword(mPassword);
}

QString TfmParameters::FieldPath(const QString& path, bool fileSystemIgnoresCase)
{
    // With case kept, the path is returned as given.
    if (!fileSystemIgnoresCase)
        return path;
    return QString::fromStdString(asciiUpper(path.toStdString()));
}

void TfmParameters::chooseLayoutsFolder()
{
    const TParametersChoosers::FolderAnswer answer = mChoosers.ChooseFolder(this, QStringLiteral("Расположение"));
    // Each of the three outcomes returns; only Chosen changes anything.
    switch (answer.result) {
    case TParametersChoosers::FolderResult::Cancelled:
        return;
    case TParametersChoosers::FolderResult::NoFileSystemPath:
        ask(mPrompter, "Ошибка выбора папки.", kCaptionError, PromptIcon::Error);
        return;
    case TParametersChoosers::FolderResult::Chosen:
        // The choice holds at once, even if the dialog is then cancelled.
        mSettings.setLayoutsPath(answer.path.toStdString());
        // Settings keep the path as chosen while the field shows its FieldPath form, which
        // storeSettings writes over it on OK.
        edLayoutsPath->setText(FieldPath(answer.path, kFileSystemIgnoresCase));
        return;
    }
}

void TfmParameters::chooseAudioFile()
{
    // An empty result is taken as cancelled, and nothing changes.
    const QString file = mChoosers.ChooseFile(this, QStringLiteral("Файл аудио (*.wav)|*.wav"), QStringLiteral("*.wav"));
    if (file.isEmpty())
        return;
    const QString shown = FieldPath(file, kFileSystemIgnoresCase);
    // As with the folder, the file is stored right away and so survives Cancel.
    mSettings.setAudioFile(shown.toStdString());
    edAudioFile->setText(shown);
}

std::optional<Cp1251String> TfmParameters::ChoosePassword(const QString& layoutCaption)
{
    // The layout caption is shown in parentheses, and both entries are limited to
    // kMaxPasswordLength characters.
    const Cp1251String first = mPasswords.AskPassword(
        kAskPasswordText, "(" + layoutCaption.toStdString() + ")", static_cast<int>(kMaxPasswordLength));
    // An empty first entry counts as giving up, so an empty password can never be set here;
    // removing a password goes through clearPassword.
    if (first.empty())
        return std::nullopt;
    const Cp1251String second = mPasswords.RepeatPassword(static_cast<int>(kMaxPasswordLength));
    if (second.empty())
        return std::nullopt;
    // A mismatch is reported and nothing is returned, so the pending password stays as it was.
    if (first != second) {
        ask(mPrompter, "При подтверждении введен неверный пароль.", kCaptionError, PromptIcon::Error);
        return std::nullopt;
    }
    return first;
}

void TfmParameters::setPassword()
{
    if (std::optional<Cp1251String> chosen = ChoosePassword(mLayoutCaption)) {
        // The password reaches the document only when OK runs storeLayoutPage, which the change
        // mark allows.
        mPassword = *chosen;
        noteLayoutPageChanged();
        updatePasswordButtons();
    }
}

void TfmParameters::clearPassword()
{
    mPassword.clear();
    noteLayoutPageChanged();
    updatePasswordButtons();
    // The message shows at once, but the document loses its password only if the dialog is then
    // accepted.
    ask(mPrompter, "Пароль для чтения снят.", kCaptionInformation, PromptIcon::Information);
}

void TfmParameters::noteLayoutPageChanged()
{
    // Signals emitted while Prepare fills the controls do not count as edits.
    if (!mLoading)
        mLayoutPageChanged = true;
}

void TfmParameters::updatePasswordButtons()
{
    // "Установить" is always available; "Снять" works only while a password is pending.
    bbClearPassword->setEnabled(!mPassword.empty());
}

} // namespace vm
