#pragma once

// Keys for test layouts, written the way a test reads: a macro key by its codes per level, a level switch
// by its function.
#include "core/model/tmacrobutton.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace vm::test {

// Function 0 with, level by level from 0, the press and release codes; `repeat` sets autorepeat on each.
inline KeyPtr MacroKey(std::initializer_list<std::pair<std::string, std::string>> levels, bool repeat = false)
{
    KeyPtr key = NewKey();
    key->Func = kFuncMacro;
    std::size_t level = 0;
    for (const auto& [press, release] : levels) {
        key->Levels[level].Codes = {press, release};
        key->Levels[level].Repeat = repeat ? 1 : 0;
        ++level;
    }
    return key;
}

// A level switch (functions 1..10) or any other function, with no codes.
inline KeyPtr FunctionKey(int func)
{
    KeyPtr key = NewKey();
    key->Func = static_cast<std::uint8_t>(func);
    return key;
}

} // namespace vm::test
