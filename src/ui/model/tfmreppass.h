#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vm {

class TPasswordEdit;

// "Подтверждение пароля": the second entry of a new password, with the warning
// that a forgotten password cannot be recovered.
class TfmRepPass : public QDialog
{
    Q_OBJECT

public:
    explicit TfmRepPass(QWidget* parent = nullptr);

    // Shows the dialog modally; the entered text after OK, an empty text after Cancel.
    QString RepeatPassword(int maxLength);

    QLabel* lbRepeat = nullptr;
    TPasswordEdit* edPassword = nullptr;
    QLabel* stWarning = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace vm
