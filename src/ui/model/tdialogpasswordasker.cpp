#include "ui/model/tdialogpasswordasker.h"

#include "core/text/cp1251.h"

namespace vm {

namespace {

// The fields take code-page characters only, so the conversion cannot fail; should it
// ever, no password is the answer that opens nothing and stores nothing.
Cp1251String toCp1251(const QString& text)
{
    return utf8ToCp1251(text.toStdString()).value_or(Cp1251String());
}

} // namespace

TDialogPasswordAsker::TDialogPasswordAsker(QWidget* parent)
    : mPassword(new TfmPassword(parent))
    , mRepeat(new TfmRepPass(parent))
{
}

TDialogPasswordAsker::~TDialogPasswordAsker()
{
    // Dialogs whose parent went first are gone already (the pointers are null then).
    delete mPassword.data();
    delete mRepeat.data();
}

Cp1251String TDialogPasswordAsker::AskPassword(const std::string& firstLine, const std::string& secondLine,
                                               int maxLength)
{
    return toCp1251(mPassword->AskPassword(QString::fromStdString(firstLine), QString::fromStdString(secondLine),
                                           maxLength));
}

Cp1251String TDialogPasswordAsker::RepeatPassword(int maxLength)
{
    return toCp1251(mRepeat->RepeatPassword(maxLength));
}

} // namespace vm
