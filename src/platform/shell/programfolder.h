#pragma once

#include <string>

namespace vm {

class SettingsStore;

// The running executable's folder, without a trailing separator, in the
// system's own separators (UTF-8). Needs the Qt application object.
std::string executableFolder();

// `ExePath` of this run: the stored "ExePath" or the executable's folder, with
// a trailing separator.
std::string programExePath(const SettingsStore& store);

} // namespace vm
