/*
 * Checks and converts passwords given as UTF-8 into the code-page text a document stores. It
 * refuses characters outside the code page, control characters and over-long passwords, each with
 * its own message.
 */
#include "core/model/passwordtext.h"

#include "core/model/tvm2document.h"

namespace vm {

bool IsPasswordCharacter(char32_t c)
{
    // The code-page conversion gives a negative result for a character it cannot map, so the
    // second test rejects those characters.
    return c >= 0x20 && unicodeToCp1251(c) >= 0;
}

std::optional<Cp1251String> PasswordFromUtf8(std::string_view utf8, std::string& error)
{
    std::optional<Cp1251String> password = utf8ToCp1251(utf8);
    if (!password) {
        error = "Пароль содержит символы вне кодовой страницы 1251";
        return std::nullopt;
    }
    // Code page 1251 keeps the control characters at their Unicode values, below the blank.
    for (const char c : *password) {
        // Each stored byte is mapped back to Unicode so that the same blank-or-above rule is
        // applied to it.
        if (!IsPasswordCharacter(cp1251ToUnicode(static_cast<unsigned char>(c)))) {
            error = "Пароль содержит управляющие символы";
            return std::nullopt;
        }
    }
    // The code page uses one byte per character, so the size in bytes is also the number of
    // characters.
    if (password->size() > kMaxPasswordLength) {
        error = "Пароль длиннее " + std::to_string(kMaxPasswordLength) + " символов";
        return std::nullopt;
    }
    return password;
}

} // namespace vm
