#pragma once

#include <QLineEdit>

namespace vm {

// The password field of both password dialogs: shows "*" for each character and
// takes only characters that layout files can store (code page 1251).
class TPasswordEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TPasswordEdit(QWidget* parent = nullptr);
};

} // namespace vm
