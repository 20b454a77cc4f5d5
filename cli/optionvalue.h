#pragma once

// Small helpers for a command's own options: "--name VALUE" or "--name=VALUE", flags, numbers and cell
// rectangles. Each takes what it finds out of the arguments.
#include "core/device/gridrect.h"

#include <optional>
#include <string>
#include <vector>

namespace vm::cli {

enum class Taken { Absent, Found, Failed };

// The option's value; Failed (and `error` set) when the option has no value or appears twice.
Taken takeOptionValue(std::vector<std::string>& args, const std::string& name, std::string& value, std::string& error);
// True when the flag was there (it is taken out).
bool takeFlag(std::vector<std::string>& args, const std::string& name);

// A decimal number in min..max; nothing when the text is not one.
std::optional<long> parseNumber(const std::string& text, long min, long max);
// "L,T,R,B", each 1..255, with L <= R and T <= B.
std::optional<GridRect> parseRect(const std::string& text);

} // namespace vm::cli
