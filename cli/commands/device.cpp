// vormatic-cli device: the keyboard operations of the program without its windows, through the maker's
// device library when one is installed, else against the simulated keyboard.
#include "clidevicedialog.h"
#include "devicecompare.h"
#include "devicepress.h"
#include "cliprompter.h"
#include "command.h"
#include "deviceoptions.h"
#include "exitcodes.h"
#include "fileexitcode.h"
#include "layoutfileargument.h"
#include "optionvalue.h"

#include "core/device/devicedatainfo.h"
#include "core/device/deviceinformation.h"
#include "core/device/devicemessages.h"
#include "core/device/deviceoperation.h"
#include "core/device/tiothread.h"
#include "core/model/tvm2document.h"
#include "core/shell/filekbdesc.h"
#include "core/shell/prompter.h"
#include "core/text/cp1251.h"
#include "hexargument.h"
#include "platform/device/loadeddevicelibrary.h"
#include "platform/device/simulatedkeyboard.h"

#include <QString>

#include <ostream>

namespace {

using namespace vm;
using namespace vm::cli;

// The one-line form shown by `vormatic-cli help`; the per-action forms are in kSubUsage.
constexpr const char* kUsage
    = "device create|info|download|upload|clear|interval|memory|press|compare ... [--program-dir DIR] [--state FILE] "
      "[--protected] [--no] [--faults LIST]";

// One entry per action, printed in full by this file's usageError. The press and compare forms
// come from their own headers.
const char* const kSubUsage[] = {
    "device create --model ID --device-id N [--controller MAJOR.MINOR] [--card-reader] [--smart-card] "
    "[--external-keyboard]",
    "device info",
    "device download LAYOUT [--rect L,T,R,B] [--group-mode 0|1|2] [--password TEXT] [--faults LIST]",
    "device upload OUT [--into LAYOUT] [--rect L,T,R,B] [--password TEXT] [--faults LIST]",
    "device clear [--faults LIST]",
    "device interval K",
    "device memory",
    kDevicePressUsage,
    kDeviceCompareUsage,
};

// The line of `device info` that says which keyboard answered.
constexpr const char* kConnectionCaption = "Связь с устройством";

// Local overload with two arguments, used by every action: it prints the reason and then each
// sub-usage line with the shared options appended. It returns ExitUsage.
int usageError(std::ostream& err, const std::string& what)
{
    err << what << "\nИспользование:\n";
    for (const char* line : kSubUsage)
        err << "  vormatic-cli " << line << " [--program-dir DIR] [--state FILE] [--protected] [--no]\n";
    return ExitUsage;
}

// The first argument left that looks like an option nobody took; empty when there is none.
std::string unknownOption(const std::vector<std::string>& args)
{
    // This is called after each known option has been taken, so any "--" text still left is one
    // nobody recognised. For example, from {"--rect", "1,1,2,2", "--foo"}, once --rect is taken,
    // "--foo" is returned.
    for (const std::string& a : args)
        if (a.starts_with("--"))
            return a;
    return {};
}

// Everything one device command works with.
struct DeviceRun {
    // The members are built in declaration order, so the settings are loaded before the body
    // derives deviceOptions from them.
    DeviceRun(const cli::DeviceOptions& options, std::ostream& out, std::ostream& err)
        : cliOptions(options), settings(loadProgramSettings()), models(options.programDir),
          keyboard(options.statePath()),
          prompter(err, options.answerNo), dialog(out), err(err)
    {
        models.Initialization("Vormatic");
        deviceOptions = vm::DeviceOptions::From(settings);
        // The transfer mode from the command line replaces the one read from the settings.
        // transferMode also receives the settings, so its result can depend on them.
        deviceOptions.LoadReadWriteMode = options.transferMode(settings);
    }

    // The keyboard the operations talk to.
    DeviceLibrary& device() { return library ? static_cast<DeviceLibrary&>(*library) : keyboard; }

    // The maker's library takes the place of the simulated keyboard when it is installed and complete.
    void useInstalledLibrary()
    {
        // find returns a library and a problem text. When there is a problem, it is printed, and a
        // null library makes device() fall back to the simulated keyboard.
        LoadedDeviceLibrary::Loaded loaded = LoadedDeviceLibrary::find(QString::fromStdString(cliOptions.programDir));
        if (!loaded.problem.isEmpty())
            err << loaded.problem.toStdString() << " Используется имитатор клавиатуры.\n";
        library = std::move(loaded.library);
    }

    // A broken state file is reported; the keyboard then counts as not connected. The device steps
    // name it in their own message already; this is for the commands that read the state directly.
    void reportStateProblem()
    {
        // Reports only when the simulated keyboard recorded an error reading its state file.
        if (!keyboard.lastError().empty())
            err << "Файл состояния клавиатуры: " << keyboard.lastError() << '\n';
    }

    cli::DeviceOptions cliOptions;
    Settings settings;
    FileKbDesc models;
    SimulatedKeyboard keyboard;
    // Stays null unless useInstalledLibrary loads one; device() picks the simulated keyboard while
    // it is null.
    std::unique_ptr<LoadedDeviceLibrary> library;
    CliPrompter prompter;
    CliDeviceDialog dialog;
    vm::DeviceOptions deviceOptions;
    // The error stream of the command, also used by the run helpers below.
    std::ostream& err;
};

// Layout passwords are passed on in code page 1251, so a password that cannot be converted ends
// with ExitUsage before the file is opened.
int openLayout(const std::string& path, const std::string& password, Prompter& prompter, TVM2Document& document,
               std::ostream& err)
{
    const std::optional<Cp1251String> answer = utf8ToCp1251(password);
    if (!answer) {
        err << "Пароль содержит символы вне кодовой страницы 1251\n";
        return ExitUsage;
    }
    return cli::openLayoutFile(path, *answer, prompter, document, err);
}

// Runs an operation the way the device dialog does; the worker's outcome decides the exit code.
int runOperation(DeviceRun& run, DeviceMode mode, TVM2Document* document, GridRect selection)
{
    // The operation gets the terminal prompter and dialog, so its questions and progress go to the
    // terminal instead of to windows.
    DeviceOperation operation(run.device(), run.models, run.cliOptions.programDir, run.deviceOptions, &run.prompter,
                              &run.dialog);
    std::unique_ptr<TIOThread> worker = operation.Prepare(mode, document, selection);
    // A null worker means Prepare did not set up an operation, which counts as a failure.
    if (!worker)
        return ExitFailure;
    // Execute is called on this thread, so the Outcome read below is final.
    worker->Execute();
    // The percent is printed whether or not the operation finished.
    run.dialog.PrintPercent();
    if (worker->Outcome() != DeviceOutcome::Done) {
        // A cancelled run and the other quiet ends still need a word on the terminal.
        if (run.prompter.LastMessage().empty())
            run.err << "Операция не выполнена\n";
        return ExitFailure;
    }
    return ExitSuccess;
}

int runCreate(DeviceRun& run, std::vector<std::string>& args, std::ostream& out)
{
    // The controller version defaults to "1.0". --model and --device-id must both be found, while
    // --controller is rejected only when its value fails to parse.
    std::string modelText, idText, controllerText = "1.0", error;
    if (takeOptionValue(args, "--model", modelText, error) != Taken::Found
        || takeOptionValue(args, "--device-id", idText, error) != Taken::Found
        || takeOptionValue(args, "--controller", controllerText, error) == Taken::Failed)
        return usageError(run.err, error.empty() ? "Нужны --model и --device-id" : error);
    const bool card = takeFlag(args, "--card-reader");
    const bool smart = takeFlag(args, "--smart-card");
    const bool external = takeFlag(args, "--external-keyboard");
    if (const std::string a = unknownOption(args); !a.empty())
        return usageError(run.err, "Неизвестный параметр: " + a);
    if (!args.empty())
        return usageError(run.err, "Лишний параметр: " + args.front());
    // The model text is put in canonical form before the catalog lookup.
    const KeyboardModel* model = run.models.catalog().find(canonicalModelId(modelText));
    if (!model) {
        run.err << "Модель " << modelText << " не описана в " << run.cliOptions.programDir << FileKbDesc::kModelListFile
                << '\n';
        return ExitFailure;
    }
    // The range 0 to 65535 makes the cast to std::uint16_t below exact.
    const std::optional<long> id = parseNumber(idText, 0, 65535);
    if (!id)
        return usageError(run.err, "Номер устройства должен быть от 0 до 65535");
    // The version is split at the first dot: "2.15" gives major 2 and minor 15. Without a dot, as
    // in "2", minor stays empty and the usage error follows.
    const std::size_t dot = controllerText.find('.');
    const std::optional<long> major = parseNumber(controllerText.substr(0, dot), 0, 255);
    const std::optional<long> minor
        = dot == std::string::npos ? std::nullopt : parseNumber(controllerText.substr(dot + 1), 0, 255);
    if (!major || !minor)
        return usageError(run.err, "Версия контроллера пишется как MAJOR.MINOR, числа от 0 до 255");

    // forModel gives nothing for a model whose memory is smaller than kMinMemorySize, as the
    // message below states.
    std::optional<SimulatedKeyboardState> state = SimulatedKeyboardState::forModel(
        run.models, model->id, static_cast<std::uint16_t>(*id), static_cast<std::uint8_t>(*major),
        static_cast<std::uint8_t>(*minor));
    if (!state) {
        run.err << "Модель " << modelText << " не подходит для клавиатуры: нужен объем памяти не меньше "
                << SimulatedKeyboardState::kMinMemorySize << " байт\n";
        return ExitFailure;
    }
    state->CardReader = card;
    state->SmartCardReader = smart;
    state->ExternalKeyboard = external;
    // setState answers with problem text, which is empty on success.
    const std::string problem = run.keyboard.setState(*state);
    if (!problem.empty()) {
        run.err << problem << '\n';
        return ExitFailure;
    }
    // The path of the state file is printed, so scripts can pass it to --state later.
    out << run.keyboard.statePath().toStdString() << '\n';
    return ExitSuccess;
}

int runInfo(DeviceRun& run, std::vector<std::string>& args, std::ostream& out)
{
    if (!args.empty())
        return usageError(run.err, "Лишний параметр: " + args.front());
    // Starts true, so only a check inside the callback can make it false. The exit code needs both
    // the shown information and a supported series.
    bool supported = true;
    const bool shown = RunDeviceInformation(
        run.device(), run.models, run.deviceOptions.LoadReadWriteMode, &run.prompter, nullptr,
        [&](const DeviceInformation& information) {
            // One tab-separated name and value per line, followed by a line naming the keyboard
            // that answered.
            for (const auto& [name, value] : DeviceInformationRows(information, run.models))
                out << name << '\t' << value << '\n';
            out << kConnectionCaption << '\t' << run.device().Description() << '\n';
            out.flush();
            // The check gets the prompter, so any message it gives goes to the error stream.
            supported = CheckSeriesSupported(run.models, information.Configuration.DeviceModel, &run.prompter);
        });
    return shown && supported ? ExitSuccess : ExitFailure;
}

// The options download and upload share: --rect, --password and one of their own.
struct TransferOptions {
    GridRect Rect;
    std::string Password;
    std::string Own;  // the value of the command's own option, empty when not given
};

int takeTransferOptions(DeviceRun& run, std::vector<std::string>& args, const char* ownOption,
                        TransferOptions& options)
{
    // Without --rect, the area is the single cell 1,1.
    std::string rectText = "1,1,1,1", error;
    // All three options are taken before unknownOption runs, so none of them is reported as
    // unknown.
    if (takeOptionValue(args, "--rect", rectText, error) == Taken::Failed
        || takeOptionValue(args, ownOption, options.Own, error) == Taken::Failed
        || takeOptionValue(args, "--password", options.Password, error) == Taken::Failed)
        return usageError(run.err, error);
    if (const std::string a = unknownOption(args); !a.empty())
        return usageError(run.err, "Неизвестный параметр: " + a);
    // According to its message, parseRect accepts numbers from 1 to 255 with L <= R and T <= B.
    const std::optional<GridRect> rect = parseRect(rectText);
    if (!rect)
        return usageError(run.err, "Область задается как L,T,R,B: числа от 1 до 255, L <= R, T <= B");
    options.Rect = *rect;
    return ExitSuccess;
}

int runDownload(DeviceRun& run, std::vector<std::string>& args)
{
    TransferOptions options;
    if (const int code = takeTransferOptions(run, args, "--group-mode", options); code != ExitSuccess)
        return code;
    const std::string& groupText = options.Own;
    // Without --group-mode, the group mode read from the settings stays in effect.
    if (!groupText.empty()) {
        const std::optional<long> mode = parseNumber(groupText, 0, 2);
        if (!mode)
            return usageError(run.err, "Режим групп: 0, 1 или 2");
        run.deviceOptions.GroupDownloadMode = static_cast<int>(*mode);
    }
    // After the options are taken, exactly one argument must be left, the layout file. When there
    // are more, the second is named as extra.
    if (args.size() != 1)
        return usageError(run.err, args.empty() ? "Не задан файл раскладки" : "Лишний параметр: " + args[1]);
    TVM2Document document;
    if (const int code = openLayout(args.front(), options.Password, run.prompter, document, run.err);
        code != ExitSuccess)
        return code;
    return runOperation(run, DeviceMode::Download, &document, options.Rect);
}

int runUpload(DeviceRun& run, std::vector<std::string>& args)
{
    TransferOptions options;
    if (const int code = takeTransferOptions(run, args, "--into", options); code != ExitSuccess)
        return code;
    const std::string& into = options.Own;
    if (args.size() != 1)
        return usageError(run.err, args.empty() ? "Не задан файл для записи" : "Лишний параметр: " + args[1]);
    TVM2Document document;
    // With --into, the upload goes into an existing layout; otherwise into an empty document.
    // Either way the result is saved to OUT, for example `upload out.vmd --into base.vmd`.
    if (!into.empty()) {
        if (const int code = openLayout(into, options.Password, run.prompter, document, run.err);
            code != ExitSuccess)
            return code;
    }
    if (const int code = runOperation(run, DeviceMode::Upload, &document, options.Rect); code != ExitSuccess)
        return code;
    const std::string& out = args.front();
    // The file is written only after the operation has succeeded, so a failed upload leaves OUT
    // untouched.
    const FileResult saved = document.SaveToFile(out);
    return saved.IsOk() ? ExitSuccess : reportWriteFailure(out, run.err);
}

int runClear(DeviceRun& run, std::vector<std::string>& args)
{
    if (!args.empty())
        return usageError(run.err, "Лишний параметр: " + args.front());
    // The question goes through the prompter, which answers Yes, or No under --no. When
    // ConfirmClearMemory returns false, nothing is sent and the exit code is ExitFailure.
    if (!DeviceOperation::ConfirmClearMemory(&run.prompter))
        return ExitFailure;
    // Clearing works on no document and no area, so a default rectangle is passed.
    GridRect none;
    return runOperation(run, DeviceMode::Clear, nullptr, none);
}

int runInterval(DeviceRun& run, std::vector<std::string>& args)
{
    if (args.size() != 1)
        return usageError(run.err, args.empty() ? "Не задан интервал" : "Лишний параметр: " + args[1]);
    // K is the number of 1.6 ms steps, so 15 gives 24 ms.
    const std::optional<long> k = parseNumber(args.front(), 1, 15);
    if (!k)
        return usageError(run.err, "Интервал задается числом от 1 до 15 (шагов по 1,6 мс)");
    return SendCodeInterval(run.device(), nullptr, static_cast<int>(*k), &run.prompter) ? ExitSuccess : ExitFailure;
}

int runMemory(DeviceRun& run, std::vector<std::string>& args, std::ostream& out)
{
    if (!args.empty())
        return usageError(run.err, "Лишний параметр: " + args.front());
    // Reads the simulated keyboard's state directly; runDevice never loads the maker's library for
    // this action.
    const std::optional<SimulatedKeyboardState> state = run.keyboard.state();
    if (!state) {
        run.reportStateProblem();
        run.err << devicetext::kNotConnected << '\n';
        return ExitFailure;
    }
    // The first line holds the information block's bytes in hex. The second holds memory up to
    // DataSize, cut to the memory actually present: with DataSize 100 and 32768 bytes of memory,
    // 100 bytes are shown.
    const auto info = state->Info.toBytes();
    out << formatHexBytes(std::string(info.begin(), info.end())) << '\n';
    const std::size_t size = std::min<std::size_t>(state->Info.DataSize, state->Memory.size());
    out << formatHexBytes(std::string(state->Memory.begin(), state->Memory.begin() + static_cast<long>(size))) << '\n';
    return ExitSuccess;
}

int runDevice(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty())
        return usageError(err, "Не задано действие");
    // The action must come first; everything after it is searched for options.
    const std::string action = arguments.front();
    std::vector<std::string> args(arguments.begin() + 1, arguments.end());
    std::string error;
    // The shared options are taken before the action is dispatched, so they may stand anywhere
    // after the action.
    const std::optional<cli::DeviceOptions> options = takeDeviceOptions(args, AllDeviceOptions, error);
    if (!options)
        return usageError(err, error);
    std::string faultText;
    // --faults is taken here for every action; only a value that fails to parse is an error.
    if (takeOptionValue(args, "--faults", faultText, error) == Taken::Failed)
        return usageError(err, error);
    std::optional<SimulatedFaults> faults;
    if (!faultText.empty() && !(faults = SimulatedFaults::parse(faultText, error)))
        return usageError(err, error);
    // press and compare build their own state from the options, so they return before a DeviceRun
    // exists.
    if (action == "press")
        return runDevicePress(args, *options, faults, out, err);
    if (action == "compare")
        return runDeviceCompare(args, *options, faults, out, err);
    DeviceRun run(*options, out, err);
    // The faults act on the simulated keyboard only.
    if (faults)
        run.keyboard.setFaults(*faults);
    // A state file or faults named on the command line, creating a keyboard and looking into its memory
    // are about the simulated keyboard itself.
    if (!options->stateFile && !faults && action != "create" && action != "memory")
        run.useInstalledLibrary();
    if (action == "create")
        return runCreate(run, args, out);
    if (action == "info")
        return runInfo(run, args, out);
    if (action == "download")
        return runDownload(run, args);
    if (action == "upload")
        return runUpload(run, args);
    if (action == "clear")
        return runClear(run, args);
    if (action == "interval")
        return runInterval(run, args);
    if (action == "memory")
        return runMemory(run, args, out);
    // Reached only when no action name matched.
    return usageError(err, "Неизвестное действие: " + action);
}

// Registration runs while this file's statics are initialised; the value itself is never read.
const bool registered = vm::cli::registerCommand({"device", kUsage, runDevice});

} // namespace
