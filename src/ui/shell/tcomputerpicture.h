#pragma once

#include <QWidget>

namespace vm {

// The pictures of the wizard's first page, drawn in place: a workstation (monitor, system unit and
// keyboard) or a portable computer (an opened notebook).
class TComputerPicture : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { Workstation, Portable };

    explicit TComputerPicture(Kind kind, QWidget* parent = nullptr);

    Kind PictureKind() const { return mKind; }
    // Both pictures of the wizard take this size, centred in equal halves of the page.
    QSize sizeHint() const override { return {240, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintWorkstation(class QPainter& painter, const QRectF& box) const;
    void paintPortable(class QPainter& painter, const QRectF& box) const;

    Kind mKind;
};

} // namespace vm
