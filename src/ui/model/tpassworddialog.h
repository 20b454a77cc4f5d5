#pragma once

#include <QDialog>

class QDialogButtonBox;
class QPushButton;

namespace vm {

class TPasswordEdit;

// What the two password dialogs share: the hidden entry field, which starts empty at every showing, and
// the "OK" and "Отмена" buttons.
class TPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    TPasswordEdit* edPassword = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;

protected:
    TPasswordDialog(const QString& objectName, const QString& title, QWidget* parent);

    // Shows the dialog modally; the entered text after OK, an empty text after Cancel.
    QString Run(int maxLength);
    // The button row, for the dialog's own layout.
    QDialogButtonBox* Buttons() const { return mButtons; }
    void showEvent(QShowEvent* event) override;

private:
    QDialogButtonBox* mButtons = nullptr;
};

} // namespace vm
