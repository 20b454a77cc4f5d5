/*
 * Checks device detection, the controller version read, and DeviceOperation's Prepare and Cancel,
 * using FakeDeviceLibrary, FakeKbDesc, RecordingView and ScriptedPrompter. Each test checks the
 * library log, the steps and counters shown in the view, and every prompt. Prepare opens the
 * library in the read-write mode from the options, detects the device and reads the controller
 * version. It returns a worker for Download, Upload or Clear, or returns null after exactly one
 * message. Whatever stops it, the library ends closed and, on an early stop, the dialog is closed
 * once. The last tests cover the outcome lines and how problems found in the model files are
 * quoted in messages.
 */
#include "core/device/deviceoperation.h"

#include "core/device/devicedetection.h"
#include "core/device/deviceinformation.h"
#include "core/device/devicemessages.h"
#include "core/device/treadthread.h"
#include "core/device/twritethread.h"
#include "core/model/tvm2document.h"
#include "core/shell/filekbdesc.h"
#include "fakedevicelibrary.h"
#include "fakekbdesc.h"
#include "recordingview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace vm;
using namespace vm::test;

namespace {

// Bundles everything one Prepare call needs: a 4 x 2 keyboard model, a device with id 42,
// controller 1,2 and 100 bytes used, a default document, and a selection two columns wide and one
// row high at column 2, row 3. Each test may change any of these before calling prepare.
struct OperationFixture {
    OperationFixture() : models(3, 1, 2048, 1), library(2048, 1)
    {
        library.configuration.DeviceModel = "7";
        library.configuration.DeviceId = 42;
        library.info.ControllerMajor = 1;
        library.info.ControllerMinor = 2;
        library.info.DataSize = 100;
    }
    // Builds a fresh DeviceOperation on every call with /prog/ as the program folder. Clear gets
    // no document because clearing needs no layout. The selection is passed as a member so Prepare
    // can widen it in place.
    std::unique_ptr<TIOThread> prepare(DeviceMode mode)
    {
        operation = std::make_unique<DeviceOperation>(library, models, "/prog/", options, &prompter, &view);
        return operation->Prepare(mode, mode == DeviceMode::Clear ? nullptr : &document, selection);
    }

    FakeKbDesc models;              // 4 x 2 keys
    FakeDeviceLibrary library;
    RecordingView view;
    ScriptedPrompter prompter;
    TVM2Document document;
    DeviceOptions options;
    GridRect selection{2, 3, 3, 3};
    std::unique_ptr<DeviceOperation> operation;
};

} // namespace

// Detection tries up to three times and shows a counter for each attempt. With 2 failures the
// third attempt succeeds; with 3, none is left and one warning is shown. The configuration
// receives the device id only when the device is found.
TEST(DetectDevice, ThreeAttemptsThenTheMessage)
{
    struct Case { int failures; bool found; std::vector<std::string> counters; };
    const Case cases[] = {
        {0, true, {"1-я попытка"}},
        {2, true, {"1-я попытка", "2-я попытка", "3-я попытка"}},
        {3, false, {"1-я попытка", "2-я попытка", "3-я попытка"}},
    };
    for (const Case& c : cases) {
        FakeDeviceLibrary library;
        library.infoFailures = c.failures;
        library.configuration.DeviceId = 9;
        RecordingView view;
        ScriptedPrompter prompter;
        TKeyboardConfiguration configuration;
        EXPECT_EQ(DetectDevice(library, &prompter, &view, configuration), c.found);
        std::vector<std::string> expected{"show Автоопределение / автоматическое определение типа подключенного устройства"};
        expected.insert(expected.end(), c.counters.begin(), c.counters.end());
        expected.push_back("hide");
        EXPECT_EQ(view.detect, expected);
        EXPECT_EQ(configuration.DeviceId, c.found ? 9 : 0);
        if (c.found) {
            EXPECT_TRUE(prompter.prompts.empty());
        } else {
            ASSERT_EQ(prompter.prompts.size(), 1u);
            EXPECT_EQ(prompter.prompts[0].text, "Устройство Brisko (TR40, Orl) не подключено.");
            EXPECT_EQ(prompter.prompts[0].caption, "Информация");
            EXPECT_EQ(prompter.prompts[0].icon, PromptIcon::Warning);
        }
    }
    // A reply that fails its check sum fails detection too, and null prompter and view are
    // accepted.
    FakeDeviceLibrary damaged;
    damaged.infoIntact = false;
    TKeyboardConfiguration configuration;
    EXPECT_FALSE(DetectDevice(damaged, nullptr, nullptr, configuration)) << "an answer with a wrong check sum";
}

// A result of 1 means the version was read, and 0 means all five attempts failed. The device id 3
// and 2016 reach every read unchanged.
TEST(ReadControllerVersion, FiveAttemptsAtMost)
{
    for (const auto& [failures, result] : {std::pair{4, 1}, std::pair{5, 0}}) {
        FakeDeviceLibrary library;
        library.sizeReadFailures = failures;
        RecordingView view;
        DeviceDataInfo info;
        EXPECT_EQ(ReadControllerVersion(library, &view, 3, 2016, info), result);
        // Four failures and a success, or five failures: five reads either way, and never a sixth.
        EXPECT_EQ(std::count(library.log.begin(), library.log.end(), "ReadDataSize 3 2016"), 5);
        EXPECT_EQ(view.detect.front(), "show Контроллер / чтение версии контроллера подключенного устройства");
        EXPECT_EQ(view.detect.back(), "hide");
    }
}

// With default options the library opens in mode 0. The selection is fitted to the keyboard from
// its top-left cell: {2,3,2,3} on a 4 x 2 model becomes {2,3,5,4}, columns 2 to 5 and rows 3 to 4.
// The worker carries the configuration and info read during Prepare. The decoding table path is
// the program folder followed by the file the model names.
TEST(DeviceOperation, DownloadPreparesAWriterForTheFittedSelection)
{
    OperationFixture f;
    f.selection = {2, 3, 2, 3};
    const auto worker = f.prepare(DeviceMode::Download);
    ASSERT_NE(worker, nullptr);
    EXPECT_NE(dynamic_cast<TWriteThread*>(worker.get()), nullptr);
    EXPECT_FALSE(worker->ClearMode());
    EXPECT_EQ(f.selection, (GridRect{2, 3, 5, 4}));
    EXPECT_EQ(worker->Selection(), f.selection);
    EXPECT_EQ(worker->Configuration().DeviceId, 42);
    EXPECT_EQ(worker->Info().ControllerMinor, 2);
    EXPECT_EQ(worker->Document(), &f.document);
    EXPECT_EQ(f.models.lastTablePath, "/prog/TEST.TAB");
    EXPECT_EQ(f.view.modeText, "нормальный (для рабочих станций)");
    EXPECT_EQ(f.view.steps, (std::vector<std::string>{"определение подключенного устройства",
                                                      "определение версии контроллера устройства"}));
    // The library is closed even when Prepare succeeds. The id 42 found by detection is the one
    // passed to ReadDataSize, so the version read follows detection.
    EXPECT_EQ(f.library.log, (std::vector<std::string>{"Init 0", "ReadInformationString 170 1", "SetCheckMode 1",
                                                       "OutByte 245", "ReadDataSize 42 2016", "Close"}));
    EXPECT_TRUE(f.prompter.prompts.empty());
    // On success the dialog stays open for the worker.
    EXPECT_EQ(f.view.closed, 0);
}

// Download keeps the selection only when DownloadFromSelection is set. Upload fits it unless
// UploadInSelection is set, and Clear leaves it as it was. LoadReadWriteMode 1 opens the library
// in mode 1 and shows the protected-mode text. Only Upload yields a TReadThread, and only Clear
// skips both the decoding table and the document.
TEST(DeviceOperation, SelectionSettingsAndModes)
{
    struct Case { DeviceMode mode; bool fromSelection; bool inSelection; GridRect after; bool clear; };
    const Case cases[] = {
        {DeviceMode::Download, true, false, {2, 3, 3, 3}, false},
        {DeviceMode::Upload, false, false, {2, 3, 5, 4}, false},
        {DeviceMode::Upload, false, true, {2, 3, 3, 3}, false},
        {DeviceMode::Clear, false, false, {2, 3, 3, 3}, true},
    };
    for (const Case& c : cases) {
        OperationFixture f;
        f.options.DownloadFromSelection = c.fromSelection;
        f.options.UploadInSelection = c.inSelection;
        f.options.LoadReadWriteMode = 1;
        const auto worker = f.prepare(c.mode);
        ASSERT_NE(worker, nullptr);
        EXPECT_EQ(f.selection, c.after) << int(c.mode);
        EXPECT_EQ(dynamic_cast<TReadThread*>(worker.get()) != nullptr, c.mode == DeviceMode::Upload);
        EXPECT_EQ(worker->ClearMode(), c.clear);
        EXPECT_EQ(worker->Document(), c.clear ? nullptr : &f.document);
        EXPECT_EQ(f.library.log.front(), "Init 1");
        EXPECT_EQ(f.view.modeText, "защищенный (для портативных компьютеров)");
        EXPECT_EQ(f.models.lastTablePath.empty(), c.clear) << "clearing loads no decoding table";
    }
}

// Every early stop makes Prepare return null and record the reason in Stopped. It shows exactly
// one prompt with its own caption and icon, closes the library and closes the dialog once. The
// remarks list is shown only when the remarks question is declined. The selection {1,1,5,2} is one
// column wider than the 4 x 2 keyboard, so the size question is asked and answered No. The table
// message ends with the program folder that was searched.
TEST(DeviceOperation, EveryEarlyStop)
{
    struct Case {
        const char* name;
        std::function<void(OperationFixture&)> arrange;
        DeviceStop stop;
        std::string message;
        std::string caption;
        PromptIcon icon;
    };
    const Case cases[] = {
        {"absent", [](OperationFixture& f) { f.library.present = false; }, DeviceStop::NotConnected,
         devicetext::kNotConnected, kCaptionInformation, PromptIcon::Warning},
        {"table", [](OperationFixture& f) { f.models.tableLoads = false; }, DeviceStop::DecodingTable,
         "Ошибка чтения файла декодирующей таблицы. Ошибочный путь (/prog/)", kCaptionError, PromptIcon::Error},
        {"selection", [](OperationFixture& f) { f.selection = {1, 1, 5, 2}; f.prompter.answers = {PromptAnswer::No}; },
         DeviceStop::SelectionDeclined, devicetext::kSelectionTooLarge, kCaptionWarning, PromptIcon::Information},
        {"remarks",
         [](OperationFixture& f) {
             // A note on level 2 while the maximum level is 0 raises the remarks question, and No
             // stops the operation.
             f.document.SetMaxLevel(0);
             KeyPtr key = NewKey();
             key->Levels[2].Note = "x";
             f.document.PutKey(3, 3, std::move(key));
             f.prompter.answers = {PromptAnswer::No};
         },
         DeviceStop::RemarksDeclined, devicetext::kCheckRemarks, kCaptionWarning, PromptIcon::Warning},
        {"controller", [](OperationFixture& f) { f.library.sizeReadFailures = 5; }, DeviceStop::ControllerVersion,
         devicetext::kControllerVersionError, kCaptionError, PromptIcon::Error},
    };
    for (const Case& c : cases) {
        OperationFixture f;
        c.arrange(f);
        EXPECT_EQ(f.prepare(DeviceMode::Download), nullptr) << c.name;
        EXPECT_EQ(f.operation->Stopped(), c.stop) << c.name;
        ASSERT_EQ(f.prompter.prompts.size(), 1u) << c.name;
        EXPECT_EQ(f.prompter.prompts[0].text, c.message) << c.name;
        EXPECT_EQ(f.prompter.prompts[0].caption, c.caption) << c.name;
        EXPECT_EQ(f.prompter.prompts[0].icon, c.icon) << c.name;
        EXPECT_EQ(f.library.log.back(), "Close") << c.name;
        EXPECT_FALSE(f.library.open) << c.name;
        EXPECT_EQ(f.view.closed, 1) << c.name;
        EXPECT_EQ(f.view.remarksShown, c.stop == DeviceStop::RemarksDeclined ? 1 : 0) << c.name;
        // A failed version read resets the keyboard before stopping: the last step shown is the
        // reset, and OutByteFF is logged.
        if (c.stop == DeviceStop::ControllerVersion) {
            EXPECT_EQ(f.view.steps.back(), "сброс клавиатуры");
            EXPECT_TRUE(f.library.logged("OutByteFF"));
        }
    }
}

// A size question comes only when the selection is bigger than the keyboard. {1,1,4,2} is exactly
// 4 x 2 and asks nothing. {1,1,5,2} asks once, and with no answer scripted the Upload is still
// expected to go on.
TEST(DeviceOperation, QuestionsAnsweredYesGoOnAndExactSizeAsksNothing)
{
    OperationFixture f;
    f.selection = {1, 1, 4, 2};          // exactly the keyboard
    EXPECT_NE(f.prepare(DeviceMode::Download), nullptr);
    EXPECT_TRUE(f.prompter.prompts.empty());

    OperationFixture g;
    g.selection = {1, 1, 5, 2};          // one column more
    EXPECT_NE(g.prepare(DeviceMode::Upload), nullptr);
    EXPECT_EQ(g.prompter.texts(), std::vector<std::string>{devicetext::kSelectionTooLarge});

    OperationFixture h;                  // clearing never looks at a selection or the layout
    h.selection = {1, 1, 200, 200};
    EXPECT_NE(h.prepare(DeviceMode::Clear), nullptr);
    EXPECT_TRUE(h.prompter.prompts.empty());
}

// Cancel returns whether the dialog was closed. A running Download asks kCancelDownload first and
// keeps going after Yes. Upload stops without asking, and Clear is neither asked about nor
// stopped. Answers are scripted after Prepare, so they can only serve the cancel question.
TEST(DeviceOperation, CancelByMode)
{
    struct Case { DeviceMode mode; std::vector<PromptAnswer> answers; bool closes; bool terminated; std::size_t asked; };
    const Case cases[] = {
        {DeviceMode::Download, {PromptAnswer::Yes}, false, false, 1},
        {DeviceMode::Download, {PromptAnswer::No}, true, true, 1},
        {DeviceMode::Upload, {}, true, true, 0},
        {DeviceMode::Clear, {}, false, false, 0},
    };
    for (const Case& c : cases) {
        OperationFixture f;
        auto worker = f.prepare(c.mode);
        ASSERT_NE(worker, nullptr);
        f.prompter.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(f.operation->Cancel(c.mode, *worker), c.closes);
        EXPECT_EQ(worker->Terminated(), c.terminated);
        EXPECT_EQ(f.view.closed, c.closes ? 1 : 0);
        ASSERT_EQ(f.prompter.prompts.size(), c.asked);
        if (c.asked) {
            EXPECT_EQ(f.prompter.prompts[0].text, devicetext::kCancelDownload);
            EXPECT_EQ(f.prompter.prompts[0].icon, PromptIcon::Question);
        }
    }
}

// Caption gives fixed titles for Download and Upload whatever text is passed, and returns the
// passed text for Clear. LayoutFieldText shows the given default until the document has a file,
// then only the file name, split at a slash or a backslash. With no document it shows the
// empty-layout text. ConfirmClearMemory is true only for Yes.
TEST(DeviceOperation, DialogTexts)
{
    EXPECT_EQ(DeviceOperation::Caption(DeviceMode::Download, "Чтение"), "Загрузка");
    EXPECT_EQ(DeviceOperation::Caption(DeviceMode::Upload, "Загрузка"), "Чтение");
    EXPECT_EQ(DeviceOperation::Caption(DeviceMode::Clear, "Чтение"), "Чтение");

    TVM2Document document;
    EXPECT_EQ(DeviceOperation::LayoutFieldText(&document, "Раскладка1"), "Раскладка1");
    for (const char* path : {"/home/u/layouts/касса.vmd", "C:\\layouts\\касса.vmd", "касса.vmd"}) {
        document.SetFileName(path);
        document.SetHasFile(true);
        EXPECT_EQ(DeviceOperation::LayoutFieldText(&document, "Раскладка1"), "касса.vmd") << path;
    }
    EXPECT_EQ(DeviceOperation::LayoutFieldText(nullptr, "Раскладка1"), "Пустая");

    for (PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No}) {
        ScriptedPrompter prompter;
        prompter.answers = {answer};
        EXPECT_EQ(DeviceOperation::ConfirmClearMemory(&prompter), answer == PromptAnswer::Yes);
        ASSERT_EQ(prompter.prompts.size(), 1u);
        EXPECT_EQ(prompter.prompts[0].text, "Память устройства будет очищена. Продолжить?");
        EXPECT_EQ(prompter.prompts[0].caption, "Внимание");
        EXPECT_EQ(prompter.prompts[0].icon, PromptIcon::Question);
    }
    EXPECT_FALSE(DeviceOperation::ConfirmClearMemory(nullptr)) << "nobody to ask: nothing is cleared";
}

// A download whose data and record are written already cannot keep the cancel question's promise: it
// says so and does not ask.
TEST(DeviceOperation, CancellingACompleteDownloadSaysItCannotBeStopped)
{
    OperationFixture f;
    auto worker = f.prepare(DeviceMode::Download);
    ASSERT_NE(worker, nullptr);
    // Execute is called directly, so the download runs to its end here and its outcome can be
    // checked before Cancel.
    worker->Execute();
    ASSERT_EQ(worker->Outcome(), DeviceOutcome::Done);
    // Execute closes the dialog itself, so the count is reset to see whether Cancel would close it
    // a second time.
    f.view.closed = 0;
    EXPECT_FALSE(f.operation->Cancel(DeviceMode::Download, *worker));
    EXPECT_FALSE(worker->Terminated());
    EXPECT_EQ(f.view.closed, 0) << "the worker closes the dialog itself";
    ASSERT_EQ(f.prompter.prompts.size(), 1u);
    EXPECT_EQ(f.prompter.prompts[0].text, devicetext::kDownloadAlreadyWritten);
    EXPECT_EQ(f.prompter.prompts[0].icon, PromptIcon::Information);
}

// A NotRun line depends on why Prepare stopped: a declined question reads as cancelled, and a
// failure as not done. The damaged flag adds that the device memory was not cleared.
TEST(DeviceOperation, OutcomeLines)
{
    struct Case {
        DeviceMode mode;
        DeviceOutcome outcome;
        DeviceStop stopped;
        bool damaged;
        std::string line;
    };
    const Case cases[] = {
        {DeviceMode::Download, DeviceOutcome::Done, DeviceStop::None, false, "Загрузка выполнена"},
        {DeviceMode::Download, DeviceOutcome::WriteError, DeviceStop::None, false, "Загрузка не выполнена"},
        {DeviceMode::Download, DeviceOutcome::WriteError, DeviceStop::None, true,
         "Загрузка не выполнена, память устройства не очищена"},
        {DeviceMode::Download, DeviceOutcome::Cancelled, DeviceStop::None, false, "Загрузка отменена"},
        {DeviceMode::Download, DeviceOutcome::NotRun, DeviceStop::NotConnected, false, "Загрузка не выполнена"},
        {DeviceMode::Download, DeviceOutcome::NotRun, DeviceStop::RemarksDeclined, false, "Загрузка отменена"},
        {DeviceMode::Upload, DeviceOutcome::Done, DeviceStop::None, false, "Чтение выполнено"},
        {DeviceMode::Upload, DeviceOutcome::CrcError, DeviceStop::None, false, "Чтение не выполнено"},
        {DeviceMode::Upload, DeviceOutcome::NotRun, DeviceStop::SelectionDeclined, false, "Чтение отменено"},
        {DeviceMode::Upload, DeviceOutcome::Cancelled, DeviceStop::None, false, "Чтение отменено"},
        {DeviceMode::Clear, DeviceOutcome::Done, DeviceStop::None, false, "Очистка памяти выполнена"},
        {DeviceMode::Clear, DeviceOutcome::NotRun, DeviceStop::ControllerVersion, false,
         "Очистка памяти не выполнена"},
        {DeviceMode::Clear, DeviceOutcome::NotRun, DeviceStop::Declined, false, "Очистка памяти отменена"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceOutcomeText(c.mode, c.outcome, c.stopped, c.damaged), c.line);
}

// What was found wrong in the keyboard's state file or in the model files is named, file and line, in
// the message the user gets anyway.
TEST(DeviceOperation, ProblemsOfTheFilesAreNamedInTheMessages)
{
    namespace fs = std::filesystem;
    // A randomly named folder under the temp directory keeps separate runs from sharing files. The
    // program path ends with a slash because the messages append file names directly to it.
    const fs::path dir = fs::temp_directory_path() / ("vm-devproblems-" + std::to_string(std::random_device()()));
    fs::create_directories(dir);
    const std::string exePath = dir.string() + "/";
    std::ofstream(dir / "DEVICES.TYP", std::ios::binary)
        << "[21]\nTitle=T\nAbout=A\nText=X\nNumeration=0\nKeyCount=4\nColumns=2\nRows=2\nSize=1024\nCheckType=0\n"
           "TranslateFile=SHORT.TAB\n[23]\nTitle=Сломанная\n";
    std::ofstream(dir / "SHORT.TAB", std::ios::binary) << "0 0 0 0\n";
    FileKbDesc models(exePath);
    models.Initialization("Vormatic");

    struct Case {
        const char* model;
        std::string start;
        std::string named;
    };
    // Each message starts with the decoding table error and the program folder. Then, after a
    // blank line, comes the problem with its file and line: the model 23 section of DEVICES.TYP,
    // or the full path of SHORT.TAB for model 21, where a key is reported missing.
    const Case cases[] = {
        {"23", devicetext::kDecodingTableError + exePath + ")\n\nDEVICES.TYP, строка 12: модель 23: ",
         "DEVICES.TYP, строка 12"},
        {"21", devicetext::kDecodingTableError + exePath + ")\n\n" + exePath + "SHORT.TAB, ", "нет клавиши"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        FakeDeviceLibrary library;
        library.configuration.DeviceModel = c.model;
        ScriptedPrompter prompter;
        DeviceOperation operation(library, models, exePath, DeviceOptions(), &prompter, nullptr);
        TVM2Document document;
        GridRect selection{1, 1, 1, 1};
        EXPECT_EQ(operation.Prepare(DeviceMode::Download, &document, selection), nullptr);
        ASSERT_EQ(prompter.prompts.size(), 1u);
        // rfind with position 0 can match only at the start, so this checks that the text begins
        // with the expected prefix.
        EXPECT_EQ(prompter.prompts[0].text.rfind(c.start, 0), 0u) << prompter.prompts[0].text;
        EXPECT_NE(prompter.prompts[0].text.find(c.named), std::string::npos);
    }

    // The series check quotes the same DEVICES.TYP line after its own message.
    ScriptedPrompter series;
    EXPECT_FALSE(CheckSeriesSupported(models, "23", &series));
    ASSERT_EQ(series.prompts.size(), 1u);
    EXPECT_EQ(series.prompts[0].text.rfind(std::string(devicetext::kUnsupportedSeries) + "\n\nDEVICES.TYP, строка 12", 0),
              0u);

    // DetectDevice and SendCodeInterval both append the problem the library reports to the
    // not-connected message, after a blank line. SendCodeInterval also accepts a null document.
    FakeDeviceLibrary absent;
    absent.present = false;
    absent.problem = "Файл состояния клавиатуры: /k.state, строка 35: неизвестный ключ \"x\"";
    ScriptedPrompter detection;
    TKeyboardConfiguration configuration;
    EXPECT_FALSE(DetectDevice(absent, &detection, nullptr, configuration));
    EXPECT_FALSE(SendCodeInterval(absent, nullptr, 3, &detection));
    ASSERT_EQ(detection.prompts.size(), 2u);
    for (const Prompt& p : detection.prompts)
        EXPECT_EQ(p.text, std::string(devicetext::kNotConnected) + "\n\n" + absent.problem);
    fs::remove_all(dir);
}
