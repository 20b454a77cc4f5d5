#pragma once

// Looks for level inconsistencies in a layout before it goes into the keyboard: data on levels that
// are not downloaded, switches to such levels, levels with data that no key reaches, and reachable
// levels without data. Each finding is one remark line, numbered from 1.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

class TDocument;

struct RemarkCell {
    int Column = 0;
    int Row = 0;
};

class TVM2Check
{
public:
    // The document must outlive the checker.
    explicit TVM2Check(const TDocument& document);

    // Checks the whole layout; returns the number of remarks.
    int Run();
    // Checks the cells of a rectangle (inclusive; clipped to the grid); returns the number of remarks.
    int Run(int left, int top, int right, int bottom);

    // The remark lines (UTF-8) of the last run.
    const std::vector<std::string>& Lines() const { return mLines; }
    // The selected line: the first after a run that found something, -1 when there is none.
    int ItemIndex() const { return mItemIndex; }
    void SetItemIndex(int index);
    // The cell that the selected line names, if it names one.
    std::optional<RemarkCell> SelectedCell() const;

    // The cell a remark line names: the text between its first "(" and its first ")" read as
    // column:row. Nothing for a line without such a reference or with one outside the grid.
    static std::optional<RemarkCell> CellOfRemark(std::string_view line);

private:
    const TDocument& mDocument;
    std::vector<std::string> mLines;
    int mItemIndex = -1;
};

} // namespace vm
