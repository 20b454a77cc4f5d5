/*
 * Turns the text of a model option into a canonical model identifier. It first initialises the
 * model list, then checks that the model is in its catalog, then loads that model's decoding
 * table. Each failure writes one message to `err` and gives an empty string.
 */
#include "modelargument.h"

#include "core/device/deviceoperation.h"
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
    if (const std::string problem = LoadDecodingTable(models, programDir, model); !problem.empty()) {
        err << problem << '\n';
        return {};
    }
    return model;
}

} // namespace vm::cli
