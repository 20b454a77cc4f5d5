#pragma once

#include <QString>

class QBoxLayout;
class QWidget;

namespace vm {

// Title bars draw a window's caption in bold and, on some systems, follow it with the program's
// name; a dialog narrower than that shows its caption cut off.
class TTitleFit
{
public:
    // Room a title bar needs besides the caption: the window's icon and its buttons.
    static constexpr int kReserve = 100;

    // The width at which a title bar shows `caption` of `window` whole.
    static int WidthFor(const QWidget& window, const QString& caption);

    // Keeps the dialog laid out by `layout` at least as wide as its current caption needs.
    static void Reserve(QWidget& window, QBoxLayout& layout);
};

} // namespace vm
