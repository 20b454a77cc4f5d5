#pragma once

#include <string>
#include <string_view>

namespace vm {

class SettingsStore;

// The value naming the program folder in the settings store; read, never written.
inline constexpr const char* kExePathValue = "ExePath";

// The program folder (`ExePath`), ending with a separator, so that the name of a
// file shipped with the program can simply be appended. It is the stored
// "ExePath" when that is present and not empty, else the running executable's folder.
std::string readExePath(const SettingsStore& store, std::string_view executableFolder);

// The default of "layouts path": the program folder (`ExePath`, given without its trailing separator)
// when the user may write there, as in a portable copy; otherwise the user's documents folder, so that
// saving never aims at an installed, read-only program folder or overwrites the shipped templates.
std::string defaultLayoutsFolder(std::string_view programFolder, bool programFolderWritable,
                                 std::string_view documentsFolder);

// The folder without the separators at its end (a root folder keeps its own).
std::string withoutTrailingSeparator(std::string_view folder);

// The folder with a separator at its end (added only when it has none; an
// empty folder stays empty).
std::string withTrailingSeparator(std::string_view folder);

} // namespace vm
