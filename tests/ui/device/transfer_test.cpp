// "&Загрузка", "&Чтение" and "&Очистка памяти" of the real main window: the device dialog against a
// simulated keyboard, with a gate that holds the worker mid-way so "Отмена" can be pressed.
#include "../../core/device/fakekbdesc.h"
#include "../../support/modalanswer.h"
#include "../fileflows/fileflowsfixture.h"

#include "core/device/devicemessages.h"
#include "platform/device/simulatedkeyboard.h"
#include "ui/device/tdevicecommands.h"
#include "ui/device/tfmprogress.h"
#include "ui/device/tfmtest.h"
#include "ui/editor/tvm2checklist.h"
#include "ui/editor/tvm2grid.h"
#include "ui/shell/tmainactions.h"

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <set>

namespace {

// The simulated keyboard with a gate before every data block: once `holdAfter` blocks have passed,
// the worker waits there until the test opens the gate.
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

    std::atomic<int> holdAfter{1 << 30};
    std::atomic<bool> held{false};
    std::atomic<bool> open{false};

private:
    void gate()
    {
        if (mBlocks++ < holdAfter.load())
            return;
        held.store(true);
        while (!open.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::atomic<int> mBlocks{0};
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
    EXPECT_TRUE(window().DeviceCommands()->TestWindow()->isVisible()) << "the test window follows even a failure";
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
