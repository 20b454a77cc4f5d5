#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/text/cp1251.h"

namespace vm {
class Prompter;
class TVM2Document;
}

namespace vm::cli {

// Reads the layout of the arguments `FILE [--password TEXT] [--convert]` into `document`, as the
// program would open it: an older-format file only with --convert, a protected one only with the
// right password. Returns ExitSuccess, or the exit code after writing its message to `err`
// (`usage` is the command's usage line shown with argument errors).
int loadLayoutArgument(const std::vector<std::string>& args, const char* usage, TVM2Document& document,
                       std::ostream& err);

// Opens the layout file at `path` into `document` with `password` as the answer to its password question
// and `prompter` answering the older-format question. ExitSuccess, or the file's exit code after its
// message on `err`.
int openLayoutFile(const std::string& path, const Cp1251String& password, Prompter& prompter,
                   TVM2Document& document, std::ostream& err);

} // namespace vm::cli
