#pragma once

#include <QDialog>

class QRadioButton;

namespace vm {

// "Расположить": how to arrange the layout windows.
class TfmArrange : public QDialog
{
    Q_OBJECT

public:
    enum Choice { TileHorizontally = 0, TileVertically = 1, Cascade = 2, Cancelled = -1 };

    explicit TfmArrange(QWidget* parent = nullptr);

    // Shows the dialog modally; the chosen arrangement or Cancelled.
    int ShowArrange();

    QRadioButton* rbHorizontal = nullptr;
    QRadioButton* rbVertical = nullptr;
    QRadioButton* rbCascade = nullptr;
};

} // namespace vm
