#pragma once

#include <string>

namespace vm {

// Where file reading and writing report what they are doing: the main window's status panel 0
// and its file progress bar. Texts are UTF-8; an empty status text clears the panel.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetProgressVisible(bool visible) = 0;
    // Percent, 0..100.
    virtual void SetProgress(int percent) = 0;
};

} // namespace vm
