#pragma once

#include <iosfwd>
#include <string>

namespace vm {
class FileKbDesc;
}

namespace vm::cli {

// The model of `--model ID` with its decoding table loaded from the program folder: its canonical
// identifier, or empty after the message on `err` when the model is not described or its table not loaded.
std::string loadModelArgument(FileKbDesc& models, const std::string& modelText, const std::string& programDir,
                              std::ostream& err);

} // namespace vm::cli
