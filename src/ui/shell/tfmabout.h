#pragma once

#include <QDialog>

namespace vm {

struct TContacts;

// "О программе": title, what the program does, its version and, when known, the
// maker's addresses.
class TfmAbout : public QDialog
{
    Q_OBJECT

public:
    TfmAbout(const TContacts& contacts, QWidget* parent = nullptr);
};

} // namespace vm
