#pragma once

#include "core/text/cp1251.h"

#include <optional>
#include <string>
#include <string_view>

namespace vm {

// The characters a password may hold: those of the code page from the blank on, so that every
// password can be typed into the password dialogs that open the file again.
bool IsPasswordCharacter(char32_t c);

// A password given as UTF-8 text (the command line, for example) as the code-page text the document
// stores: nothing, and `error` saying why (Russian, for the user), when it holds a control character
// or a character outside the code page, or is longer than the password dialogs allow.
std::optional<Cp1251String> PasswordFromUtf8(std::string_view utf8, std::string& error);

} // namespace vm
