#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vm {

class TPasswordEdit;

// "Пароль": asks for a layout's password with two lines of text set by the caller.
class TfmPassword : public QDialog
{
    Q_OBJECT

public:
    explicit TfmPassword(QWidget* parent = nullptr);

    // Shows the dialog modally; the entered text after OK, an empty text after Cancel.
    QString AskPassword(const QString& text, const QString& parameter, int maxLength);

    QLabel* lbText = nullptr;
    QLabel* lbParameter = nullptr;
    TPasswordEdit* edPassword = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace vm
