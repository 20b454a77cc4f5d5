#include "ui/shell/tfmpresent.h"

#include "core/shell/programinfo.h"
#include "ui/shell/tprograminfo.h"

#include <QGuiApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QScreen>

namespace vm {

TfmPresent::TfmPresent(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , mPicture(picture())
{
    setObjectName(QStringLiteral("fmPresent"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPixmap TfmPresent::picture()
{
    const QSize size(440, 250);
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // A small key block of a POS keyboard, with the level colours of the program.
    const QColor keyColours[4] = {QColor(45, 110, 200), QColor(40, 150, 70), QColor(220, 140, 20), QColor(200, 50, 45)};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            const QRectF key(26 + col * 28, 60 + row * 28, 24, 24);
            p.setPen(QPen(QColor(90, 95, 110), 1.2));
            p.setBrush(QColor(238, 240, 244));
            p.drawRoundedRect(key, 4, 4);
            if ((row + col) % 3 == 0) {
                p.setPen(Qt::NoPen);
                p.setBrush(keyColours[(row + col) % 4]);
                p.drawRoundedRect(key.adjusted(5, 5, -5, -5), 2, 2);
            }
        }
    }
    // The magnetic card reader slot beside it.
    p.setPen(QPen(QColor(90, 95, 110), 1.2));
    p.setBrush(QColor(70, 75, 90));
    p.drawRoundedRect(QRectF(26, 180, 136, 10), 3, 3);

    // The texts keep a white margin on the right; the title's font shrinks until the whole title
    // fits, since the installed fonts may be wider than the one the picture was drawn with.
    const qreal textRight = size.width() - kRightMargin;
    const QString titleText = QString::fromUtf8(kProgramTitle);
    const QRectF titleBox(180, 60, textRight - 180, 50);
    QFont title = p.font();
    title.setBold(true);
    for (int pixels = 38; pixels > 12; --pixels) {
        title.setPixelSize(pixels);
        if (QFontMetricsF(title).boundingRect(titleText).right() < titleBox.width())
            break;
    }
    p.setFont(title);
    p.setPen(QColor(30, 60, 120));
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, titleText);

    QFont text = p.font();
    text.setPixelSize(14);
    text.setBold(false);
    p.setFont(text);
    p.setPen(QColor(60, 60, 70));
    p.drawText(QRectF(182, 112, textRight - 182, 60), Qt::AlignLeft | Qt::TextWordWrap, TProgramInfo::description());
    p.drawText(QRectF(182, 176, textRight - 182, 20), Qt::AlignLeft, TProgramInfo::version());

    p.setPen(QPen(QColor(30, 60, 120), 3));
    p.drawLine(QPointF(0, size.height() - 2), QPointF(size.width(), size.height() - 2));
    return pixmap;
}

void TfmPresent::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, mPicture);
}

void TfmPresent::showEvent(QShowEvent* event)
{
    setFixedSize(mPicture.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QWidget::showEvent(event);
}

} // namespace vm
