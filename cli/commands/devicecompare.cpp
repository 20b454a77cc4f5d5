/*
 * Reads a simulated keyboard through the device upload path and compares it with what a layout
 * file would place on it, printing each difference to standard output. runDeviceCompare removes
 * --password and --rect from args and then requires exactly one remaining argument, the layout
 * file. It opens the file and uploads the keyboard into a separate scratch document through
 * DeviceOperation. It then builds the image a download of the file would write, reads that image
 * back into a second document, and compares the two within the rectangle. The exit code is success
 * only when no difference is found.
 */
#include "devicecompare.h"

#include "clidevicedialog.h"
#include "cliprompter.h"
#include "command.h"
#include "exitcodes.h"
#include "fixedanswerprompter.h"
#include "layoutfileargument.h"
#include "optionvalue.h"

#include "core/device/deviceimage.h"
#include "core/device/deviceoperation.h"
#include "core/device/layoutcomparison.h"
#include "core/device/tiothread.h"
#include "core/model/tvm2document.h"
#include "core/shell/filekbdesc.h"
#include "platform/device/simulatedkeyboard.h"

#include <QString>

#include <ostream>
#include <sstream>

namespace vm::cli {

namespace {

const std::string kUsage = std::string(kDeviceCompareUsage) + " [--program-dir DIR] [--state FILE]";

} // namespace

int runDeviceCompare(std::vector<std::string>& args, const DeviceOptions& options,
                     const std::optional<SimulatedFaults>& faults, std::ostream& out, std::ostream& err)
{
    // Without --rect the whole grid, 1,1 to 255,255, is read and compared, and the password stays
    // empty.
    std::string rectText = "1,1,255,255", passwordText, error;
    const Taken password = takeOptionValue(args, "--password", passwordText, error);
    // Only Failed stops here; an absent option leaves its default text in place. Both options are
    // taken before the scan below, so they are no longer in args.
    if (password == Taken::Failed || takeOptionValue(args, "--rect", rectText, error) == Taken::Failed)
        return usageError(err, kUsage, error);
    // By now the known options are gone from args, so any argument still starting with "--" is
    // unknown.
    for (const std::string& a : args)
        if (a.starts_with("--"))
            return usageError(err, kUsage, "Неизвестный параметр: " + a);
    if (args.size() != 1)
        return usageError(err, kUsage, args.empty() ? "Не задан файл раскладки" : "Лишний параметр: " + args[1]);
    std::optional<GridRect> rect = parseRect(rectText);
    if (!rect)
        return usageError(err, kUsage, "Область задается как L,T,R,B: числа от 1 до 255, L <= R, T <= B");
    // The password has to fit code page 1251; utf8ToCp1251 gives an empty optional when it does
    // not.
    const std::optional<Cp1251String> passwordCp = utf8ToCp1251(passwordText);
    if (!passwordCp)
        return usageError(err, kUsage, "Пароль содержит символы вне кодовой страницы 1251");

    TVM2Document layout;
    // Any question that opening the file asks through this prompter is answered yes without
    // stopping.
    FixedAnswerPrompter convert(PromptAnswer::Yes);
    if (const int opened = openLayoutFile(args.front(), *passwordCp, convert, layout, err); opened != ExitSuccess)
        return opened;

    const Settings settings = loadProgramSettings();
    FileKbDesc models(options.programDir);
    models.Initialization("Vormatic");
    SimulatedKeyboard keyboard(options.statePath());
    // Faults are applied to the simulated keyboard only when the caller supplied them.
    if (faults)
        keyboard.setFaults(*faults);
    CliPrompter prompter(err, options.answerNo);
    // The steps of the reading are not the answer: they stay off standard output.
    std::ostringstream steps;
    // The dialog writes into the local stream, which is never printed, so only differences reach
    // standard output.
    CliDeviceDialog dialog(steps);
    vm::DeviceOptions deviceOptions = vm::DeviceOptions::From(settings);
    // The options start from the program settings. The transfer mode then comes from the command
    // options, and the two flags are fixed whatever the settings say.
    deviceOptions.LoadReadWriteMode = options.transferMode(settings);
    deviceOptions.UploadInCard = true;
    deviceOptions.DownloadIgnoreEmptyKeys = false;

    // The keyboard is read into a scratch layout; the file's layout is never touched.
    TVM2Document keyboardLayout;
    DeviceOperation operation(keyboard, models, options.programDir, deviceOptions, &prompter, &dialog);
    // A null worker means the operation could not start. A problem with the state file is then
    // explained by the keyboard's lastError.
    std::unique_ptr<TIOThread> worker = operation.Prepare(DeviceMode::Upload, &keyboardLayout, *rect);
    if (!worker) {
        if (!keyboard.lastError().empty())
            err << "Файл состояния клавиатуры: " << keyboard.lastError() << '\n';
        return ExitFailure;
    }
    worker->Execute();
    if (worker->Outcome() != DeviceOutcome::Done) {
        // When the prompter has already reported a message, no generic line is added.
        if (prompter.LastMessage().empty())
            err << "Операция не выполнена\n";
        return ExitFailure;
    }
    const std::string& model = operation.Configuration().DeviceModel;
    // The expected image uses the model and device id from the configuration the upload just read,
    // with clear mode off and the group mode from settings. Reading it back puts the expected side
    // in the same document form as the uploaded keyboard.
    const DeviceImage expected = BuildDeviceImage(&layout, models, model, operation.Configuration().DeviceId, false,
                                                  *rect, settings.groupDownloadMode());
    TVM2Document expectedLayout;
    ReadImageIntoLayout(expected, expectedLayout, models, model, *rect);
    const std::vector<LayoutDifference> differences = CompareLayouts(expectedLayout, keyboardLayout, *rect);
    for (const LayoutDifference& d : differences)
        out << DifferenceText(d) << '\n';
    // Any difference at all makes the exit code a failure.
    return differences.empty() ? ExitSuccess : ExitFailure;
}

} // namespace vm::cli
