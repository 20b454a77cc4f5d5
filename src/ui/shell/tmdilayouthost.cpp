/*
 * Implements LayoutHost over a QMdiArea. Window count, the active document and its caption come
 * from the area, while creating and opening layouts go to the main window's operations passed in
 * at construction.
 */
#include "ui/shell/tmdilayouthost.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <utility>

namespace vm {

TMdiLayoutHost::TMdiLayoutHost(QMdiArea& area, Operations operations)
    : mArea(area)
    , mOperations(std::move(operations))
{
}

void TMdiLayoutHost::NewLayout()
{
    mOperations.NewLayout();
}

bool TMdiLayoutHost::OpenLayoutFile(const std::string& path)
{
    return mOperations.OpenLayoutFile(QString::fromStdString(path));
}

int TMdiLayoutHost::LayoutWindowCount() const
{
    // Counts every sub-window of the area.
    return static_cast<int>(mArea.subWindowList().size());
}

TVM2Document* TMdiLayoutHost::ActiveDocument()
{
    // The current window, not activeSubWindow(): that one is null while the frame itself is inactive.
    QMdiSubWindow* window = mArea.currentSubWindow();
    // Null when no sub-window is current or it holds no widget; otherwise DocumentOf decides.
    return window != nullptr && window->widget() != nullptr ? mOperations.DocumentOf(window->widget()) : nullptr;
}

void TMdiLayoutHost::SetActiveCaption(const std::string& caption)
{
    // No current window means nothing to rename.
    QMdiSubWindow* window = mArea.currentSubWindow();
    if (window == nullptr)
        return;
    const QString title = QString::fromStdString(caption);
    // Both titles are set: the sub-window frame's and the layout widget's, which
    // TParametersCommands reads back as the caption.
    window->setWindowTitle(title);
    if (window->widget() != nullptr)
        window->widget()->setWindowTitle(title);
}

void TMdiLayoutHost::Repaint()
{
    // repaint() draws at once, rather than scheduling a paint, on the top-level window that holds
    // the area.
    if (QWidget* frame = mArea.window())
        frame->repaint();
}

} // namespace vm
