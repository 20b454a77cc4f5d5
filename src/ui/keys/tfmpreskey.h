#pragma once

// The key-press dialog: a list of the standard keyboard's keys; OK gives the set 2 code of the one
// selected (with its E0 prefix for an extended key).
#include "core/model/tmacros.h"

#include <QDialog>

class QListWidget;

namespace vm {

class TfmPresKey : public QDialog
{
    Q_OBJECT

public:
    explicit TfmPresKey(QWidget* parent = nullptr);

    // The code chosen by the last OK; empty before it and whenever the dialog is activated.
    const CodeString& ChosenCode() const { return mChosen; }
    QListWidget* List() const { return mList; }

    // The code of a list item (empty for an unknown index).
    static CodeString ItemCode(int index);

    void accept() override;

protected:
    bool event(QEvent* event) override;

private:
    QListWidget* mList = nullptr;
    CodeString mChosen;
};

} // namespace vm
