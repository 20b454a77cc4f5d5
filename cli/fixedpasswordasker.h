#pragma once

#include "core/shell/passwordasker.h"

#include <utility>

namespace vm::cli {

// Answers the password question with the password given on the command line (empty: none given).
class FixedPasswordAsker : public PasswordAsker {
public:
    explicit FixedPasswordAsker(Cp1251String password)
        : mPassword(std::move(password))
    {
    }

    Cp1251String AskPassword(const std::string&, const std::string&, int) override { return mPassword; }
    Cp1251String RepeatPassword(int) override { return mPassword; }

private:
    Cp1251String mPassword;
};

} // namespace vm::cli
