#pragma once

#include "core/text/cp1251.h"

#include <QDialog>

#include <optional>
#include <vector>

class QListWidget;
class QPushButton;

namespace vm {

// The bookmark list: the layout's bookmark names, sorted; OK or a double click picks one.
class TfmMark : public QDialog
{
    Q_OBJECT

public:
    explicit TfmMark(QWidget* parent = nullptr);

    // Replaces the list with the names, sorted without regard to letter case, and selects the first.
    void Fill(const std::vector<Cp1251String>& names);
    // Shows the list modally with the first name selected and the list focused; the chosen name,
    // or nothing when cancelled.
    std::optional<Cp1251String> Execute();

    QListWidget* Marks() const { return mMarks; }
    QPushButton* OkButton() const { return mOk; }
    QPushButton* CancelButton() const { return mCancel; }

private:
    QListWidget* mMarks = nullptr;
    QPushButton* mOk = nullptr;
    QPushButton* mCancel = nullptr;
};

} // namespace vm
