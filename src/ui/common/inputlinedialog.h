#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;

namespace vm {

// The small one-line text dialog the layout window asks notes and bookmark names with.
// Only characters that layout files can store (code page 1251) can be typed, and no more
// than the limit, so what comes back always fits the record it is written to.
class InputLineDialog : public QDialog
{
    Q_OBJECT

public:
    InputLineDialog(const QString& title, const QString& initial, int maxLength, QWidget* parent = nullptr);

    QString text() const;
    QLineEdit* lineEdit() const { return mEdit; }

    // The text when the user confirms, nothing when the dialog is cancelled.
    static std::optional<QString> ask(QWidget* parent, const QString& title, const QString& initial,
                                      int maxLength);

private:
    QLineEdit* mEdit = nullptr;
};

} // namespace vm
