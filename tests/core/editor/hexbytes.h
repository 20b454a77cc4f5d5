#pragma once

// Code strings written as blank-separated hexadecimal pairs, for readable test tables.
#include <cstdlib>
#include <sstream>
#include <string>

inline std::string hexBytes(const std::string& text)
{
    std::istringstream in(text);
    std::string pair;
    std::string bytes;
    while (in >> pair)
        bytes += static_cast<char>(std::strtoul(pair.c_str(), nullptr, 16));
    return bytes;
}
