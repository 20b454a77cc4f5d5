#pragma once

#include "core/text/cp1251.h"

#include <string>

namespace vm {

// Asks the user for a password (the two password dialogs of the UI). Prompts are UTF-8;
// the answer is code-page text, compared byte for byte. Cancel gives an empty text.
class PasswordAsker {
public:
    virtual ~PasswordAsker() = default;

    // The password dialog with two lines of text and the longest answer accepted.
    virtual Cp1251String AskPassword(const std::string& firstLine, const std::string& secondLine,
                                     int maxLength) = 0;
    // The confirmation dialog ("Введите пароль еще раз:").
    virtual Cp1251String RepeatPassword(int maxLength) = 0;
};

} // namespace vm
