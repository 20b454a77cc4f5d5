// vormatic-cli image: the memory image the download would write for a layout, as hexadecimal bytes.
#include "command.h"
#include "deviceoptions.h"
#include "exitcodes.h"
#include "fileexitcode.h"
#include "fixedanswerprompter.h"
#include "hexargument.h"
#include "modelargument.h"
#include "optionvalue.h"

#include "core/device/deviceimage.h"
#include "core/device/memorymeter.h"
#include "core/model/tvm2document.h"
#include "core/shell/filekbdesc.h"

#include <ostream>

namespace {

using namespace vm;
using namespace vm::cli;

constexpr const char* kUsage = "image LAYOUT --model ID --device-id N [--rect L,T,R,B] [--group-mode 0|1|2] "
                               "[--clear] [--program-dir DIR]";

int runImage(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // The take functions remove what they find, so they work on a copy of the arguments.
    std::vector<std::string> args = arguments;
    std::string error;
    const std::optional<cli::DeviceOptions> options = takeDeviceOptions(args, OptionProgramDir, error);
    if (!options)
        return usageError(err, kUsage, error);
    std::string modelText, idText, rectText = "1,1,255,255", groupText;
    // --model and --device-id must be Found, while --rect and --group-mode may be absent. When no
    // message was set, the default one names the two required options.
    if (takeOptionValue(args, "--model", modelText, error) != Taken::Found
        || takeOptionValue(args, "--device-id", idText, error) != Taken::Found
        || takeOptionValue(args, "--rect", rectText, error) == Taken::Failed
        || takeOptionValue(args, "--group-mode", groupText, error) == Taken::Failed)
        return usageError(err, kUsage, error.empty() ? "Нужны --model и --device-id" : error);
    // The flag is taken before the scan for unknown options so that it is not rejected as one.
    const bool clearMode = takeFlag(args, "--clear");
    for (const std::string& a : args)
        if (a.starts_with("--"))
            return usageError(err, kUsage, "Неизвестный параметр: " + a);
    if (args.size() != 1)
        return usageError(err, kUsage, args.empty() ? "Не задан файл раскладки" : "Лишний параметр: " + args[1]);
    // The range 0 to 65535 makes the uint16_t cast below lossless.
    const std::optional<long> id = parseNumber(idText, 0, 65535);
    if (!id)
        return usageError(err, kUsage, "Номер устройства должен быть от 0 до 65535");
    const std::optional<GridRect> rect = parseRect(rectText);
    if (!rect)
        return usageError(err, kUsage, "Область задается как L,T,R,B: числа от 1 до 255, L <= R, T <= B");
    // The group mode comes from program settings unless --group-mode gives 0, 1 or 2.
    int groupMode = loadProgramSettings().groupDownloadMode();
    if (!groupText.empty()) {
        const std::optional<long> mode = parseNumber(groupText, 0, 2);
        if (!mode)
            return usageError(err, kUsage, "Режим групп: 0, 1 или 2");
        groupMode = static_cast<int>(*mode);
    }

    FileKbDesc models(options->programDir);
    // loadModelArgument writes its own error to err and returns an empty string on failure.
    const std::string model = loadModelArgument(models, modelText, options->programDir, err);
    if (model.empty())
        return ExitFailure;

    TVM2Document document;
    FixedAnswerPrompter prompter(PromptAnswer::Yes);
    // Any question asked while loading is answered yes. The pointer is cleared afterwards because
    // the prompter is declared after the document and is destroyed first.
    document.SetPrompter(&prompter);
    const FileResult result = document.LoadFromFile(args.front());
    document.SetPrompter(nullptr);
    if (!result.IsOk())
        return reportReadFailure(result.Outcome, args.front(), err);

    const DeviceImage image = BuildDeviceImage(&document, models, model, static_cast<std::uint16_t>(*id), clearMode,
                                               *rect, groupMode);
    // The image bytes are copied into a string and printed as hexadecimal on a single line.
    out << formatHexBytes(std::string(image.begin(), image.end())) << '\n';
    // The size goes to standard error, so that standard output stays the bytes alone.
    err << MemoryMeter::Of(image.size(), models.GetSize(model)).Text() << '\n';
    return ExitSuccess;
}

const bool registered = vm::cli::registerCommand({"image", kUsage, runImage});

} // namespace
