#pragma once

#include <QMainWindow>

namespace vm {

// The program's main window: a frame for the layout windows.
class TfmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfmMain(QWidget* parent = nullptr);
};

} // namespace vm
