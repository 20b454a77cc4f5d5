#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace vm {

// The dialogs' row of "OK" (the default button, accepting) and a cancel button (rejecting) at the right.
struct TOkCancelRow {
    QHBoxLayout* Layout = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;

    // cancelText: the dialog's own spelling of its cancel button.
    static TOkCancelRow Make(QDialog& dialog, const QString& cancelText);
};

} // namespace vm
