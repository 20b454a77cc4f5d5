// vormatic-cli legends: the legend sheets of a layout's keyboard area as a PDF.
#include "command.h"
#include "deviceoptions.h"
#include "exitcodes.h"
#include "layoutfileargument.h"
#include "optionvalue.h"
#include "outputargument.h"

#include "core/model/tvm2document.h"
#include "core/model/usedarea.h"
#include "core/shell/filekbdesc.h"
#include "core/shell/legendlayout.h"
#include "core/shell/programinfo.h"
#include "ui/paint/tlegendsheet.h"

#include <QFileInfo>
#include <QString>

#include <ostream>

namespace {

using namespace vm;
using namespace vm::cli;

constexpr const char* kUsage = "legends LAYOUT OUT.pdf [--model ID] [--rect L,T,R,B] [--levels 0,1] [--frame] "
                               "[--font-size PT] [--password TEXT] [--convert] [--program-dir DIR]";

int runLegends(const std::vector<std::string>& arguments, std::ostream&, std::ostream& err)
{
    // The take functions remove what they find, so they work on a copy of the arguments.
    std::vector<std::string> args = arguments;
    std::string error;
    const std::optional<DeviceOptions> options = takeDeviceOptions(args, OptionProgramDir, error);
    if (!options)
        return usageError(err, kUsage, error);
    // An empty model or rectangle text means the option was not given. Without --levels only level
    // 0 is drawn.
    std::string modelText, rectText, levelsText = "0", sizeText;
    if (takeOptionValue(args, "--model", modelText, error) == Taken::Failed
        || takeOptionValue(args, "--rect", rectText, error) == Taken::Failed
        || takeOptionValue(args, "--levels", levelsText, error) == Taken::Failed
        || takeOptionValue(args, "--font-size", sizeText, error) == Taken::Failed)
        return usageError(err, kUsage, error);
    TLegendStyle style;
    style.frame = takeFlag(args, "--frame");
    if (!sizeText.empty()) {
        // Font sizes from 4 to 72 points are accepted; without the option the style keeps its own
        // size.
        const std::optional<long> size = parseNumber(sizeText, 4, 72);
        if (!size)
            return usageError(err, kUsage, "Размер шрифта: число от 4 до 72");
        style.pointSize = qreal(*size);
    }
    // ParseLegendLevels turns "0,1" into one flag per level and rejects anything outside 0 to 3.
    const std::optional<std::array<bool, kLevelCount>> levels = ParseLegendLevels(levelsText);
    if (!levels)
        return usageError(err, kUsage, "Уровни задаются как 0,1: числа от 0 до 3 через запятую");
    std::optional<GridRect> rect;
    // Without --rect the rectangle stays empty, and the area used by the layout is taken instead.
    if (!rectText.empty() && !(rect = parseRect(rectText)))
        return usageError(err, kUsage, "Область задается как L,T,R,B: числа от 1 до 255, L <= R, T <= B");
    // The PDF path is taken out of args, so the remaining arguments describe only the layout.
    const std::optional<std::string> output = takeOutputArgument(args);
    if (!output)
        return usageError(err, kUsage, "Нужны два файла: раскладка и PDF");

    // Without --model the model stays null, and that null is passed on to KeySizeOf and
    // LegendArea.
    const KeyboardModel* model = nullptr;
    FileKbDesc models(options->programDir);
    if (!modelText.empty()) {
        models.Initialization(kSettingsApplication);
        const std::string id = canonicalModelId(modelText);
        // An identifier that canonicalModelId does not accept gets the same message as one missing
        // from the catalog.
        model = id.empty() ? nullptr : models.catalog().find(id);
        if (model == nullptr) {
            err << "Модель " << modelText << " не описана в " << options->programDir << FileKbDesc::kModelListFile
                << '\n';
            return ExitFailure;
        }
    }

    std::string layoutPath;
    // The layout path is found only for the sheet title: the value after --password is skipped,
    // and the first other positional argument is used. loadLayoutArgument does the actual loading.
    for (std::size_t i = 0; i < args.size() && layoutPath.empty(); ++i) {
        if (args[i] == "--password")
            ++i;
        else if (!args[i].starts_with("--"))
            layoutPath = args[i];
    }
    TVM2Document document;
    if (const int code = loadLayoutArgument(args, kUsage, document, err); code != ExitSuccess)
        return code;
    LegendOptions legendOptions;
    legendOptions.levels = *levels;
    legendOptions.keySize = KeySizeOf(model);
    legendOptions.area = LegendArea(rect ? *rect : UsedArea(document), model);
    // completeBaseName drops only the last suffix, so "dir/a.b.vm2" gives the title "a.b".
    const QString title = QFileInfo(QString::fromStdString(layoutPath)).completeBaseName();
    const TLegendSheet sheet(LayoutLegends(document, legendOptions), legendOptions, style, title);
    QString failure;
    // WritePdf puts its reason in failure, and that reason is printed before the write-error exit.
    if (!sheet.WritePdf(QString::fromStdString(*output), failure)) {
        err << failure.toStdString() << '\n';
        return ExitWriteError;
    }
    return ExitSuccess;
}

const bool registered = vm::cli::registerCommand({"legends", kUsage, runLegends, true});

} // namespace
