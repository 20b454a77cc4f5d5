#pragma once

#include <QListWidget>

#include <optional>
#include <string>
#include <vector>

namespace vm {

class TVM2Check;
class TVM2Document;
class TVM2Grid;

// The list of the layout checker's remarks below the grid. Each line is one remark; choosing a line
// (double click or Enter) takes the grid to the cell the remark names.
class TVM2CheckList : public QListWidget
{
    Q_OBJECT

public:
    explicit TVM2CheckList(QWidget* parent = nullptr);

    void SetDocument(TVM2Document* document) { mDocument = document; }
    void SetGrid(TVM2Grid* grid) { mGrid = grid; }

    // Checks the whole layout, or the grid's selection, and lists the remarks; selects the first one.
    int Run(bool whole);
    // Lists the remarks of a check run elsewhere (the one before a download); selects the first one.
    int Show(const TVM2Check& check);
    // Lists lines of any other origin (the comparison with the keyboard); selects the first one.
    int ShowLines(const std::vector<std::string>& lines);
    // Selects and shows the cell named by the selected line; a line without a cell does nothing.
    void GoToRemark();

    // The (column, row) between a line's first "(" and its first ")", as "column:row".
    static std::optional<std::pair<int, int>> CellOfRemark(const QString& line);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TVM2Document* mDocument = nullptr;
    TVM2Grid* mGrid = nullptr;
};

} // namespace vm
