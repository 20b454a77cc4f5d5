#pragma once

#include <string>

namespace vm {

class TVM2Document;

// What the new-layout commands need of the main window: its new-layout and open operations and
// its active layout window.
class LayoutHost {
public:
    virtual ~LayoutHost() = default;

    // A new empty layout in a new window captioned "Раскладка" + (counter + 1); the counter grows.
    virtual void NewLayout() = 0;
    // Opens a layout file in a new window (or reports why not): false when the file is to leave the
    // recent-file list. True alone does not mean that a window was opened.
    virtual bool OpenLayoutFile(const std::string& path) = 0;
    virtual int LayoutWindowCount() const = 0;
    // The document of the active layout window; null without one.
    virtual TVM2Document* ActiveDocument() = 0;
    virtual void SetActiveCaption(const std::string& caption) = 0;
    virtual void Repaint() = 0;
};

} // namespace vm
