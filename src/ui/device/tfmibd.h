#pragma once

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace vm {

// "Интервал": the delay between the scan codes the keyboard sends, in steps of 1,6 ms.
class TfmIBD : public QDialog
{
    Q_OBJECT

public:
    explicit TfmIBD(QWidget* parent = nullptr);

    // Shows the dialog with interval `current` (1..15; others select the first) chosen; the chosen
    // interval after OK, nothing after Cancel.
    std::optional<int> Choose(int current);
    // Selects interval `current` as Choose does, for the next showing.
    void Prepare(int current);

    QLabel* lbText = nullptr;
    QComboBox* cbInterval = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
};

} // namespace vm
