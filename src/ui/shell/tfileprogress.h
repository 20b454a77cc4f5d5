#pragma once

#include "core/shell/progresssink.h"

class QLabel;
class QProgressBar;

namespace vm {

// File reading and writing report into status panel 0 and the file progress bar
// of the main window; both repaint at once because the work runs without
// returning to the event loop.
class TFileProgress : public ProgressSink
{
public:
    TFileProgress(QLabel* panel, QProgressBar* bar);

    void SetStatusText(const std::string& text) override;
    void SetProgressVisible(bool visible) override;
    void SetProgress(int percent) override;

private:
    QLabel* mPanel = nullptr;
    QProgressBar* mBar = nullptr;
};

} // namespace vm
