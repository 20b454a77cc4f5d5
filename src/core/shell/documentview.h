#pragma once

namespace vm {

// What a layout document tells the view that shows it (the grid). The document calls these
// synchronously after it has changed; with no view attached nothing is called.
class DocumentView {
public:
    virtual ~DocumentView() = default;

    // Any change of content: repaint everything.
    virtual void RepaintAll() = 0;
    // A multi-cell paste placed a block of the given size at the selection's top-left corner;
    // the view extends its selection to it.
    virtual void PastedBlock(int columns, int rows) = 0;
    // Columns or rows were inserted or deleted.
    virtual void ColumnsRowsChanged() = 0;
    // An undo swapped the key records back.
    virtual void UndoDone() = 0;
    // Groups changed inside this rectangle (inclusive): repaint it.
    virtual void RepaintGroup(int left, int top, int right, int bottom) = 0;
};

} // namespace vm
