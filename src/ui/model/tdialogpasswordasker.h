/*
 * Adapts the core's PasswordAsker to two modal dialogs made with the given parent: AskPassword
 * shows TfmPassword, RepeatPassword shows TfmRepPass, and each returned text is converted to code
 * page 1251, so Cancel yields an empty password.
 */
#pragma once

#include "core/shell/passwordasker.h"

#include "ui/model/tfmpassword.h"
#include "ui/model/tfmreppass.h"

#include <QPointer>

namespace vm {


// Asks for passwords with the two password dialogs.
class TDialogPasswordAsker : public PasswordAsker
{
public:
    explicit TDialogPasswordAsker(QWidget* parent = nullptr);
    ~TDialogPasswordAsker() override;

    Cp1251String AskPassword(const std::string& firstLine, const std::string& secondLine, int maxLength) override;
    Cp1251String RepeatPassword(int maxLength) override;

    TfmPassword* PasswordDialog() const { return mPassword; }
    TfmRepPass* RepeatDialog() const { return mRepeat; }

private:
    QPointer<TfmPassword> mPassword;
    QPointer<TfmRepPass> mRepeat;
};

} // namespace vm
