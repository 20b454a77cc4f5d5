#pragma once

#include <filesystem>
#include <string>

namespace vm {

// File names are UTF-8 text in the model; this is how they become paths on every system.
inline std::filesystem::path PathFromUtf8(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

} // namespace vm
