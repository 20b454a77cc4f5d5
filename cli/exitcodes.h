#pragma once

namespace vm::cli {

// Exit codes of vormatic-cli; every command uses these.
enum ExitCode : int {
    ExitSuccess = 0,
    ExitFailure = 1,            // a failure without a code of its own (device commands)
    ExitUsage = 2,
    ExitFormatError = 3,
    ExitFileError = 4,
    ExitWrongPassword = 5,
    ExitPasswordNotGiven = 6,
    ExitConversionDeclined = 7,
    ExitWriteError = 8,
};

} // namespace vm::cli
