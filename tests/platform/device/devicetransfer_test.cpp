// Download and upload through the simulated keyboard with the shipped models, on worker threads.
#include "core/device/deviceoperation.h"
#include "core/device/devicemessages.h"
#include "core/device/treadthread.h"
#include "core/device/twritethread.h"
#include "core/model/tvm2document.h"
#include "core/shell/filekbdesc.h"
#include "platform/device/simulatedkeyboard.h"

#include "../../core/device/recordingview.h"
#include "transferlayout.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace vm;
using namespace vm::test;

namespace {

// The models come from the source tree's data directory, so these tests read the shipped model
// files and need VM_SOURCE_DIR defined when they are built.
const std::string kProgramDir = VM_SOURCE_DIR "/data/";

// Each test gets its own temporary directory, view and prompter. Every keyboard the fixture builds
// uses the same state file, kbd.state, in that directory, so a new keyboard replaces the state of
// the one before it.
class TransferTest : public ::testing::Test {
protected:
    TransferTest() : models(kProgramDir) { models.Initialization("Vormatic"); }

    // Builds a simulated keyboard for model m whose state has the model's memory size and check
    // type, then applies the fault text; an empty text gives a keyboard with no faults. The 2 and
    // 7 passed to forModel are the language and code interval the round-trip test expects back.
    std::unique_ptr<SimulatedKeyboard> keyboard(const KeyboardModel& m, const char* faults = "")
    {
        auto k = std::make_unique<SimulatedKeyboard>(dir.filePath("kbd.state"));
        const std::optional<SimulatedKeyboardState> s = SimulatedKeyboardState::forModel(models, m.id, 321, 2, 7);
        EXPECT_TRUE(s.has_value());
        EXPECT_EQ(s->Memory.size(), m.size);
        EXPECT_EQ(s->CheckType, m.checkType);
        // setState returns an empty string on success and writes the state to the file, which is
        // how a later SimulatedKeyboard over the same path sees it.
        EXPECT_EQ(k->setState(*s), "");
        std::string error;
        k->setFaults(*SimulatedFaults::parse(faults, error));
        return k;
    }

    // Runs one operation the way the dialog does: prepare, then the worker on its own thread.
    DeviceOutcome run(DeviceLibrary& library, DeviceMode mode, TVM2Document* document, int loadMode = 0,
                      std::function<void(TIOThread&)> beforeStart = {})
    {
        // VerifyAfterDownload follows the fixture's verify flag so one test can switch the check
        // off. UploadInCard is set on every run.
        DeviceOptions options;
        options.LoadReadWriteMode = loadMode;
        options.UploadInCard = true;
        options.VerifyAfterDownload = verify;
        DeviceOperation operation(library, models, kProgramDir, options, &prompter, &view);
        GridRect selection{1, 1, 1, 1};
        // Prepare does the checks that come before any transfer. A null worker means it stopped
        // there; Stopped() gives the reason, which is kept in stopped, and the run counts as
        // NotRun.
        std::unique_ptr<TIOThread> worker = operation.Prepare(mode, document, selection);
        if (!worker) {
            stopped = operation.Stopped();
            return DeviceOutcome::NotRun;
        }
        // beforeStart runs after Prepare but before Start, so a Terminate here acts before the
        // worker transfers anything; the cancel cases depend on this.
        if (beforeStart)
            beforeStart(*worker);
        worker->Start();
        // WaitFor blocks until the worker thread ends, so the outcome and the keyboard state read
        // afterwards are final.
        worker->WaitFor();
        return worker->Outcome();
    }

    // The found model is dereferenced without a check, so the id must be in the catalog.
    const KeyboardModel& model(const char* id) const { return *models.catalog().find(id); }

    FileKbDesc models;
    QTemporaryDir dir;
    RecordingView view;
    ScriptedPrompter prompter;
    // Written only when Prepare gives no worker; otherwise it keeps its last value, so tests that
    // compare it reset it first.
    DeviceStop stopped = DeviceStop::None;
    bool verify = true;
};

} // namespace

TEST_F(TransferTest, DownloadThenUploadGivesTheLayoutBackOnEveryShippedModel)
{
    // Requiring at least eight models keeps an empty or partly loaded catalog from passing the
    // loop with nothing checked.
    ASSERT_GE(models.catalog().models().size(), 8u);
    int loadMode = 0;
    for (const KeyboardModel& m : models.catalog().models()) {
        SCOPED_TRACE(m.id);
        auto k = keyboard(m);
        TVM2Document source;
        fillLayout(source, m.columns, m.rows);
        // loadMode switches between 0 and 1 from one model to the next, so both read/write modes
        // get exercised.
        ASSERT_EQ(run(*k, DeviceMode::Download, &source, loadMode), DeviceOutcome::Done) << m.id;
        ASSERT_EQ(k->state()->Info.DataSize, k->state()->Info.DataSize);
        EXPECT_GT(k->state()->Info.DataSize, 0);
        EXPECT_EQ(k->state()->Interval, 7);

        // A new run of the program: a new library over the same state file.
        k.reset();
        SimulatedKeyboard again(dir.filePath("kbd.state"));
        TVM2Document target;
        ASSERT_EQ(run(again, DeviceMode::Upload, &target, loadMode), DeviceOutcome::Done) << m.id;

        // Compare the cells the decoding table fills.
        std::set<std::pair<int, int>> cells;
        for (int x = 0; x < m.columns; ++x)
            for (int y = 0; y < m.rows; ++y) {
                const auto real = models.GetRealKey(x, y);
                ASSERT_TRUE(real.has_value());
                cells.insert({1 + real->dCol, 1 + real->dRow});
            }
        for (const auto& [c, r] : cells) {
            // Each cell is compared with expectedBack of the source key, the form a key is
            // expected to take after download and upload, not with the source key itself.
            const auto expected = expectedBack(source.GetKey(c, r));
            ASSERT_TRUE(KeysEqual(target.GetKey(c, r), expected.get())) << m.id << " cell " << c << ":" << r;
        }
        EXPECT_EQ(target.Card().Levels, source.Card().Levels);
        EXPECT_EQ(target.CardTracks(), 0x05);
        EXPECT_EQ(target.Language(), 2);
        EXPECT_EQ(target.CodeInterval(), 7);
        // The only prompt text allowed is the layout check's question; any other message fails the
        // model.
        for (const std::string& text : prompter.texts())
            EXPECT_EQ(text, devicetext::kCheckRemarks) << "no message but the layout check's question";
        loadMode = 1 - loadMode;
    }
}

// Faults at 15% loss, 10% corruption and 5% refusal, with seed 6, force retries that repeat on
// every run. Finding both retry texts in the view's steps shows the run recovered from faults, not
// that it met none.
TEST_F(TransferTest, ALossyLineStillCarriesTheLayout)
{
    const KeyboardModel& m = model("128");
    auto k = keyboard(m, "loss=0.15,corrupt=0.1,refuse=0.05,seed=6");
    TVM2Document source, target;
    fillLayout(source, m.columns, m.rows);
    ASSERT_EQ(run(*k, DeviceMode::Download, &source), DeviceOutcome::Done);
    ASSERT_EQ(run(*k, DeviceMode::Upload, &target), DeviceOutcome::Done);
    // Only cell 3,4 is compared here; the full comparison is the previous test's job.
    EXPECT_TRUE(KeysEqual(target.GetKey(3, 4), expectedBack(source.GetKey(3, 4)).get()));
    EXPECT_TRUE(std::any_of(view.steps.begin(), view.steps.end(),
                            [](const std::string& s) { return s.find("-й повтор записи данных") != std::string::npos; }));
    EXPECT_TRUE(std::any_of(view.steps.begin(), view.steps.end(),
                            [](const std::string& s) { return s.find("-й повтор чтения данных") != std::string::npos; }));
}

// Each case first downloads a good layout to model 12 and takes a snapshot of the whole state.
// Only then does it set the case's faults, so each failure is measured against a keyboard that
// holds real data.
TEST_F(TransferTest, DownloadFailuresLeaveTheKeyboardClearedOrUntouched)
{
    struct Case {
        const char* name;
        const char* faults;
        bool hugeLayout;
        bool cancel;
        DeviceOutcome outcome;
        bool cleared;
    };
    // A layout that does not fit must fail before anything is written and leave the state equal to
    // the snapshot. Every other failure must leave the memory all 0xFF with DataSize 0.
    const Case cases[] = {
        {"does not fit", "", true, false, DeviceOutcome::MemoryTooSmall, false},
        {"block refused", "refuse-block=16", false, false, DeviceOutcome::WriteError, true},
        {"record never stored", "size-never-stores", false, false, DeviceOutcome::PrepareError, true},
        {"cancelled", "", false, true, DeviceOutcome::Cancelled, true},
        {"stored byte damaged", "flip-stored=0x40", false, false, DeviceOutcome::VerifyError, true},
        {"not readable back", "unreadable-block=8", false, false, DeviceOutcome::VerifyError, true},
    };
    const KeyboardModel& m = model("12");
    for (const Case& c : cases) {
        // A keyboard that holds an earlier layout.
        auto k = keyboard(m);
        TVM2Document earlier;
        fillLayout(earlier, m.columns, m.rows);
        ASSERT_EQ(run(*k, DeviceMode::Download, &earlier), DeviceOutcome::Done);
        const SimulatedKeyboardState before = *k->state();
        std::string error;
        k->setFaults(*SimulatedFaults::parse(c.faults, error));

        TVM2Document doc;
        fillLayout(doc, m.columns, m.rows);
        // In the huge case, keys 1 to 4 on row 1 get two 255-byte codes on every level, so the
        // layout does not fit model 12's memory, as MemoryTooSmall expects.
        if (c.hugeLayout)
            doc.GetKey(1, 1)->Levels[0].Codes[0] = std::string(255, '\x1C');
        for (int i = 2; c.hugeLayout && i <= 4; ++i)
            doc.PutKey(i, 1, std::make_unique<TMacroButton>(*doc.GetKey(1, 1)));
        for (int i = 1; c.hugeLayout && i <= 4; ++i)
            for (TMacros& level : doc.GetKey(i, 1)->Levels)
                level.Codes = {std::string(255, '\x1C'), std::string(255, '\x1D')};
        prompter.prompts.clear();
        const DeviceOutcome outcome
            = run(*k, DeviceMode::Download, &doc, 0, [&](TIOThread& w) { if (c.cancel) w.Terminate(); });
        EXPECT_EQ(outcome, c.outcome) << c.name;
        const SimulatedKeyboardState after = *k->state();
        if (c.cleared) {
            EXPECT_EQ(after.Info.DataSize, 0) << c.name;
            EXPECT_TRUE(std::all_of(after.Memory.begin(), after.Memory.end(), [](std::uint8_t b) { return b == 0xFF; }))
                << c.name;
        } else {
            EXPECT_EQ(after, before) << c.name << ": old contents kept";
        }
        // The connection must be closed after every outcome, failures included.
        EXPECT_FALSE(k->isOpen()) << c.name;
    }
}

// Each case downloads a good layout, plants its change in a copy of the state, writes the copy
// back with setState, and only then sets its faults and uploads.
TEST_F(TransferTest, UploadFailuresChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(SimulatedKeyboardState&)> plant;
        const char* faults;
        bool cancel;
        DeviceOutcome outcome;
        const char* message;
    };
    // DataSize 0 reads as an empty memory. DataSize one past the memory size is a size error.
    // Flipping the low bit of memory byte 30, inside the stored data, must fail the CRC.
    const Case cases[] = {
        {"empty", [](SimulatedKeyboardState& s) { s.Info.DataSize = 0; }, "", false, DeviceOutcome::MemoryEmpty,
         devicetext::kMemoryEmpty},
        {"size", [](SimulatedKeyboardState& s) { s.Info.DataSize = static_cast<std::uint16_t>(s.Memory.size() + 1); },
         "", false, DeviceOutcome::DataSizeError, devicetext::kDataSizeError},
        {"unreadable", nullptr, "unreadable-block=40", false, DeviceOutcome::ReadError, devicetext::kReadError},
        {"crc", [](SimulatedKeyboardState& s) { s.Memory[30] ^= 0x01; }, "", false, DeviceOutcome::CrcError,
         devicetext::kCrcError},
        {"cancelled", nullptr, "", true, DeviceOutcome::Cancelled, nullptr},
    };
    const KeyboardModel& m = model("32");
    for (const Case& c : cases) {
        auto k = keyboard(m);
        TVM2Document source;
        fillLayout(source, m.columns, m.rows);
        ASSERT_EQ(run(*k, DeviceMode::Download, &source), DeviceOutcome::Done);
        SimulatedKeyboardState s = *k->state();
        if (c.plant)
            c.plant(s);
        ASSERT_EQ(k->setState(s), "");
        std::string error;
        k->setFaults(*SimulatedFaults::parse(c.faults, error));
        prompter.prompts.clear();

        TVM2Document target;
        const DeviceOutcome outcome
            = run(*k, DeviceMode::Upload, &target, 0, [&](TIOThread& w) { if (c.cancel) w.Terminate(); });
        EXPECT_EQ(outcome, c.outcome) << c.name;
        // A failed upload must leave the target document with no cells, not marked modified, and
        // the keyboard not cleared.
        EXPECT_TRUE(target.Cells().IsEmpty()) << c.name << ": the layout is untouched";
        EXPECT_FALSE(target.Modified()) << c.name;
        EXPECT_EQ(k->state()->Info.DataSize, s.Info.DataSize) << c.name << ": the keyboard is not cleared";
        if (c.message) {
            // Each error text is expected twice in the prompter's record; a cancelled upload shows
            // no prompt at all.
            EXPECT_EQ(prompter.texts(), (std::vector<std::string>{c.message, c.message})) << c.name;
        } else {
            EXPECT_TRUE(prompter.prompts.empty()) << c.name;
        }
    }
}

TEST_F(TransferTest, PreparationStopsOnAnAbsentOrSilentKeyboard)
{
    // An unknown model id gives no state at all.
    EXPECT_FALSE(SimulatedKeyboardState::forModel(models, "999", 1, 1, 0).has_value()) << "an unknown model";
    struct Case { const char* faults; DeviceStop stop; };
    // "absent" stops preparation as NotConnected; "size-unreadable" stops it as ControllerVersion.
    // In both cases the keyboard must end up closed.
    for (const Case& c : {Case{"absent", DeviceStop::NotConnected}, Case{"size-unreadable", DeviceStop::ControllerVersion}}) {
        auto k = keyboard(model("64"), c.faults);
        TVM2Document doc;
        stopped = DeviceStop::None;
        EXPECT_EQ(run(*k, DeviceMode::Download, &doc), DeviceOutcome::NotRun);
        EXPECT_EQ(stopped, c.stop);
        EXPECT_FALSE(k->isOpen());
    }
    // No state file at all: no keyboard.
    SimulatedKeyboard none(dir.filePath("none.state"));
    TVM2Document doc;
    // stopped is not reset before this run, so the check shows it is set to NotConnected again
    // over the previous case's ControllerVersion.
    EXPECT_EQ(run(none, DeviceMode::Upload, &doc), DeviceOutcome::NotRun);
    EXPECT_EQ(stopped, DeviceStop::NotConnected);
}

// With flip-stored=0x40 the stored data is damaged; the verify step must log itself in the view
// and name address 0x0040 in the final message.
TEST_F(TransferTest, VerifyingSaysWhereTheKeyboardDiffersAndCanBeSwitchedOff)
{
    const KeyboardModel& m = model("12");
    auto k = keyboard(m, "flip-stored=0x40");
    TVM2Document doc;
    fillLayout(doc, m.columns, m.rows);
    ASSERT_EQ(run(*k, DeviceMode::Download, &doc), DeviceOutcome::VerifyError);
    ASSERT_FALSE(prompter.texts().empty());
    EXPECT_EQ(prompter.texts().back(),
              "Данные в памяти устройства отличаются от записанных (адрес 0x0040). Память устройства будет очищена.");
    EXPECT_TRUE(std::any_of(view.steps.begin(), view.steps.end(),
                            [](const std::string& s) { return s == "проверка записанных данных"; }));

    // Without the check the damage stays unnoticed: the download reports success over a damaged memory.
    verify = false;
    // The same keyboard, still with its fault, is written again, now with verification off.
    ASSERT_EQ(run(*k, DeviceMode::Download, &doc), DeviceOutcome::Done);
    EXPECT_NE(k->state()->Info.DataSize, 0);
    // The test takes a nonzero ImageCrc over the first DataSize bytes of memory as the sign that
    // the stored image does not match its check.
    EXPECT_NE(ImageCrc(std::span(k->state()->Memory.data(), k->state()->Info.DataSize)), 0);
}
