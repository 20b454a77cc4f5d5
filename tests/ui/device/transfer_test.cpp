// "&Загрузка", "&Чтение" and "&Очистка памяти" of the real main window: the device dialog against a
// simulated keyboard, with a gate that holds the worker mid-way so "Отмена" can be pressed.
#include "../../core/device/fakekbdesc.h"
#include "../../support/modalanswer.h"
#include "../fileflows/fileflowsfixture.h"

#include "core/device/devicemessages.h"
#include "platform/device/simulatedkeyboard.h"
#include "core/shell/modelcatalog.h"
#include "ui/device/tdevicecommands.h"
#include "ui/device/tfmemulator.h"
#include "ui/device/tfmprogress.h"
#include "ui/device/tfmtest.h"
#include "ui/editor/tvm2checklist.h"
#include "ui/editor/tvm2grid.h"
#include "ui/shell/tmainactions.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <set>

namespace {

// The simulated keyboard with a gate before every data block: once `holdAfter` blocks have passed,
// the worker waits there until the test opens the gate. It can also hold the worker in its last steps:
// while the data record is written, or while the interval is sent after it.
class GatedKeyboard : public vm::SimulatedKeyboard {
public:
    using SimulatedKeyboard::SimulatedKeyboard;

    int RAZE_OutCscStringWithResult(const vm::DeviceBytes& packet) override
    {
        gate();
        return SimulatedKeyboard::RAZE_OutCscStringWithResult(packet);
    }
    int RAZE_OutTetraCscStringWithResult(const vm::DeviceBytes& data, std::uint16_t address) override
    {
        gate();
        return SimulatedKeyboard::RAZE_OutTetraCscStringWithResult(data, address);
    }
    void RAZE_ReadDataFromKeyboard(std::uint16_t deviceId, std::uint16_t address, vm::DeviceBytes& answer) override
    {
        gate();
        SimulatedKeyboard::RAZE_ReadDataFromKeyboard(deviceId, address, answer);
    }
    int RAZE_WriteDataSize(std::uint16_t deviceId, std::uint16_t limit, std::uint8_t minor, std::uint8_t major,
                           const vm::DeviceDataInfo& info) override
    {
        const int stored = SimulatedKeyboard::RAZE_WriteDataSize(deviceId, limit, minor, major, info);
        if (holdAtRecord.load())
            hold();
        return stored;
    }
    void RAZE_ReadInformationString(std::uint8_t code, std::uint8_t flag, vm::DeviceBytes& answer) override
    {
        if (code != vm::kInformationCode && holdAtInterval.load())
            hold();
        SimulatedKeyboard::RAZE_ReadInformationString(code, flag, answer);
    }

    std::atomic<int> holdAfter{1 << 30};
    std::atomic<bool> held{false};
    std::atomic<bool> open{false};
    std::atomic<bool> holdAtRecord{false};
    std::atomic<bool> holdAtInterval{false};

private:
    void gate()
    {
        if (mBlocks++ < holdAfter.load())
            return;
        hold();
    }
    void hold()
    {
        held.store(true);
        while (!open.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::atomic<int> mBlocks{0};
};

// The fixture's scripted prompter, with a look at the screen at each question.
class WatchingPrompter : public vm::Prompter {
public:
    explicit WatchingPrompter(vm::Prompter& answers) : mAnswers(answers) {}
    vm::PromptAnswer Ask(const std::string& text, const std::string& caption, vm::PromptIcon icon,
                         vm::PromptButtons buttons) override
    {
        const vm::PromptAnswer answer = mAnswers.Ask(text, caption, icon, buttons);
        if (onAsk)
            onAsk(text);
        return answer;
    }
    std::function<void(const std::string&)> onAsk;

private:
    vm::Prompter& mAnswers;
};

vm::KeyPtr macroKey(const std::string& press)
{
    vm::KeyPtr key = vm::NewKey();
    key->Func = vm::kFuncMacro;
    key->Levels[0].Codes = {press, "\xF0" + press};
    return key;
}

class DeviceTransfer : public FileFlowsTest {
protected:
    void SetUp() override
    {
        FileFlowsTest::SetUp();
        settings.setSaveBeforeDownload(false);
        settings.setTestAfterDownload(false);
        vm::TMainContext c = context();
        c.kbdesc = &models;
        c.device = &keyboard;
        c.prompter = &watching;
        mWindow = std::make_unique<vm::TfmMain>(c);
        window().Start({});
        layout = window().ActiveLayout();
        ASSERT_NE(layout, nullptr);
        ASSERT_EQ(keyboard.setState(vm::SimulatedKeyboardState::fresh(64, 7, 8192, 0, 2, 0)), "");
    }
    // A full 8 x 8 keyboard of distinct macros, selected from (1,1).
    void fillLayout(vm::TfmGrid& w)
    {
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 8; ++r)
                w.Document()->PutKey(c, r, macroKey(std::string(1, static_cast<char>(0x10 + c * 8 + r))));
        w.Grid()->SelectRange(1, 1, 1, 1);
    }
    void trigger(const char* action) { window().Actions()->get(action)->trigger(); }
    vm::TfmProgress& dialog() { return *window().DeviceCommands()->ProgressDialog(); }
    // The main window's status-bar line of how the last device operation ended.
    QString outcome()
    {
        auto* panel = window().statusBar()->findChild<QLabel*>(QStringLiteral("stDeviceOutcome"));
        return panel != nullptr ? panel->text() : QStringLiteral("(no panel)");
    }
    std::uint16_t storedSize() { return keyboard.state()->Info.DataSize; }
    // Runs `then` once the worker waits at the gate (the dialog is up by then).
    void whenHeld(std::function<void()> then)
    {
        auto* poll = new QTimer(&dialog());
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [this, poll, then] {
            if (!keyboard.held.load())
                return;
            poll->stop();
            poll->deleteLater();
            then();
        });
        poll->start();
    }

    vm::test::FakeKbDesc models{7, 7, 8192, 0};
    GatedKeyboard keyboard{path("keyboard.state")};
    WatchingPrompter watching{prompter};
    vm::TfmGrid* layout = nullptr;
};

TEST_F(DeviceTransfer, DownloadThenUploadBringsTheSameKeysBack)
{
    fillLayout(*layout);
    layout->Document()->SetModified(false);
    trigger("acDownLoad");
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_GT(storedSize(), 0);
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Загрузка"));
    EXPECT_EQ(layout->Grid()->Selection().Right, 8) << "the selection grows to the keyboard";
    EXPECT_EQ(layout->Grid()->Selection().Bottom, 8);
    // 64 keys on one level: tables of 136 bytes, the empty record, 64 records of 5 bytes, 4 card records, CRC.
    EXPECT_EQ(dialog().findChild<QLineEdit*>("edMemory")->text(),
              QStringLiteral("Объем раскладки: %1 из 8160 байт (%2%)").arg(storedSize()).arg((storedSize() * 100 + 8159) / 8160));
    EXPECT_FALSE(layout->Document()->Busy());
    EXPECT_TRUE(prompter.asked.empty());

    vm::TfmGrid* target = window().NewLayout();
    target->Grid()->SelectRange(3, 2, 3, 2);
    trigger("acUpload");
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Чтение"));
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r) {
            const vm::TMacroButton* key = target->Document()->GetKey(c + 2, r + 1);
            ASSERT_NE(key, nullptr) << c << "," << r;
            EXPECT_EQ(key->Levels[0].Codes, layout->Document()->GetKey(c, r)->Levels[0].Codes);
        }
    EXPECT_TRUE(target->Document()->Modified());
    EXPECT_TRUE(target->Document()->UndoAvailable()) << "the keys the keyboard brought can be taken back";
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(DeviceTransfer, AChangedLayoutIsSavedFirstWhenTheSettingsAskForIt)
{
    settings.setSaveBeforeDownload(true);
    fillLayout(*layout);
    layout->Document()->SetModified(true);
    dialogs.answers.push_back({path("till.vmd"), {}});
    trigger("acDownLoad");
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_TRUE(QFile::exists(path("till.vmd")));
    EXPECT_FALSE(layout->Document()->Modified());
    EXPECT_GT(storedSize(), 0);

    trigger("acDownLoad");  // nothing changed since: no second save
    EXPECT_EQ(dialogs.calls.size(), 1u);
}

TEST_F(DeviceTransfer, ClearingAsksFirstAndEmptiesTheMemoryOnlyForYes)
{
    fillLayout(*layout);
    trigger("acDownLoad");
    ASSERT_GT(storedSize(), 0);

    prompter.answers = {vm::PromptAnswer::No};
    trigger("acDeviceClear");
    EXPECT_GT(storedSize(), 0);
    prompter.answers = {vm::PromptAnswer::Yes};
    trigger("acDeviceClear");
    EXPECT_EQ(storedSize(), 0);
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[1].text, "Память устройства будет очищена. Продолжить?");
    EXPECT_EQ(dialog().edLayout->text(), QStringLiteral("Пустая"));
}

TEST_F(DeviceTransfer, WithoutAKeyboardTheDialogClosesWithTheMessageAndTheLayoutStays)
{
    settings.setTestAfterDownload(true);
    ASSERT_TRUE(QFile::remove(keyboard.statePath()));
    fillLayout(*layout);
    layout->Document()->SetModified(false);
    trigger("acDownLoad");
    EXPECT_FALSE(dialog().isVisible());
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, vm::devicetext::kNotConnected);
    EXPECT_FALSE(layout->Document()->Modified());
    EXPECT_FALSE(layout->Document()->Busy());
    EXPECT_FALSE(window().DeviceCommands()->TestWindow()->isVisible()) << "no test of a keyboard not written";
    EXPECT_EQ(outcome(), QStringLiteral("Загрузка не выполнена"));
}

TEST_F(DeviceTransfer, RemarksBeforeADownloadAreListedAndNoStopsIt)
{
    fillLayout(*layout);
    // Level 1 holds data although the layout has level 0 only.
    layout->Document()->SetMaxLevel(0);
    layout->Document()->GetKey(2, 2)->Levels[1].Codes = {"\x1C", "\xF0\x1C"};
    prompter.answers = {vm::PromptAnswer::No};
    trigger("acDownLoad");
    EXPECT_EQ(storedSize(), 0);
    ASSERT_FALSE(prompter.asked.empty());
    EXPECT_EQ(prompter.asked.back().text,
              "При проверке загружаемого фрагмента обнаружены замечания. Продолжить загрузку?");
    EXPECT_GT(layout->Checker()->count(), 0);
    EXPECT_TRUE(layout->RemarksVisible());
}

TEST_F(DeviceTransfer, CancellingAnUploadStopsItAndLeavesTheLayout)
{
    fillLayout(*layout);
    trigger("acDownLoad");
    vm::TfmGrid* target = window().NewLayout();
    target->Document()->PutKey(1, 1, macroKey("\x1C"));
    target->Document()->SetModified(false);
    keyboard.holdAfter = 1;
    whenHeld([this] {
        QTimer::singleShot(100, &dialog(), [this] { keyboard.open = true; });
        QTest::mouseClick(dialog().bbCancel, Qt::LeftButton);
    });
    trigger("acUpload");
    EXPECT_FALSE(dialog().isVisible());
    ASSERT_NE(target->Document()->GetKey(1, 1), nullptr);
    EXPECT_EQ(target->Document()->GetKey(1, 1)->Levels[0].Codes[0], "\x1C") << "nothing was taken in";
    EXPECT_EQ(target->Document()->GetKey(2, 2), nullptr);
}

// "Отмена" of a download asks first: Yes lets it go on untouched, No stops it and the memory is cleared.
TEST_F(DeviceTransfer, CancellingADownloadAsksAndFollowsTheAnswer)
{
    struct Case {
        vm::PromptAnswer answer;
        bool stored;
    };
    for (const Case& c : {Case{vm::PromptAnswer::Yes, true}, Case{vm::PromptAnswer::No, false}}) {
        SCOPED_TRACE(c.stored ? "Yes" : "No");
        fillLayout(*layout);
        prompter.asked.clear();
        prompter.answers = {c.answer};
        keyboard.held = false;
        keyboard.open = false;
        keyboard.holdAfter = 1;
        whenHeld([this] {
            // The gate opens while the question is answered or the dialog waits for the worker.
            QTimer::singleShot(100, &dialog(), [this] { keyboard.open = true; });
            QTest::mouseClick(dialog().bbCancel, Qt::LeftButton);
        });
        trigger("acDownLoad");
        keyboard.holdAfter = 1 << 30;
        EXPECT_FALSE(dialog().isVisible());
        ASSERT_FALSE(prompter.asked.empty());
        EXPECT_EQ(prompter.asked[0].text,
                  "После отмены загрузки память устройства будет очищена. Продолжить загрузку?");
        EXPECT_EQ(storedSize() > 0, c.stored);
    }
}

// After every operation the status bar says in one line how it ended; the test window follows a
// download that succeeded only.
TEST_F(DeviceTransfer, TheStatusBarSaysHowEachOperationEnded)
{
    settings.setTestAfterDownload(true);
    fillLayout(*layout);
    trigger("acDownLoad");
    EXPECT_EQ(outcome(), QStringLiteral("Загрузка выполнена"));
    EXPECT_TRUE(window().DeviceCommands()->TestWindow()->isVisible());
    window().DeviceCommands()->TestWindow()->hide();
    QApplication::processEvents();
    EXPECT_FALSE(keyboard.isOpen()) << "a hidden test window holds no connection";

    window().NewLayout();
    trigger("acUpload");
    EXPECT_EQ(outcome(), QStringLiteral("Чтение выполнено"));

    prompter.answers = {vm::PromptAnswer::No};
    trigger("acDeviceClear");
    EXPECT_EQ(outcome(), QStringLiteral("Очистка памяти отменена"));
    prompter.answers = {vm::PromptAnswer::Yes};
    trigger("acDeviceClear");
    EXPECT_EQ(outcome(), QStringLiteral("Очистка памяти выполнена"));

    trigger("acUpload");
    EXPECT_EQ(outcome(), QStringLiteral("Чтение не выполнено"));
    EXPECT_EQ(prompter.asked.back().text, vm::devicetext::kMemoryEmpty);

    // Remarks answered No: the download never began.
    vm::TfmGrid* remarks = window().NewLayout();
    fillLayout(*remarks);
    remarks->Document()->SetMaxLevel(0);
    remarks->Document()->GetKey(2, 2)->Levels[1].Codes = {"\x1C", "\xF0\x1C"};
    prompter.answers = {vm::PromptAnswer::No};
    trigger("acDownLoad");
    EXPECT_EQ(outcome(), QStringLiteral("Загрузка отменена"));
    EXPECT_FALSE(window().DeviceCommands()->TestWindow()->isVisible());
}

// "Отмена" while the worker is in its last steps: No still clears the memory as the question promised;
// once the data and its record are in, the user is told that the layout is written and nothing is asked.
TEST_F(DeviceTransfer, CancellingInTheLastStepsKeepsThePromise)
{
    struct Case {
        const char* name;
        bool atRecord;  // held while the record is written; otherwise while the interval is sent after it
        std::string told;
        bool stored;
        QString line;
    };
    const Case cases[] = {
        {"record", true, vm::devicetext::kCancelDownload, false, QStringLiteral("Загрузка отменена")},
        {"interval", false, vm::devicetext::kDownloadAlreadyWritten, true, QStringLiteral("Загрузка выполнена")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillLayout(*layout);
        prompter.asked.clear();
        prompter.answers = {vm::PromptAnswer::No};
        keyboard.held = false;
        keyboard.open = false;
        keyboard.holdAtRecord = c.atRecord;
        keyboard.holdAtInterval = !c.atRecord;
        whenHeld([this] {
            QTimer::singleShot(100, &dialog(), [this] { keyboard.open = true; });
            QTest::mouseClick(dialog().bbCancel, Qt::LeftButton);
        });
        trigger("acDownLoad");
        keyboard.holdAtRecord = false;
        keyboard.holdAtInterval = false;
        EXPECT_FALSE(dialog().isVisible());
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].text, c.told);
        EXPECT_EQ(storedSize() > 0, c.stored);
        EXPECT_EQ(outcome(), c.line);
        prompter.answers.clear();
    }
}

// "Отмена" of an upload closes the dialog at once, while the keyboard still holds the worker.
TEST_F(DeviceTransfer, CancellingAnUploadClosesAtOnce)
{
    fillLayout(*layout);
    trigger("acDownLoad");
    window().NewLayout();
    keyboard.holdAfter = 1;
    bool visibleWhileHeld = true;
    whenHeld([this, &visibleWhileHeld] {
        QTimer::singleShot(30, &dialog(), [this, &visibleWhileHeld] {
            visibleWhileHeld = dialog().isVisible() && !keyboard.open.load();
        });
        QTimer::singleShot(100, &dialog(), [this] { keyboard.open = true; });
        QTest::mouseClick(dialog().bbCancel, Qt::LeftButton);
    });
    trigger("acUpload");
    EXPECT_FALSE(visibleWhileHeld);
    EXPECT_EQ(outcome(), QStringLiteral("Чтение отменено"));
}

// Before it asks about a selection larger than the keyboard or about the checker's remarks, the grid shows
// the cells that are meant: it is not frozen, and the selection is the one that will be written.
TEST_F(DeviceTransfer, TheSelectionIsShownBeforeEachQuestion)
{
    fillLayout(*layout);
    layout->Document()->SetMaxLevel(0);
    layout->Document()->GetKey(2, 2)->Levels[1].Codes = {"\x1C", "\xF0\x1C"};
    std::vector<std::pair<bool, vm::TGridRect>> seen;
    watching.onAsk = [this, &seen](const std::string&) {
        seen.emplace_back(layout->Grid()->updatesEnabled(), layout->Grid()->Selection());
    };
    layout->Grid()->SelectRange(1, 1, 9, 3);
    prompter.answers = {vm::PromptAnswer::Yes, vm::PromptAnswer::No};
    trigger("acDownLoad");
    watching.onAsk = nullptr;
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[0].text, vm::devicetext::kSelectionTooLarge);
    EXPECT_EQ(prompter.asked[1].text, vm::devicetext::kCheckRemarks);
    ASSERT_EQ(seen.size(), 2u);
    const vm::TGridRect asked[2] = {{1, 1, 9, 3}, {1, 1, 8, 8}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(seen[i].first) << i << ": the grid is not frozen";
        EXPECT_EQ(seen[i].second.Left, asked[i].Left) << i;
        EXPECT_EQ(seen[i].second.Top, asked[i].Top) << i;
        EXPECT_EQ(seen[i].second.Right, asked[i].Right) << i;
        EXPECT_EQ(seen[i].second.Bottom, asked[i].Bottom) << i;
    }
}

} // namespace

namespace {

// While "Отмена" asks its question the worker may fail on the block it was sending and close the dialog:
// the dialog waits for the answer, then closes once, and the worker's write error stands.
TEST_F(DeviceTransfer, AWorkerEndingWhileCancelAsksClosesTheDialogAfterTheAnswer)
{
    fillLayout(*layout);
    std::string error;
    keyboard.setFaults(*vm::SimulatedFaults::parse("refuse-block=16", error));
    keyboard.holdAfter = 1;
    watching.onAsk = [this](const std::string& text) {
        if (text != vm::devicetext::kCancelDownload)
            return;
        // As a message box would: events are served while the question is up, and the worker ends.
        keyboard.open = true;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 400)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_TRUE(dialog().isVisible()) << "still up while the question is";
    };
    prompter.answers = {vm::PromptAnswer::No};
    whenHeld([this] { QTest::mouseClick(dialog().bbCancel, Qt::LeftButton); });
    trigger("acDownLoad");
    watching.onAsk = nullptr;
    EXPECT_FALSE(dialog().isVisible());
    ASSERT_EQ(prompter.asked.size(), 3u);
    EXPECT_EQ(prompter.asked[0].text, vm::devicetext::kCancelDownload);
    EXPECT_EQ(prompter.asked[1].text, vm::devicetext::kWriteErrorNormal);
    EXPECT_EQ(storedSize(), 0) << "cleared after the write error";
    EXPECT_EQ(outcome(), QStringLiteral("Загрузка не выполнена"));
}

} // namespace

TEST_F(DeviceTransfer, CompareListsTheChangedKeysAndTouchesNeitherLayoutNorKeyboard)
{
    fillLayout(*layout);
    trigger("acDownLoad");
    ASSERT_GT(storedSize(), 0);
    const vm::SimulatedKeyboardState stored = *keyboard.state();

    // The same layout: the user is told so and the remark list stays as it was.
    trigger("acDeviceCompare");
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Раскладка совпадает с содержимым устройства.");
    EXPECT_EQ(layout->Checker()->count(), 0);

    layout->Document()->GetKey(2, 3)->Levels[0].Codes[0] = "\x1C";
    layout->Document()->GetKey(5, 1)->Levels[0].Click = 2;
    layout->Document()->SetModified(false);
    layout->Grid()->SelectRange(1, 1, 1, 1);
    trigger("acDeviceCompare");
    EXPECT_EQ(prompter.asked.size(), 1u);
    ASSERT_EQ(layout->Checker()->count(), 2);
    EXPECT_EQ(layout->Checker()->item(0)->text(), QStringLiteral("Клавиша (2:3), уровень 0: нажатие"));
    EXPECT_EQ(layout->Checker()->item(1)->text(), QStringLiteral("Клавиша (5:1), уровень 0: клик"));
    EXPECT_TRUE(layout->Checker()->isVisible());
    EXPECT_EQ(layout->Document()->GetKey(2, 3)->Levels[0].Codes[0], "\x1C");
    EXPECT_FALSE(layout->Document()->Modified());
    EXPECT_FALSE(layout->Document()->UndoAvailable());
    EXPECT_EQ(*keyboard.state(), stored);
    using Cells = std::set<std::pair<int, int>>;
    EXPECT_EQ(layout->Grid()->MarkedCells(), (Cells{{2, 3}, {5, 1}}));
    // The marked cell is framed in red, its unmarked neighbour is not.
    const QImage shot = layout->Grid()->viewport()->grab().toImage();
    const auto redAt = [&](int column, int row) {
        const QRect r = layout->Grid()->CellRect(column, row);
        return shot.pixelColor(r.left() + 1, r.center().y()) == QColor(Qt::red);
    };
    EXPECT_TRUE(redAt(2, 3));
    EXPECT_FALSE(redAt(2, 2));

    // A remark takes the grid to its cell.
    layout->Checker()->setCurrentRow(1);
    layout->Checker()->GoToRemark();
    EXPECT_EQ(layout->Grid()->Selection().Left, 5);
    EXPECT_EQ(layout->Grid()->Selection().Top, 1);

    // Once they agree again the marks go.
    layout->Document()->GetKey(2, 3)->Levels[0].Codes[0] = std::string(1, static_cast<char>(0x10 + 2 * 8 + 3));
    layout->Document()->GetKey(5, 1)->Levels[0].Click = 0;
    layout->Grid()->SelectRange(1, 1, 1, 1);
    trigger("acDeviceCompare");
    EXPECT_TRUE(layout->Grid()->MarkedCells().empty());
    EXPECT_EQ(prompter.asked.size(), 2u);
}

TEST_F(DeviceTransfer, TheEmulatorOpensFromTheDeviceMenuAndFollowsTheKeyboardsMemory)
{
    const vm::ModelCatalog catalog = vm::ModelCatalog::parse(
        "[64]\nTitle=KP-64\nNumeration=0\nKeyCount=64\nColumns=8\nRows=8\nSize=8192\nCheckType=0\nTranslateFile=KP64.TAB\n");
    window().DeviceCommands()->SetLayoutSource([this] { return window().ActiveLayout(); }, &catalog);
    fillLayout(*layout);
    trigger("acDownLoad");
    ASSERT_GT(storedSize(), 0);

    EXPECT_EQ(window().DeviceCommands()->Emulator(), nullptr) << "the start-up makes no emulator";
    trigger("acEmulator");
    vm::TfmEmulator* emulator = window().DeviceCommands()->Emulator();
    ASSERT_TRUE(emulator->isVisible());
    ASSERT_NE(emulator->Firmware(), nullptr) << "the active layout is tried first";
    EXPECT_FALSE(emulator->FromKeyboard());
    QTest::mouseClick(emulator->btKeyboard, Qt::LeftButton);
    ASSERT_TRUE(emulator->FromKeyboard());
    emulator->PressKey(2, 3);
    EXPECT_EQ(emulator->meOutput->toPlainText().split('\n').last(), QStringLiteral("Нажата клавиша (3:4): 2C — t"));

    prompter.answers.push_back(vm::PromptAnswer::Yes);
    trigger("acDeviceClear");
    EXPECT_EQ(emulator->Firmware(), nullptr) << "a cleared keyboard sends nothing";
    EXPECT_EQ(emulator->lbSource->text(),
              QStringLiteral("Память клавиатуры: ") + QString::fromUtf8(vm::devicetext::kMemoryEmpty));
    EXPECT_TRUE(prompter.asked.size() == 1) << "only the clearing was asked";
}
