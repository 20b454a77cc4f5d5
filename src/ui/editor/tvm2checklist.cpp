/*
 * Fills the remark list. Run clears the list and, when a document is set, checks the whole layout
 * or the grid's selection under a busy cursor, then lists the lines through Show and ShowLines.
 * GoToRemark reads the selected line for a cell and moves the grid there. Run lists nothing
 * without SetDocument, and GoToRemark does nothing without SetGrid.
 */
#include "ui/editor/tvm2checklist.h"

#include "core/device/tvm2check.h"
#include "core/model/tcelltable.h"
#include "core/model/tvm2document.h"
#include "core/shell/busycursor.h"
#include "ui/editor/tvm2grid.h"

#include <QKeyEvent>

namespace vm {

TVM2CheckList::TVM2CheckList(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { GoToRemark(); });
}

int TVM2CheckList::Run(bool whole)
{
    // The list is cleared first, so a missing document leaves it empty and the count is 0.
    clear();
    if (mDocument == nullptr)
        return 0;
    TVM2Check check(*mDocument);
    {
        BusyCursorGuard busy(mDocument->GetBusyCursor());
        // Without a grid there is no selection to check, so the whole layout is checked.
        if (whole || mGrid == nullptr) {
            check.Run();
        } else {
            const TGridRect area = mGrid->Selection();
            check.Run(area.Left, area.Top, area.Right, area.Bottom);
        }
    }
    return Show(check);
}

int TVM2CheckList::Show(const TVM2Check& check)
{
    return ShowLines(check.Lines());
}

int TVM2CheckList::ShowLines(const std::vector<std::string>& lines)
{
    clear();
    for (const std::string& line : lines)
        addItem(QString::fromStdString(line));
    if (count() > 0)
        setCurrentRow(0);
    return count();
}

std::optional<std::pair<int, int>> TVM2CheckList::CellOfRemark(const QString& line)
{
    const auto cell = TVM2Check::CellOfRemark(line.toStdString());
    if (!cell)
        return std::nullopt;
    // The parsed cell is returned as a (column, row) pair, the order FocusCell takes.
    return std::make_pair(cell->Column, cell->Row);
}

void TVM2CheckList::GoToRemark()
{
    const QListWidgetItem* item = currentItem();
    if (item == nullptr || mGrid == nullptr)
        return;
    const auto cell = CellOfRemark(item->text());
    if (!cell)
        return;
    mGrid->FocusCell(cell->first, cell->second);
    mGrid->RepaintAll();
}

void TVM2CheckList::keyPressEvent(QKeyEvent* event)
{
    // Enter jumps to the cell, and the key still goes to the list's own handling afterwards.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        GoToRemark();
    QListWidget::keyPressEvent(event);
}

} // namespace vm
