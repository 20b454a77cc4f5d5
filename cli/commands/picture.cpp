// vormatic-cli picture: the keyboard area of a layout as the grid paints it, as PNG or SVG.
#include "command.h"
#include "exitcodes.h"
#include "layoutfileargument.h"
#include "optionvalue.h"
#include "outputargument.h"

#include "core/model/tvm2document.h"
#include "core/model/usedarea.h"
#include "ui/paint/tlayoutpicture.h"

#include <QString>

#include <ostream>

namespace {

using namespace vm;
using namespace vm::cli;

constexpr const char* kUsage = "picture LAYOUT OUT.png|OUT.svg [--level N] [--detail normal|high] [--rect L,T,R,B] "
                               "[--password TEXT] [--convert]";

int runPicture(const std::vector<std::string>& arguments, std::ostream&, std::ostream& err)
{
    // The take functions remove what they find, so they work on a copy of the arguments.
    std::vector<std::string> args = arguments;
    std::string error, levelText, detailText = "normal", rectText;
    if (takeOptionValue(args, "--level", levelText, error) == Taken::Failed
        || takeOptionValue(args, "--detail", detailText, error) == Taken::Failed
        || takeOptionValue(args, "--rect", rectText, error) == Taken::Failed)
        return usageError(err, kUsage, error);
    // Without --level every level is drawn; with it only the one from 0 to 3 is shown.
    int level = kAllLevels;
    if (!levelText.empty()) {
        const std::optional<long> n = parseNumber(levelText, 0, 3);
        if (!n)
            return usageError(err, kUsage, "Уровень: число от 0 до 3 (без --level показаны все уровни)");
        level = static_cast<int>(*n);
    }
    if (detailText != "normal" && detailText != "high")
        return usageError(err, kUsage, "Детализация: normal или high");
    // Only two values reach here: "high" maps to 1 and "normal" to 0.
    const int detail = detailText == "high" ? 1 : 0;
    std::optional<GridRect> rect;
    // Without --rect the rectangle stays empty, and the area used by the layout is drawn instead.
    if (!rectText.empty() && !(rect = parseRect(rectText)))
        return usageError(err, kUsage, "Область задается как L,T,R,B: числа от 1 до 255, L <= R, T <= B");
    // The picture path is taken out of args, so the remaining arguments describe only the layout.
    const std::optional<std::string> output = takeOutputArgument(args);
    if (!output)
        return usageError(err, kUsage, "Нужны два файла: раскладка и рисунок");

    TVM2Document document;
    if (const int code = loadLayoutArgument(args, kUsage, document, err); code != ExitSuccess)
        return code;
    const TLayoutPicture picture(document, rect ? *rect : UsedArea(document), level, detail);
    QString failure;
    // Save puts its reason in failure, and that reason is printed before the write-error exit.
    if (!picture.Save(QString::fromStdString(*output), failure)) {
        err << failure.toStdString() << '\n';
        return ExitWriteError;
    }
    return ExitSuccess;
}

const bool registered = vm::cli::registerCommand({"picture", kUsage, runPicture, true});

} // namespace
