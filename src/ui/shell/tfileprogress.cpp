/*
 * Forwards file progress reports to a status label and a progress bar. Each call repaints its
 * widget at once.
 */
#include "ui/shell/tfileprogress.h"

#include <QLabel>
#include <QProgressBar>

namespace vm {

TFileProgress::TFileProgress(QLabel* panel, QProgressBar* bar)
    : mPanel(panel)
    , mBar(bar)
{
}

void TFileProgress::SetStatusText(const std::string& text)
{
    mPanel->setText(QString::fromStdString(text));
    mPanel->repaint();
}

void TFileProgress::SetProgressVisible(bool visible)
{
    mBar->setVisible(visible);
    if (visible)
        mBar->repaint();
}

void TFileProgress::SetProgress(int percent)
{
    mBar->setValue(percent);
    // A hidden bar still takes the new value, but it is repainted only while shown.
    if (mBar->isVisible())
        mBar->repaint();
}

} // namespace vm
