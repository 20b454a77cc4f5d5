// vormatic-cli try: what a keyboard programmed with a layout would send for key presses and card swipes,
// with no keyboard at all: the layout is compiled for the model and run by the keyboard's program.
#include "command.h"
#include "deviceoptions.h"
#include "exitcodes.h"
#include "fixedanswerprompter.h"
#include "layoutfileargument.h"
#include "modelargument.h"
#include "optionvalue.h"

#include "core/device/deviceimage.h"
#include "core/device/firmwarescript.h"
#include "core/model/tvm2document.h"
#include "core/shell/filekbdesc.h"

#include <ostream>

namespace {

using namespace vm;
using namespace vm::cli;

constexpr const char* kUsage = "try LAYOUT --model ID [--password TEXT] [--rect L,T,R,B] [--program-dir DIR] EVENT...";

int runTry(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // The arguments are copied because the option readers remove what they take from the list.
    std::vector<std::string> args = arguments;
    std::string error;
    // Only --program-dir is taken here. --state, --protected and --no stay in args, and the "--"
    // check below refuses them.
    const std::optional<cli::DeviceOptions> options = takeDeviceOptions(args, OptionProgramDir, error);
    if (!options)
        return usageError(err, kUsage, error);
    // Without --rect the area is 1,1,255,255, the whole range parseRect accepts.
    std::string modelText, rectText = "1,1,255,255", passwordText;
    const Taken password = takeOptionValue(args, "--password", passwordText, error);
    // --model must be present, while --rect and --password may be left out but not malformed. When
    // no message was set, the fault reported is the missing --model.
    if (takeOptionValue(args, "--model", modelText, error) != Taken::Found
        || takeOptionValue(args, "--rect", rectText, error) == Taken::Failed || password == Taken::Failed)
        return usageError(err, kUsage, error.empty() ? "Нужен --model" : error);
    for (const std::string& a : args)
        if (a.starts_with("--"))
            return usageError(err, kUsage, "Неизвестный параметр: " + a);
    // The first remaining argument is the layout file, and every later one is an event.
    if (args.empty())
        return usageError(err, kUsage, "Не задан файл раскладки");
    const std::optional<GridRect> rect = parseRect(rectText);
    if (!rect)
        return usageError(err, kUsage, "Область задается как L,T,R,B: числа от 1 до 255, L <= R, T <= B");
    std::vector<FirmwareEvent> events;
    // Starting at 1 skips the layout path. All events are parsed before any file is read, so a bad
    // event fails before the model or layout is loaded.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::optional<FirmwareEvent> event = ParseFirmwareEvent(args[i], error);
        if (!event)
            return usageError(err, kUsage, error);
        events.push_back(*event);
    }
    const std::optional<Cp1251String> passwordCp = utf8ToCp1251(passwordText);
    if (!passwordCp)
        return usageError(err, kUsage, "Пароль содержит символы вне кодовой страницы 1251");

    FileKbDesc models(options->programDir);
    // An empty model name means loadModelArgument has already written its message to err.
    const std::string model = loadModelArgument(models, modelText, options->programDir, err);
    if (model.empty())
        return ExitFailure;
    TVM2Document document;
    // The older-format question is answered Yes here, so such a file is converted without a
    // --convert option.
    FixedAnswerPrompter prompter(PromptAnswer::Yes);
    if (const int opened = openLayoutFile(args.front(), *passwordCp, prompter, document, err); opened != ExitSuccess)
        return opened;

    const DeviceImage image = BuildDeviceImage(&document, models, model, 0, false, *rect,
                                               loadProgramSettings().groupDownloadMode());
    // An image larger than the model's memory stops the run before any event is played.
    if (!ImageFits(image.size(), models.GetSize(model))) {
        err << MemoryMessage(image.size(), models.GetSize(model)) << '\n';
        return ExitFailure;
    }
    KeyboardFirmware firmware(image, models.GetWidthHeight(model).row + 1, document.CodeInterval());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string line = RunFirmwareEvent(firmware, events[i], error);
        // The first error stops the run with ExitFailure; the lines for earlier events are already
        // on out.
        if (!error.empty()) {
            err << error << '\n';
            return ExitFailure;
        }
        // Events that produce nothing print nothing. args[i + 1] echoes the event as typed, one
        // past i because args[0] is the layout.
        if (!line.empty())
            out << args[i + 1] << ": " << line << '\n';
    }
    return ExitSuccess;
}

const bool registered = vm::cli::registerCommand({"try", kUsage, runTry});

} // namespace
