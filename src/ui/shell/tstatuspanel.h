#pragma once

#include <QLabel>

namespace vm {

// One panel of the main window's status bar: a sunken frame showing its text on one line. It keeps its
// designed width while the bar has room and gives way, down to its least width, when the window is
// narrow, so that panels never run over each other; a text longer than the panel ends in an ellipsis.
class TStatusPanel : public QLabel
{
    Q_OBJECT

public:
    // The least width is what the panel keeps while the others give way (a few pixels when zero).
    TStatusPanel(int designedWidth, int leastWidth = 0, QWidget* parent = nullptr);

    int DesignedWidth() const { return mDesignedWidth; }
    // Keeps the text clear of the panel's right end (where a child such as a progress bar sits).
    void SetTextEnd(int reservedRight);
    // Where the text is drawn.
    QRect TextRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int mDesignedWidth;
    int mLeastWidth;
    int mReservedRight = 0;
};

} // namespace vm
