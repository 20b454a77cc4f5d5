/*
 * Test double for vm::DocumentView that turns every notification into a string appended to Events
 * in call order. A test can then compare the whole sequence of notifications in one check.
 */
#pragma once

#include "core/shell/documentview.h"

#include <string>
#include <vector>

// A view that writes down every notification, e.g. "repaint", "pasted 2x1", "group 3,1-4,2".
class RecordingView : public vm::DocumentView {
public:
    void RepaintAll() override { Events.push_back("repaint"); }
    void PastedBlock(int columns, int rows) override
    {
        Events.push_back("pasted " + std::to_string(columns) + "x" + std::to_string(rows));
    }
    void ColumnsRowsChanged() override { Events.push_back("columns/rows"); }
    void UndoDone() override { Events.push_back("undo"); }
    void RepaintGroup(int left, int top, int right, int bottom) override
    {
        Events.push_back("group " + std::to_string(left) + "," + std::to_string(top) + "-" + std::to_string(right)
                         + "," + std::to_string(bottom));
    }

    // The view never clears this; a test reads it after the calls under test.
    std::vector<std::string> Events;
};
