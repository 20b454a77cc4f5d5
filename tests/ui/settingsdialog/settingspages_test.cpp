/*
 * Tests the remaining settings pages against the Settings object and the in-memory store. It
 * covers flag boxes, the verify box, radio groups and the group list, texts, the autosave period,
 * paths and the choosers, loading and saving, the modal result, the keyboard and clipping. Most
 * tests write defaults into the store, change one value, create and show the dialog (which loads
 * the store), act on a control, and click OK. OK copies the controls into settings. Only
 * destroyDialog writes settings back into the store. Destroying the dialog inside a loop makes the
 * next shown() build a new dialog that reads the freshly written store.
 */
#include "parametersfixture.h"

#include "acceleratorcheck.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>

using vm::Settings;
using vm::TfmParameters;

namespace {

// One row per flag: the settings value, a pointer to the box's member so that the same row reaches
// the box on any dialog instance, and the caption it must show.
struct FlagCase {
    Settings::Value value;
    QCheckBox* TfmParameters::*box;
    const char* caption;
};

// Every flag with a control; "is start tip of day" has none here.
const FlagCase kFlags[] = {
    {Settings::DownloadIgnoreEmptyKeys, &TfmParameters::cbDownloadIgnoreEmptyKeys, "игнорировать пустые клавиши"},
    {Settings::IsStartInfo, &TfmParameters::cbStartInfo, "выводить информацию о подключенном устройстве"},
    {Settings::IsSaveBeforeDownload, &TfmParameters::cbSaveBeforeDownload, "сохранять перед программированием"},
    {Settings::IsAutosave, &TfmParameters::cbAutosave, "сохраненять активную раскладку каждые"},
    {Settings::IsDownloadFromSelection, &TfmParameters::cbDownloadFromSelection, "загружать выделенный фрагмент"},
    {Settings::IsCheckLayout, &TfmParameters::cbCheckLayout, "проверять раскладку"},
    {Settings::IsUploadInSelection, &TfmParameters::cbUploadInSelection, "читать в выделенный фрагмент"},
    {Settings::IsUploadInCard, &TfmParameters::cbUploadInCard, "заменять содержимое считывателя магнитных карт"},
    {Settings::IsTestAfterDownload, &TfmParameters::cbTestAfterDownload, "открывать окно тестирования после загрузки"},
    {Settings::IsShowDownloadParameters, &TfmParameters::cbShowDownloadParameters,
     "выводить параметры раскладки перед загрузкой"},
};

} // namespace

// Each box shows its stored flag, and a click followed by OK stores the other
// value; the store gets it when the dialog goes.
TEST_F(ParametersTest, EveryFlagIsReadFromItsBoxAndWrittenOnOk)
{
    // Every flag is tried from both stored states, so a box that ignores its value cannot pass by
    // matching the default.
    for (const FlagCase& flag : kFlags) {
        for (int stored : {0, 1}) {
            SCOPED_TRACE(std::string(Settings::valueName(flag.value)) + " = " + std::to_string(stored));
            // Rewriting all defaults each round stops the previous flag's flipped value from
            // leaking in.
            storeDefaults();
            store.writeInteger("", Settings::valueName(flag.value), stored);
            TfmParameters& d = shown();
            QCheckBox* box = d.*flag.box;
            // Compares the caption as TAccelerators::Shown gives it, not the raw button text.
            EXPECT_EQ(vm::TAccelerators::Shown(box->text()), QString::fromUtf8(flag.caption));
            EXPECT_EQ(box->isChecked(), stored == 1);

            click(box);
            d.bbOk->click();
            // The click flips the flag and OK stores it into settings: stored 1 gives 0, stored 0
            // gives 1.
            EXPECT_EQ(settings.rawValue(flag.value), stored == 1 ? 0 : 1);
            destroyDialog();
            // The store holds the flipped value only after the dialog has been destroyed.
            EXPECT_EQ(store.readInteger("", Settings::valueName(flag.value)), stored == 1 ? 0 : 1);
        }
    }
}

// Verifying is kept apart from the fifteen values; its box sits on the device page and is on by default.
TEST_F(ParametersTest, VerifyAfterDownloadBoxOnTheDevicePage)
{
    // The value -1 leaves the key out of the store, so the box shows its default, which is on.
    for (int stored : {-1, 0, 1}) {
        SCOPED_TRACE(stored);
        storeDefaults();
        if (stored >= 0)
            store.writeInteger("", Settings::kVerifyAfterDownload, stored);
        TfmParameters& d = shown();
        QCheckBox* box = d.cbVerifyAfterDownload;
        EXPECT_EQ(vm::TAccelerators::Shown(box->text()), QStringLiteral("проверять данные после загрузки"));
        EXPECT_TRUE(d.tsPages[TfmParameters::DevicePage]->isAncestorOf(box));
        EXPECT_EQ(box->isChecked(), stored != 0);
        click(box);
        d.bbOk->click();
        // After the click the setting is on only where the box started off, that is, stored 0. For
        // -1 the box starts on and ends off.
        EXPECT_EQ(settings.isVerifyAfterDownload(), stored == 0);
        destroyDialog();
        EXPECT_EQ(store.readInteger("", Settings::kVerifyAfterDownload), stored == 0 ? 1 : 0);
    }
}

TEST_F(ParametersTest, RadioGroupsAndGroupListShowAndStoreTheirIndex)
{
    // One row per index control: its settings value, how many choices it has, how to read the
    // shown index, and how to pick an index.
    struct IndexCase {
        Settings::Value value;
        int count;
        std::function<int(TfmParameters&)> shownIndex;
        std::function<void(ParametersTest&, TfmParameters&, int)> choose;
    };
    // Builds a row for a button group. The group's checkedId is read as the index and button(i) is
    // clicked. Value and count are set per group below.
    const auto radio = [](QButtonGroup* TfmParameters::*group) {
        return IndexCase {Settings::ValueCount, 0, [group](TfmParameters& d) { return (d.*group)->checkedId(); },
                          [group](ParametersTest& t, TfmParameters& d, int i) { t.click((d.*group)->button(i)); }};
    };
    IndexCase tabKey = radio(&TfmParameters::rgTabKey);
    tabKey.value = Settings::TabKey;
    tabKey.count = 6;
    IndexCase mode = radio(&TfmParameters::rgLoadReadWriteMode);
    mode.value = Settings::LoadReadWriteMode;
    mode.count = 2;
    const IndexCase groups {Settings::GroupDownloadMode, 3,
                            [](TfmParameters& d) { return d.cbGroupDownloadMode->currentIndex(); },
                            [](ParametersTest&, TfmParameters& d, int i) {
                                // The list sits on the transfer tab. Making that tab current lets
                                // the box take the focus that the key clicks need.
                                d.pcPages->setCurrentIndex(TfmParameters::TransferPage);
                                d.cbGroupDownloadMode->setFocus();
                                QTest::keyClick(d.cbGroupDownloadMode, Qt::Key_Home);
                                for (int k = 0; k < i; ++k)
                                    QTest::keyClick(d.cbGroupDownloadMode, Qt::Key_Down);
                            }};

    for (const IndexCase& c : {tabKey, mode, groups}) {
        for (int stored = 0; stored < c.count; ++stored) {
            SCOPED_TRACE(std::string(Settings::valueName(c.value)) + " = " + std::to_string(stored));
            storeDefaults();
            store.writeInteger("", Settings::valueName(c.value), stored);
            TfmParameters& d = shown();
            EXPECT_EQ(c.shownIndex(d), stored);
            // The next index, wrapping around, so the choice always differs from the stored one.
            // For example, with six choices stored 5 gives 0.
            const int chosen = (stored + 1) % c.count;
            c.choose(*this, d, chosen);
            d.bbOk->click();
            EXPECT_EQ(settings.rawValue(c.value), chosen);
            destroyDialog();
        }
    }
}

TEST_F(ParametersTest, ControlsCarryTheirTexts)
{
    TfmParameters& d = dialog();
    const auto texts = [](QButtonGroup* group) {
        QStringList list;
        // Walks ids from 0 until button(id) returns null, so ids must run from 0 without a gap.
        for (int id = 0; group->button(id); ++id)
            list << vm::TAccelerators::Shown(group->button(id)->text());
        return list;
    };
    EXPECT_EQ(d.windowTitle(), "Параметры");
    EXPECT_EQ(texts(d.rgTabKey), QStringList({"Esc", "Tab", "F11", "Пробел", "Левый Control", "Нет"}));
    EXPECT_EQ(texts(d.rgLoadReadWriteMode),
              QStringList({"нормальный (рабочие станции)", "защищенный (портативные компьютеры)"}));
    QStringList groupModes;
    for (int i = 0; i < d.cbGroupDownloadMode->count(); ++i)
        groupModes << d.cbGroupDownloadMode->itemText(i);
    EXPECT_EQ(groupModes, QStringList({"загружать значение только для мастер-клавиши",
                                       "присваивать каждой клавише сожержимое мастер-клавиши", "не учитывать"}));
    EXPECT_EQ(d.bbOk->text(), "OK");
    EXPECT_TRUE(d.bbOk->isDefault());
    EXPECT_EQ(d.bbCancel->text(), "Отмен\u0061");   // the last letter is a Latin a
    EXPECT_EQ(d.pcPages->tabText(TfmParameters::LayoutPage), "Раскладка");
    EXPECT_EQ(d.pcPages->tabText(TfmParameters::LocationPage), "Расположение");
    EXPECT_EQ(d.pcPages->tabText(TfmParameters::SavingPage), "Сохранения");
    EXPECT_EQ(d.pcPages->tabText(TfmParameters::InputLinePage), "Строка ввода");
    EXPECT_EQ(d.pcPages->tabText(TfmParameters::DevicePage), "Устройство");
}

// The period box follows its check box, and neither typing nor a stored value
// takes the period outside 5..60 minutes.
TEST_F(ParametersTest, AutosavePeriodIsEnabledWithItsBoxAndStaysWithin5To60)
{
    storeDefaults();
    store.writeInteger("", "autosave value", 17);
    TfmParameters& d = shown();
    // The stored period shows even while the box is off, but it cannot be edited.
    EXPECT_FALSE(d.cbAutosave->isChecked());
    EXPECT_FALSE(d.seAutosaveValue->isEnabled());
    EXPECT_EQ(d.seAutosaveValue->value(), 17);
    click(d.cbAutosave);
    EXPECT_TRUE(d.seAutosaveValue->isEnabled());
    click(d.cbAutosave);
    EXPECT_FALSE(d.seAutosaveValue->isEnabled());
    // The third click leaves autosave on for the typing below.
    click(d.cbAutosave);

    struct Typed {
        const char* text;
        int value;
    };
    // Typing "75" stops at 7, because the 5 would go past 60. A lone "4" is below 5, so the
    // previous 7 stays when focus leaves.
    for (const Typed& t : {Typed {"45", 45}, Typed {"75", 7}, Typed {"4", 7}, Typed {"60", 60}, Typed {"5", 5}}) {
        SCOPED_TRACE(t.text);
        d.seAutosaveValue->setFocus();
        // Selecting all makes the typed text replace the old value, not add to it.
        d.seAutosaveValue->selectAll();
        QTest::keyClicks(d.seAutosaveValue, t.text);
        // Tab moves the focus out, and that commits the typed text.
        QTest::keyClick(d.seAutosaveValue, Qt::Key_Tab);
        EXPECT_EQ(d.seAutosaveValue->value(), t.value);
    }
    // One step up from 5 gives the 6 that OK stores.
    QTest::keyClick(d.seAutosaveValue, Qt::Key_Up);
    d.bbOk->click();
    EXPECT_TRUE(settings.isAutosave());
    EXPECT_EQ(settings.autosaveValue(), 6);

    // setValue also clamps: 61 becomes 60 and 0 becomes 5.
    d.seAutosaveValue->setValue(61);
    EXPECT_EQ(d.seAutosaveValue->value(), 60);
    d.seAutosaveValue->setValue(0);
    EXPECT_EQ(d.seAutosaveValue->value(), 5);
}

TEST_F(ParametersTest, CancelStoresNothing)
{
    storeDefaults();
    TfmParameters& d = shown();
    click(d.cbStartInfo);
    click(d.rgTabKey->button(4));
    click(d.cbAutosave);
    d.edLayoutsPath->setText("/tmp/typed");
    d.edAudioFile->setText("/tmp/typed.wav");
    d.bbCancel->click();
    // These are the default values, untouched by any of the changes above.
    EXPECT_TRUE(settings.isStartInfo());
    EXPECT_EQ(settings.tabKey(), 0);
    EXPECT_FALSE(settings.isAutosave());
    EXPECT_EQ(settings.layoutsPath(), kProgramFolder);
    EXPECT_EQ(settings.audioFile(), "");

    // The next showing starts again from the settings.
    shown();
    EXPECT_TRUE(d.cbStartInfo->isChecked());
    EXPECT_EQ(d.rgTabKey->checkedId(), 0);
    EXPECT_EQ(d.edLayoutsPath->text(), kProgramFolder);
    EXPECT_EQ(d.edAudioFile->text(), "");
}

TEST_F(ParametersTest, TypedPathsAreTakenOnOkAndAnEmptiedFolderIsTheProgramFolder)
{
    storeDefaults();
    store.writeString("", "layouts path", "/home/Kassa/Раскладки");
    store.writeString("", "audio file", "/home/Kassa/Done.wav");
    TfmParameters& d = shown();
    EXPECT_EQ(d.edLayoutsPath->text(), "/home/Kassa/Раскладки");
    EXPECT_EQ(d.edAudioFile->text(), "/home/Kassa/Done.wav");

    d.edLayoutsPath->clear();
    d.edAudioFile->clear();
    d.bbOk->click();
    // An emptied folder field stores the program folder, while an emptied sound field stays empty.
    EXPECT_EQ(settings.layoutsPath(), kProgramFolder);
    EXPECT_EQ(settings.audioFile(), "");

    shown();
    d.edLayoutsPath->setText("/srv/Layouts");
    d.edAudioFile->setText("/srv/Ding.WAV");
    d.bbOk->click();
    EXPECT_EQ(settings.layoutsPath(), "/srv/Layouts");
    EXPECT_EQ(settings.audioFile(), "/srv/Ding.WAV");
}

// Paths keep their letters where the file system tells case apart; where it
// does not, ASCII letters are raised and nothing else.
TEST_F(ParametersTest, FieldPathRaisesAsciiLettersOnlyWhereCaseIsIgnored)
{
    struct Case {
        const char* path;
        bool ignoresCase;
        const char* shown;
    };
    // Only ASCII letters change case. In the second row the Cyrillic folder name is kept as typed.
    // An empty path stays empty.
    const Case cases[] = {
        {"/home/kassa/Layouts", false, "/home/kassa/Layouts"},
        {"C:\\Program Files\\Vormatic\\Раскладки", true, "C:\\PROGRAM FILES\\VORMATIC\\Раскладки"},
        {"c:\\sounds\\ding.wav", true, "C:\\SOUNDS\\DING.WAV"},
        {"", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TfmParameters::FieldPath(QString::fromUtf8(c.path), c.ignoresCase), QString::fromUtf8(c.shown))
            << c.path;
}

TEST_F(ParametersTest, ChosenFolderTakesEffectAtOnceEvenWhenTheDialogIsCancelled)
{
    storeDefaults();
    TfmParameters& d = shown();
    // The chooser's answer is scripted, so no real folder dialog opens.
    choosers.folder = {vm::TParametersChoosers::FolderResult::Chosen, "/home/kassa/Новые"};
    click(d.bbLayoutsPath);
    // The folder chooser's title is the location page's title.
    EXPECT_EQ(choosers.folderTitles, QStringList {"Расположение"});
    EXPECT_EQ(d.edLayoutsPath->text(), "/home/kassa/Новые");
    // The chosen folder reaches settings at once, before any OK.
    EXPECT_EQ(settings.layoutsPath(), "/home/kassa/Новые");
    d.bbCancel->click();
    // Cancel does not undo a folder already taken from the chooser.
    EXPECT_EQ(settings.layoutsPath(), "/home/kassa/Новые");
    EXPECT_TRUE(prompter.messages.empty());
    destroyDialog();
    EXPECT_EQ(store.readString("", "layouts path"), "/home/kassa/Новые");
}

TEST_F(ParametersTest, FolderBrowserCancelledOrWithoutAFileSystemPath)
{
    storeDefaults();
    TfmParameters& d = shown();
    choosers.folder = {vm::TParametersChoosers::FolderResult::Cancelled, {}};
    click(d.bbLayoutsPath);
    // A cancelled chooser shows no message and changes nothing.
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(d.edLayoutsPath->text(), kProgramFolder);

    choosers.folder = {vm::TParametersChoosers::FolderResult::NoFileSystemPath, {}};
    click(d.bbLayoutsPath);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Ошибка выбора папки.");
    EXPECT_EQ(prompter.messages[0].caption, "Ошибка");
    EXPECT_EQ(prompter.messages[0].icon, vm::PromptIcon::Error);
    // A folder without a file-system path is reported, and neither the field nor settings change.
    EXPECT_EQ(d.edLayoutsPath->text(), kProgramFolder);
    EXPECT_EQ(settings.layoutsPath(), kProgramFolder);
}

TEST_F(ParametersTest, ChosenSoundTakesEffectAtOnceAndCancelOfTheChooserKeepsIt)
{
    storeDefaults();
    TfmParameters& d = shown();
    choosers.file = "/home/kassa/Sounds/Done.wav";
    click(d.bbAudioFile);
    // The chooser gets the filter and the default extension in exactly these forms.
    EXPECT_EQ(choosers.fileFilters, QStringList {"Файл аудио (*.wav)|*.wav"});
    EXPECT_EQ(choosers.fileDefaultExts, QStringList {"*.wav"});
    EXPECT_EQ(d.edAudioFile->text(), "/home/kassa/Sounds/Done.wav");
    EXPECT_EQ(settings.audioFile(), "/home/kassa/Sounds/Done.wav");

    // An empty answer from the file chooser is taken as Cancel and keeps the earlier sound.
    choosers.file.clear();
    click(d.bbAudioFile);
    EXPECT_EQ(d.edAudioFile->text(), "/home/kassa/Sounds/Done.wav");
    d.bbCancel->click();
    EXPECT_EQ(settings.audioFile(), "/home/kassa/Sounds/Done.wav");
}

// Creating the dialog loads, destroying it saves: a damaged store gives the
// defaults, a store that cannot be written is reported.
TEST_F(ParametersTest, SettingsAreLoadedOnCreationAndSavedOnDestruction)
{
    storeDefaults();
    store.writeInteger("", "tab key", 3);
    // The recent-files list is stored as a count plus numbered entries.
    store.writeInteger("", "reopen count", 1);
    store.writeString("", "reopen1", "/home/kassa/A.vmd");
    dialog();
    EXPECT_EQ(settings.tabKey(), 3);
    ASSERT_EQ(settings.recentFiles().count(), 1);

    settings.setGroupDownloadMode(2);
    settings.recentFiles().add("/home/kassa/B.vmd");
    destroyDialog();
    // Values changed in settings while the dialog lived are written when it is destroyed. The
    // added file raises the count from 1 to 2.
    EXPECT_EQ(store.readInteger("", "group download mode"), 2);
    EXPECT_EQ(store.readInteger("", "reopen count"), 2);
    EXPECT_TRUE(prompter.messages.empty());

    // With the count missing, the test expects defaults for every value, not only for the recent
    // list. Tab key and group mode come back as 0 even though the store holds 3 and 2.
    store.remove("", "reopen count");
    dialog();
    EXPECT_EQ(settings.tabKey(), 0);
    EXPECT_EQ(settings.groupDownloadMode(), 0);
    EXPECT_EQ(settings.recentFiles().count(), 0);
    destroyDialog();
}

namespace {

// A store whose flush always fails. Saving into it cannot succeed.
class UnwritableStore : public vm::MemorySettingsStore {
public:
    bool flush() override { return false; }
};

} // namespace

TEST(ParametersStore, AStoreThatCannotBeWrittenIsReported)
{
    UnwritableStore store;
    vm::Settings settings("/opt/vormatic");
    RecordingPrompter prompter;
    ScriptedPasswords passwords;
    ScriptedChoosers choosers;
    { TfmParameters dialog(settings, store, prompter, passwords, choosers); }
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Ошибка записи параметров программы.");
    EXPECT_EQ(prompter.messages[0].caption, "Ошибка");
}

// The modal way the main window uses: OK gives true, Cancel false.
TEST_F(ParametersTest, ShowParametersTellsOkFromCancel)
{
    storeDefaults();
    for (bool ok : {true, false}) {
        TfmParameters& d = dialog();
        const bool before = settings.isStartInfo();
        // The zero timer fires once ShowParameters has entered its modal loop. It clicks the start
        // info box at the same point click() uses, then closes with OK or Cancel.
        QTimer::singleShot(0, &d, [&d, ok] {
            QTest::mouseClick(d.cbStartInfo, Qt::LeftButton, {}, QPoint(6, d.cbStartInfo->height() / 2));
            (ok ? d.bbOk : d.bbCancel)->click();
        });
        EXPECT_EQ(d.ShowParameters(nullptr, {}), ok);
        // OK keeps the flipped flag and Cancel restores the value from before the showing.
        EXPECT_EQ(settings.isStartInfo(), ok ? !before : before);
        // Either way out hides the dialog, so the same instance can be shown again in the next
        // round.
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(ParametersTest, EveryPageCanBeWorkedFromTheKeyboard)
{
    storeDefaults();
    vm::TVM2Document document;
    // A document is passed so that the layout tab is visible and is checked too.
    TfmParameters& d = shown(&document);
    for (int page = 0; page < TfmParameters::PageCount; ++page) {
        SCOPED_TRACE(page);
        // Each page is checked together with OK and Cancel, which are visible on every page.
        ExpectOwnAccelerators(d.tsPages[page], {d.bbOk, d.bbCancel});
    }
}

// Every page title and every caption is shown whole, on every page.
TEST_F(ParametersTest, NoTitleOrCaptionIsClipped)
{
    storeDefaults();
    vm::TVM2Document document;
    // Again with a document, so that the layout tab takes its place in the tab bar.
    TfmParameters& d = shown(&document);
    QTabBar* tabs = d.pcPages->tabBar();
    EXPECT_GE(tabs->width(), tabs->sizeHint().width());
    for (int page = 0; page < TfmParameters::PageCount; ++page) {
        d.pcPages->setCurrentIndex(page);
        for (QWidget* w : d.tsPages[page]->findChildren<QWidget*>()) {
            // Only buttons, labels and combo boxes carry captions, so other widgets are skipped.
            if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w) && !qobject_cast<QComboBox*>(w))
                continue;
            // Push buttons may be narrower than the style's usual width, never than their text.
            const auto* push = qobject_cast<QPushButton*>(w);
            // A push button needs its shown text width plus 8 pixels. Any other control needs its
            // size hint.
            const int needed = push ? push->fontMetrics().horizontalAdvance(vm::TAccelerators::Shown(push->text())) + 8 : w->sizeHint().width();
            EXPECT_GE(w->width(), needed) << page << " " << w->metaObject()->className();
            // The whole control must lie inside its page, not only be wide enough.
            EXPECT_TRUE(d.tsPages[page]->rect().contains(QRect(w->mapTo(d.tsPages[page], QPoint()), w->size())));
        }
    }
}
