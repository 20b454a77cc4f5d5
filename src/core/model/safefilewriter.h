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
class SafeFileWriter {
public:
    static constexpr std::size_t kBlockSize = 10240;
    // Less than this may remain free after a block.
    static constexpr std::uintmax_t kMinFreeSpace = 100;

    // Free bytes of the file system holding a folder; nothing when it cannot be told.
    using FreeSpaceQuery = std::function<std::optional<std::uintmax_t>(const std::filesystem::path& folder)>;

    // The default query asks the file system.
    explicit SafeFileWriter(FreeSpaceQuery query = {});

    // Writes `bytes` as the file at the UTF-8 `path`. On failure returns false, leaves the target
    // as it was, removes the partial file and says why in `detail`.
    bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& detail) const;

private:
    FreeSpaceQuery mFreeSpace;
};

} // namespace vm
