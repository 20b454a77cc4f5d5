// The maker's device library loaded at run time, proved against our own builds of it: the simulated
// keyboard as libraze.so with all 21 functions, and one that lacks a function.
#include "core/device/deviceinformation.h"
#include "core/device/deviceoperation.h"
#include "core/device/devicemessages.h"
#include "core/device/tiothread.h"
#include "core/model/tvm2document.h"
#include "core/shell/filekbdesc.h"
#include "platform/device/devicechoice.h"
#include "platform/device/loadeddevicelibrary.h"
#include "platform/device/simulatedkeyboard.h"

#include "../../core/device/recordingview.h"
#include "../device/transferlayout.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vm;
using namespace vm::test;

namespace {

const std::string kProgramDir = VM_SOURCE_DIR "/data/";
// Folders holding the two test builds of libraze.so: one exports all functions, the other lacks
// RAZE_GetKeyboardState.
const QString kComplete = QStringLiteral(VM_DEVICELIB_DIR "/complete");
const QString kIncomplete = QStringLiteral(VM_DEVICELIB_DIR "/incomplete");

// Each test gets a data folder of its own, where the library's simulated keyboard keeps its state.
class LoadedLibraryTest : public ::testing::Test {
protected:
    LoadedLibraryTest() : models(kProgramDir)
    {
        models.Initialization("Vormatic");
        // XDG_DATA_HOME is set before any state path is computed, so
        // defaultSimulatedKeyboardStatePath, used here and by the loaded library, resolves inside
        // this test's folder.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
    }

    // Connects a fresh keyboard of the model in the state file the library will use.
    void connect(const char* model, const char* faults = "")
    {
        // forModel yields no value for an unknown model id, hence the assertion before use.
        std::optional<SimulatedKeyboardState> s = SimulatedKeyboardState::forModel(models, model, 321, 2, 7);
        ASSERT_TRUE(s.has_value());
        s->Faults = faults;
        // A temporary keyboard object only writes the state file; the library reads the same file
        // when it runs.
        ASSERT_EQ(SimulatedKeyboard(defaultSimulatedKeyboardStatePath()).setState(*s), "");
    }

    std::optional<SimulatedKeyboardState> state() const
    {
        // Reads the file anew on each call, so it sees what the library wrote during the last run.
        return SimulatedKeyboard(defaultSimulatedKeyboardStatePath()).state();
    }

    DeviceOutcome run(DeviceLibrary& library, DeviceMode mode, TVM2Document* document, int loadMode)
    {
        DeviceOptions options;
        options.LoadReadWriteMode = loadMode;
        // Card upload is enabled, so the card record travels both ways and the card comparison
        // below has data.
        options.UploadInCard = true;
        DeviceOperation operation(library, models, kProgramDir, options, &prompter, &view);
        GridRect selection{1, 1, 1, 1};
        // Prepare returns no worker when the operation is refused, reported as NotRun; otherwise
        // Start then WaitFor block until the transfer ends.
        std::unique_ptr<TIOThread> worker = operation.Prepare(mode, document, selection);
        if (!worker)
            return DeviceOutcome::NotRun;
        worker->Start();
        worker->WaitFor();
        return worker->Outcome();
    }

    FileKbDesc models;
    QTemporaryDir data;
    RecordingView view;
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(LoadedLibraryTest, ACompleteLibraryInTheProgramFolderIsUsedAndNamed)
{
    // A folder path with a trailing slash; the incomplete test passes one without, and both forms
    // are accepted.
    const LoadedDeviceLibrary::Loaded loaded = LoadedDeviceLibrary::find(kComplete + "/");
    ASSERT_TRUE(loaded.library) << loaded.problem.toStdString();
    EXPECT_TRUE(loaded.problem.isEmpty());
    EXPECT_EQ(loaded.library->path(), QDir(kComplete).filePath("libraze.so"));
    EXPECT_EQ(loaded.library->Description(), "библиотека устройства " + loaded.library->path().toStdString());

    const DeviceChoice choice = chooseDevice(kComplete);
    EXPECT_TRUE(choice.library);
    EXPECT_FALSE(choice.simulated);
    // device() hands back the loaded library object itself, not the simulated keyboard.
    EXPECT_EQ(&choice.device(), choice.library.get());
}

TEST_F(LoadedLibraryTest, ALibraryLackingAFunctionIsRefusedByName)
{
    const QString path = QDir(kIncomplete).filePath("libraze.so");
    // find refuses the library and names the first missing function in its problem text.
    const LoadedDeviceLibrary::Loaded loaded = LoadedDeviceLibrary::find(kIncomplete);
    EXPECT_FALSE(loaded.library);
    EXPECT_EQ(loaded.problem.toStdString(),
              "Библиотека устройства " + path.toStdString() + " не подходит: в ней нет функции RAZE_GetKeyboardState.");

    // The program then talks to the simulated keyboard and says why.
    const DeviceChoice choice = chooseDevice(kIncomplete);
    EXPECT_FALSE(choice.library);
    ASSERT_TRUE(choice.simulated);
    EXPECT_EQ(choice.problem, loaded.problem);
    // The fallback device describes itself as the keyboard simulator.
    EXPECT_EQ(choice.device().Description(), "имитатор клавиатуры");
}

TEST_F(LoadedLibraryTest, NoLibraryOrAFileThatIsNoLibrary)
{
    // Nothing in the program folder and nothing on the system's library path: quietly the simulated keyboard.
    QTemporaryDir empty;
    // This outcome also depends on no libraze.so being found on the system's library path.
    const DeviceChoice none = chooseDevice(empty.path());
    EXPECT_FALSE(none.library);
    EXPECT_TRUE(none.simulated);
    EXPECT_TRUE(none.problem.isEmpty()) << none.problem.toStdString();

    // A file of that name that does not load is reported, not used.
    QFile junk(QDir(empty.path()).filePath("libraze.so"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    const DeviceChoice broken = chooseDevice(empty.path());
    EXPECT_FALSE(broken.library);
    EXPECT_TRUE(broken.simulated);
    // Only the prefix is fixed; the rest of the problem is the loader's own message.
    EXPECT_TRUE(broken.problem.startsWith(QStringLiteral("Библиотека устройства ") + junk.fileName()
                                          + QStringLiteral(" не загружается: ")))
        << broken.problem.toStdString();
}

TEST_F(LoadedLibraryTest, DownloadThenUploadThroughTheLoadedLibraryOnEveryShippedModel)
{
    // open takes the library file itself, unlike find, which searches a folder.
    const LoadedDeviceLibrary::Loaded loaded = LoadedDeviceLibrary::open(QDir(kComplete).filePath("libraze.so"));
    ASSERT_TRUE(loaded.library) << loaded.problem.toStdString();
    DeviceLibrary& library = *loaded.library;
    // Alternates 0 and 1 across models, so both read-write modes are covered.
    int loadMode = 0;
    for (const KeyboardModel& m : models.catalog().models()) {
        SCOPED_TRACE(m.id);
        connect(m.id.c_str());
        TVM2Document source, target;
        fillLayout(source, m.columns, m.rows);
        ASSERT_EQ(run(library, DeviceMode::Download, &source, loadMode), DeviceOutcome::Done);
        EXPECT_GT(state()->Info.DataSize, 0);
        // The interval of 7 comes from fillLayout's SetCodeInterval(7).
        EXPECT_EQ(state()->Interval, 7);
        ASSERT_EQ(run(library, DeviceMode::Upload, &target, loadMode), DeviceOutcome::Done);
        for (int x = 0; x < m.columns; ++x)
            for (int y = 0; y < m.rows; ++y) {
                // Matrix positions count from 0 and are mapped through GetRealKey to document
                // cells counted from 1: a position with dCol 2 and dRow 0 compares cell 3:1.
                const auto real = models.GetRealKey(x, y);
                ASSERT_TRUE(real.has_value());
                const int c = 1 + real->dCol, r = 1 + real->dRow;
                // expectedBack drops notes, and for function keys also codes and repeat, since the
                // keyboard does not give those back.
                ASSERT_TRUE(KeysEqual(target.GetKey(c, r), expectedBack(source.GetKey(c, r)).get()))
                    << "cell " << c << ":" << r;
            }
        EXPECT_EQ(target.Card().Levels, source.Card().Levels);
        EXPECT_EQ(target.CodeInterval(), 7);
        loadMode = 1 - loadMode;
    }
    // Across all models the only question asked is the layout check's; any other prompt fails the
    // test.
    for (const std::string& text : prompter.texts())
        EXPECT_EQ(text, devicetext::kCheckRemarks) << "no message but the layout check's question";
}

TEST_F(LoadedLibraryTest, ALossyLineAndTheInformationThroughTheLoadedLibrary)
{
    // Lost, damaged and refused transfers are enabled, yet both transfers below must still end
    // Done.
    connect("128", "loss=0.15,corrupt=0.1,refuse=0.05,seed=6");
    const LoadedDeviceLibrary::Loaded loaded = LoadedDeviceLibrary::open(QDir(kComplete).filePath("libraze.so"));
    ASSERT_TRUE(loaded.library);
    const KeyboardModel& m = *models.catalog().find("128");
    TVM2Document source, target;
    fillLayout(source, m.columns, m.rows);
    ASSERT_EQ(run(*loaded.library, DeviceMode::Download, &source, 0), DeviceOutcome::Done);
    ASSERT_EQ(run(*loaded.library, DeviceMode::Upload, &target, 0), DeviceOutcome::Done);
    EXPECT_TRUE(KeysEqual(target.GetKey(3, 4), expectedBack(source.GetKey(3, 4)).get()));
    // At least one step reports a repeated data write, proving the faults forced a resend that
    // succeeded.
    EXPECT_TRUE(std::any_of(view.steps.begin(), view.steps.end(), [](const std::string& s) {
        return s.find("-й повтор записи данных") != std::string::npos;
    }));

    // The information window's rows are the same through the library as straight from the keyboard
    // (on a quiet line now, so that both reads succeed).
    SimulatedKeyboardState quiet = *state();
    // Faults are cleared and the file rewritten, so the library and the direct keyboard read the
    // same quiet state.
    quiet.Faults.clear();
    ASSERT_EQ(SimulatedKeyboard(defaultSimulatedKeyboardStatePath()).setState(quiet), "");
    auto rowsThrough = [&](DeviceLibrary& library) {
        std::vector<InformationRow> rows;
        // The rows are captured in the callback; a false return from RunDeviceInformation fails
        // the check and leaves the rows empty.
        EXPECT_TRUE(RunDeviceInformation(library, models, 0, &prompter, nullptr, [&](const DeviceInformation& i) {
            rows = DeviceInformationRows(i, models);
        }));
        return rows;
    };
    const std::vector<InformationRow> viaLibrary = rowsThrough(*loaded.library);
    // Opens the same state file the library uses, so both reads describe one keyboard.
    SimulatedKeyboard direct(defaultSimulatedKeyboardStatePath());
    ASSERT_EQ(viaLibrary.size(), 18u);
    EXPECT_EQ(viaLibrary, rowsThrough(direct));
    EXPECT_EQ(viaLibrary[2].second, "128");
    // The same pair as the 2 and 7 passed to forModel in connect.
    EXPECT_EQ(viaLibrary[3].second, "2,7");
}

TEST(SimulatedDeviceLibrary, ExportsExactlyTheTwentyOneFunctions)
{
    QStringList contract;
// RAZE_FUNCTIONS expands this macro once per function, collecting each name; the count must be 21.
#define VM_RAZE_NAME(result, name, parameters) contract << QStringLiteral(#name);
    RAZE_FUNCTIONS(VM_RAZE_NAME)
#undef VM_RAZE_NAME
    ASSERT_EQ(contract.size(), 21);
    contract.sort();
    for (const QString& variant : {kComplete, kIncomplete}) {
        QProcess nm;
        // nm prints one defined dynamic symbol per line, name first, which the loop below keeps.
        nm.start(QStringLiteral("nm"), {"-D", "--defined-only", "--format=posix", QDir(variant).filePath("libraze.so")});
        ASSERT_TRUE(nm.waitForFinished());
        ASSERT_EQ(nm.exitCode(), 0);
        QStringList exported;
        for (const QString& line : QString::fromLatin1(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            exported << line.section(' ', 0, 0);
        exported.sort();
        QStringList expected = contract;
        if (variant == kIncomplete)
            expected.removeOne(QStringLiteral("RAZE_GetKeyboardState"));
        // Sorted lists are compared whole, so a missing or an extra export both fail.
        EXPECT_EQ(exported, expected) << variant.toStdString();
    }
}
