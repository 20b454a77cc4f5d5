/*
 * Records what a layout flow does to the main window so tests can inspect it afterwards.
 * OpenBehaviour, set before a call, decides what OpenLayoutFile does, while Windows, OpenedPaths,
 * Counter and Repaints show the outcome. Every window owns its document, and AddWindow supplies an
 * empty one when given none, so ActiveDocument is null only when there are no windows.
 */
#pragma once

#include "core/model/tvm2document.h"
#include "core/shell/layouthost.h"

#include <memory>
#include <string>
#include <vector>

// The main window's layout windows as a list of captions and documents; the last one is active.
class FakeLayoutHost : public vm::LayoutHost {
public:
    // What OpenLayoutFile does: open a window, or fail with the given result and no window.
    enum class Open { Window, Failure, WrongPassword };

    struct Window {
        std::string Caption;
        std::unique_ptr<vm::TVM2Document> Document;
    };

    // Only NewLayout advances Counter, so tests can tell whether a flow used the untitled
    // numbering.
    void NewLayout() override { AddWindow("Раскладка" + std::to_string(++Counter), nullptr); }

    bool OpenLayoutFile(const std::string& path) override
    {
        OpenedPaths.push_back(path);
        if (OpenBehaviour == Open::Failure)
            return false;
        // Returns true here, so the return value alone does not show that a window was opened.
        if (OpenBehaviour == Open::WrongPassword)
            return true;
        auto document = std::make_unique<vm::TVM2Document>();
        document->SetFileName(path);
        document->SetHasFile(true);
        AddWindow("TEMPLATEFILE", std::move(document));
        return true;
    }

    int LayoutWindowCount() const override { return static_cast<int>(Windows.size()); }
    vm::TVM2Document* ActiveDocument() override { return Windows.empty() ? nullptr : Windows.back().Document.get(); }
    // Needs at least one window: it renames the last one.
    void SetActiveCaption(const std::string& caption) override { Windows.back().Caption = caption; }
    void Repaint() override { ++Repaints; }

    void AddWindow(std::string caption, std::unique_ptr<vm::TVM2Document> document)
    {
        if (!document)
            document = std::make_unique<vm::TVM2Document>();
        Windows.push_back({std::move(caption), std::move(document)});
    }

    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (const Window& window : Windows)
            captions.push_back(window.Caption);
        return captions;
    }

    std::vector<Window> Windows;
    std::vector<std::string> OpenedPaths;
    Open OpenBehaviour = Open::Window;
    int Counter = 0;
    int Repaints = 0;
};
