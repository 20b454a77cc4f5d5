#include "core/shell/exepath.h"

#include "core/shell/settingsstore.h"

#include <filesystem>

namespace vm {

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == static_cast<char>(std::filesystem::path::preferred_separator);
}

} // namespace

std::string withTrailingSeparator(std::string_view folder)
{
    std::string result(folder);
    if (!result.empty() && !isSeparator(result.back()))
        result += static_cast<char>(std::filesystem::path::preferred_separator);
    return result;
}

std::string withoutTrailingSeparator(std::string_view folder)
{
    std::string result(folder);
    while (result.size() > 1 && isSeparator(result.back()))
        result.pop_back();
    return result;
}

std::string defaultLayoutsFolder(std::string_view programFolder, bool programFolderWritable,
                                 std::string_view documentsFolder)
{
    return withoutTrailingSeparator(programFolderWritable ? programFolder : documentsFolder);
}

std::string readExePath(const SettingsStore& store, std::string_view executableFolder)
{
    std::string stored = store.readString("", kExePathValue).value_or(std::string());
    // A stored folder without its separator would glue the file names onto the
    // folder's last name; it gets one, like the executable's folder.
    return withTrailingSeparator(stored.empty() ? executableFolder : std::string_view(stored));
}

} // namespace vm
