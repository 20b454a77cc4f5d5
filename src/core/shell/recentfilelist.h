#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The recently edited layout files, most recent first, at most kMaxEntries of
// them. Where the file system ignores letter case (the default) the paths are
// kept with their ASCII letters raised and compared in any case; where it tells
// case apart they are kept and compared exactly as given, since a raised path
// would name another file there.
class RecentFileList {
public:
    static constexpr int kMaxEntries = 10;

    const std::vector<std::string>& entries() const { return mEntries; }
    int count() const { return static_cast<int>(mEntries.size()); }

    void setIgnoreCase(bool ignoreCase) { mIgnoreCase = ignoreCase; }
    bool ignoresCase() const { return mIgnoreCase; }

    // Puts the path first; equal entries go, and with a full list the last entry
    // falls off.
    void add(std::string_view path);
    // Removes the first entry equal to the path.
    void remove(std::string_view path);
    // Drops the empty entries a damaged store may have left.
    void removeEmpty();

    // The entries as read from the store, kept as they are (empty ones too);
    // anything beyond kMaxEntries is dropped.
    void assign(std::vector<std::string> entries);
    void clear() { mEntries.clear(); }

private:
    std::string key(std::string_view path) const;

    std::vector<std::string> mEntries;
    bool mIgnoreCase = true;
};

} // namespace vm
