#pragma once

#include "core/model/fileresult.h"

#include <iosfwd>
#include <string>

namespace vm::cli {

// The exit code of a file outcome (exitcodes.h).
int exitCodeOf(FileOutcome outcome);

// Writes what the program would show after a failed read of `path` (or, where it shows nothing, what
// the command line still needs) to `err`, and gives the exit code.
int reportReadFailure(FileOutcome outcome, const std::string& path, std::ostream& err);
// The same for a failed save.
int reportWriteFailure(const std::string& path, std::ostream& err);

} // namespace vm::cli
