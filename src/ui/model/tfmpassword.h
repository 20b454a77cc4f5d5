#pragma once

#include "ui/model/tpassworddialog.h"

class QLabel;

namespace vm {

// "Пароль": asks for a layout's password with two lines of text set by the caller.
class TfmPassword : public TPasswordDialog
{
    Q_OBJECT

public:
    explicit TfmPassword(QWidget* parent = nullptr);

    // Shows the dialog modally; the entered text after OK, an empty text after Cancel.
    QString AskPassword(const QString& text, const QString& parameter, int maxLength);

    QLabel* lbText = nullptr;
    QLabel* lbParameter = nullptr;
};

} // namespace vm
