#pragma once

#include <cstdint>
#include <string>

namespace vm {

// How reading or writing a layout file ended. The open and save flows turn these into messages.
enum class FileOutcome {
    Ok,
    FormatError,         // the data breaks the format
    WrongPassword,       // the answer differs from the file's password
    PasswordNotGiven,    // the password dialog was cancelled or left empty
    ConversionDeclined,  // the user would not convert an older-format file
    FileError,           // the file cannot be opened or read
    WriteError,          // the file cannot be written (the old one is left as it was)
};

struct FileResult {
    FileOutcome Outcome = FileOutcome::Ok;
    // For FormatError: "Ошибка чтения раскладки.\n\r(" + path + ")". Empty otherwise.
    std::string Text;
    // What went wrong, for logs and tests (not shown to the user); empty on success.
    std::string Detail;
    // Byte offset in the file where reading failed.
    std::uint64_t Offset = 0;

    bool IsOk() const { return Outcome == FileOutcome::Ok; }
};

FileResult MakeFormatError(const std::string& path, std::uint64_t offset, std::string detail);
FileResult MakeFileResult(FileOutcome outcome, std::uint64_t offset = 0, std::string detail = {});

// The message the open flow shows for a failed read (caption "Ошибка"), or empty when it shows none.
std::string OpenFailureMessage(FileOutcome outcome, const std::string& path);
// The message the save flow shows for WriteError (caption "Ошибка").
std::string SaveFailureMessage(const std::string& path);

} // namespace vm
