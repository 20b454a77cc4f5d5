#pragma once

#include <array>

namespace vm {

// Names of the key functions 0..10 in the order of the key window's function list (UTF-8).
// Function 11 (nothing assigned) has no name.
inline constexpr std::array<const char*, 11> kKeyFunctionNames = {
    "Макрос",
    "Переход на уровень вверх",
    "Переход на уровень вниз",
    "Переход на 0 уровень",
    "Переход на 1 уровень",
    "Переход на 2 уровень",
    "Переход на 3 уровень",
    "Временный переход на 0 уровень",
    "Временный переход на 1 уровень",
    "Временный переход на 2 уровень",
    "Временный переход на 3 уровень",
};

} // namespace vm
