/*
 * Estimates a title bar's width by measuring the caption in a bold copy of the window font, and
 * pads a dialog to that width with a fixed-height spacer.
 */
#include "ui/common/ttitlefit.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSpacerItem>
#include <QWidget>

namespace vm {

int TTitleFit::WidthFor(const QWidget& window, const QString& caption)
{
    QFont font = window.font();
    font.setBold(true);
    const QString name = QGuiApplication::applicationDisplayName();
    // With a display name of "Editor", the text measured is "Caption — Editor"; an empty name, or
    // one equal to the caption, leaves the caption alone.
    const QString shown = name.isEmpty() || name == caption ? caption : caption + QStringLiteral(" — ") + name;
    return QFontMetrics(font).horizontalAdvance(shown) + kReserve;
}

void TTitleFit::Reserve(QWidget& window, QBoxLayout& layout)
{
    const QMargins margins = layout.contentsMargins();
    const int inner = WidthFor(window, window.windowTitle()) - margins.left() - margins.right();
    layout.addItem(new QSpacerItem(inner, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
}

} // namespace vm
