#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The recently edited layout files, most recent first: full paths with their
// ASCII letters raised, at most kMaxEntries of them.
class RecentFileList {
public:
    static constexpr int kMaxEntries = 10;

    const std::vector<std::string>& entries() const { return mEntries; }
    int count() const { return static_cast<int>(mEntries.size()); }

    // Puts the path first; equal entries (in any letter case) go, and with a full
    // list the last entry falls off.
    void add(std::string_view path);
    // Removes the first entry equal to the path in any letter case.
    void remove(std::string_view path);
    // Drops the empty entries a damaged store may have left.
    void removeEmpty();

    // The entries as read from the store, kept as they are (empty ones too);
    // anything beyond kMaxEntries is dropped.
    void assign(std::vector<std::string> entries);
    void clear() { mEntries.clear(); }

private:
    std::vector<std::string> mEntries;
};

} // namespace vm
