#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// Writes a whole file so that the file that was there is never destroyed: the bytes go into a new
// file in the target's folder, which replaces the target only when everything is written and
// flushed to disk. Before each block the free space of the target's file system is checked.
// A file the user may not write is never replaced. A writable file in a folder where no file can be
// created is written in place (the only way there), after checking the free space for all of it.
// The replaced file keeps its permissions.
class SafeFileWriter {
public:
    static constexpr std::size_t kBlockSize = 10240;
    // Less than this may remain free after a block.
    static constexpr std::uintmax_t kMinFreeSpace = 100;

    // Free bytes of the file system holding a folder; nothing when it cannot be told.
    using FreeSpaceQuery = std::function<std::optional<std::uintmax_t>(const std::filesystem::path& folder)>;
    // Whether the user may write a file, or create files in a folder.
    using WriteAccessQuery = std::function<bool(const std::filesystem::path& fileOrFolder)>;

    // The default queries ask the file system.
    explicit SafeFileWriter(FreeSpaceQuery freeSpace = {}, WriteAccessQuery mayWrite = {});

    // Writes `bytes` as the file at the UTF-8 `path`. On failure returns false, leaves the target
    // as it was (unless it had to be written in place), removes the partial file and says why in
    // `detail`.
    bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& detail) const;

private:
    bool WriteInPlace(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                      std::string& detail) const;

    FreeSpaceQuery mFreeSpace;
    WriteAccessQuery mMayWrite;
};

} // namespace vm
