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

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPixmap mPicture;
};

} // namespace vm
