#pragma once

#include "core/shell/layouthost.h"

#include <QString>

#include <functional>

class QMdiArea;
class QWidget;

namespace vm {

// The main window's layout windows as the new-layout commands see them: the frame's child windows,
// the current one being the active layout; the main window's own operations are handed in.
class TMdiLayoutHost : public LayoutHost
{
public:
    struct Operations {
        std::function<void()> NewLayout;                       // acNew
        std::function<bool(const QString&)> OpenLayoutFile;    // the open flow's operation
        std::function<TVM2Document*(QWidget*)> DocumentOf;     // the document of a layout window
    };

    TMdiLayoutHost(QMdiArea& area, Operations operations);

    void NewLayout() override;
    bool OpenLayoutFile(const std::string& path) override;
    int LayoutWindowCount() const override;
    TVM2Document* ActiveDocument() override;
    void SetActiveCaption(const std::string& caption) override;
    void Repaint() override;

private:
    QMdiArea& mArea;
    Operations mOperations;
};

} // namespace vm
