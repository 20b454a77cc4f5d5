#pragma once

#include <string>

namespace vm {

class SettingsStore;

// The folder of the files shipped with the program, without a trailing separator, in the
// system's own separators (UTF-8); needs the Qt application object:
// ../share/vormatic beside an installed executable, else the executable's own folder
// (the build tree, a portable copy).
std::string shippedFilesFolder();

// `ExePath` of this run: the stored "ExePath" or the shipped files' folder, with
// a trailing separator.
std::string programExePath(const SettingsStore& store);

// The default of "layouts path" for the program folder `exePath`: that folder where
// the user may write into it and it is not an installed ../share/vormatic (a portable
// copy, the build tree), else the user's documents folder (the home folder when the
// system has no documents folder yet).
std::string defaultLayoutsPath(const std::string& exePath);

} // namespace vm
