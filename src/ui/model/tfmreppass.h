#pragma once

#include "ui/model/tpassworddialog.h"

class QLabel;

namespace vm {

// "Подтверждение пароля": the second entry of a new password, with the warning
// that a forgotten password cannot be recovered.
class TfmRepPass : public TPasswordDialog
{
    Q_OBJECT

public:
    explicit TfmRepPass(QWidget* parent = nullptr);

    // Shows the dialog modally; the entered text after OK, an empty text after Cancel.
    QString RepeatPassword(int maxLength);

    QLabel* lbRepeat = nullptr;
    QLabel* stWarning = nullptr;
};

} // namespace vm
