#pragma once

#include <QLabel>

namespace vm {

// One panel of the main window's status bar: a sunken frame showing its text on one line. It keeps its
// designed width while the bar has room and gives way, down to a few pixels, when the window is narrow,
// so that panels never run over each other; a text longer than the panel ends in an ellipsis.
class TStatusPanel : public QLabel
{
    Q_OBJECT

public:
    TStatusPanel(int designedWidth, QWidget* parent = nullptr);

    int DesignedWidth() const { return mDesignedWidth; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int mDesignedWidth;
};

} // namespace vm
