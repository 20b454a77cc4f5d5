#pragma once

namespace vm {

// True where file names ignore letter case (Windows, macOS): there the program
// compares and lists paths without case, as the file system does.
bool FileSystemIgnoresCase();

} // namespace vm
