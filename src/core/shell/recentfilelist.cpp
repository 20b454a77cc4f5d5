/*
 * Keeps the recent-file paths in a vector and compares them through key(), which raises ASCII
 * letters only while case is ignored.
 */
#include "core/shell/recentfilelist.h"

#include "core/text/cp1251.h"

#include <algorithm>

namespace vm {

std::string RecentFileList::key(std::string_view path) const
{
    return mIgnoreCase ? asciiUpper(path) : std::string(path);
}

void RecentFileList::add(std::string_view path)
{
    // The key itself is stored, so with case ignored "c:\a.vmd" is kept as "C:\A.VMD". Older
    // entries are keyed again before comparing, so ones kept before a case change still match.
    std::string entry = key(path);
    std::erase_if(mEntries, [&](const std::string& e) { return key(e) == entry; });
    mEntries.insert(mEntries.begin(), std::move(entry));
    if (count() > kMaxEntries)
        mEntries.resize(kMaxEntries);
}

void RecentFileList::remove(std::string_view path)
{
    const std::string entry = key(path);
    auto it = std::find_if(mEntries.begin(), mEntries.end(), [&](const std::string& e) { return key(e) == entry; });
    if (it != mEntries.end())
        mEntries.erase(it);
}

void RecentFileList::removeEmpty()
{
    std::erase_if(mEntries, [](const std::string& e) { return e.empty(); });
}

void RecentFileList::assign(std::vector<std::string> entries)
{
    mEntries = std::move(entries);
    if (count() > kMaxEntries)
        mEntries.resize(kMaxEntries);
}

} // namespace vm
