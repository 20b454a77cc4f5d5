#include "modelargument.h"

#include "core/device/devicemessages.h"
#include "core/shell/filekbdesc.h"
#include "core/shell/keyboardmodel.h"

#include <ostream>

namespace vm::cli {

std::string loadModelArgument(FileKbDesc& models, const std::string& modelText, const std::string& programDir,
                              std::ostream& err)
{
    models.Initialization("Vormatic");
    const std::string model = canonicalModelId(modelText);
    if (model.empty() || !models.catalog().find(model)) {
        err << "Модель " << modelText << " не описана в " << programDir << FileKbDesc::kModelListFile << '\n';
        return {};
    }
    const KbDesc::WidthHeight wh = models.GetWidthHeight(model);
    if (!models.ReadTranslateFile(programDir + models.GetTranslateFile(model), wh.column, wh.row)) {
        err << devicetext::kDecodingTableError << programDir << ")\n";
        return {};
    }
    return model;
}

} // namespace vm::cli
