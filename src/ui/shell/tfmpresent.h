#pragma once

#include <QWidget>

namespace vm {

// The start-up picture: borderless, on top, centred, white, sized to its picture.
class TfmPresent : public QWidget
{
    Q_OBJECT

public:
    explicit TfmPresent(QWidget* parent = nullptr);

    static QPixmap picture();
    // White columns kept free of ink on the picture's right side.
    static constexpr int kRightMargin = 16;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPixmap mPicture;
};

} // namespace vm
