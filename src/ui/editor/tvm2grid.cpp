/*
 * Draws a scrollable view of a kGridSize by kGridSize cell grid with a header row and column at
 * index 0; the scroll bars count whole cells. The selection is an anchor cell plus a current cell,
 * which Selection normalises into a rectangle. A selection change refreshes the status texts and,
 * through UpdateSummary, a summary of the key and note values that every selected cell shares.
 * Edit commands pass the selection and the viewed level to the document's area functions. The
 * document, which the grid registers with through SetGrid, calls back through RepaintAll,
 * PastedBlock, UndoDone and RepaintGroup.
 */
#include "ui/editor/tvm2grid.h"

#include "core/editor/codestotext.h"
#include "core/model/copypaste.h"
#include "core/model/deletearea.h"
#include "core/model/movearea.h"
#include "core/model/tcellgroup.h"
#include "core/model/tvm2document.h"
#include "core/shell/busycursor.h"
#include "core/shell/prompter.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>

namespace vm {

namespace {

int clampGrid(int value)
{
    // Clamps to the real cells 1..kGridSize, so the header index 0 can never be selected:
    // clampGrid(0) gives 1.
    return std::clamp(value, 1, kGridSize);
}

} // namespace

TVM2Grid::TVM2Grid(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);
    mScrollTimer.setInterval(kScrollInterval);
    connect(&mScrollTimer, &QTimer::timeout, this, &TVM2Grid::onScrollTimer);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    updateScrollBars();
    UpdateStatusTexts();
}

TVM2Grid::~TVM2Grid()
{
    // Unregisters the grid so the document is not left pointing at a destroyed grid.
    if (mDocument != nullptr)
        mDocument->SetGrid(nullptr);
}

void TVM2Grid::SetDocument(TVM2Document* document)
{
    // The previous document is detached before the new one is attached, so a grid is registered
    // with at most one document.
    if (mDocument != nullptr)
        mDocument->SetGrid(nullptr);
    mDocument = document;
    if (mDocument != nullptr)
        mDocument->SetGrid(this);
    UpdateSummary();
    viewport()->update();
}

void TVM2Grid::SetMenus(QMenu* cellMenu, QMenu* columnMenu, QMenu* rowMenu, QMenu* viewMenu)
{
    mCellMenu = cellMenu;
    mColumnMenu = columnMenu;
    mRowMenu = rowMenu;
    mViewMenu = viewMenu;
}

void TVM2Grid::SetKeyPanel(QLabel* panel)
{
    mKeyPanel = panel;
    if (mKeyPanel)
        mKeyPanel->setText(mKeyText);
}

void TVM2Grid::SetMovePanel(QLabel* panel)
{
    mMovePanel = panel;
    if (mMovePanel)
        mMovePanel->setText(mMoveText);
}

void TVM2Grid::SetViewLevel(int level)
{
    // Out-of-range levels are clamped into 0..kAllLevels rather than refused.
    mViewLevel = std::clamp(level, 0, kAllLevels);
    viewport()->update();
    emit viewLevelChanged(mViewLevel);
}

void TVM2Grid::SetDetail(int detail)
{
    // Any nonzero detail becomes 1. The cell size depends on the detail, so the scroll ranges are
    // recomputed.
    mDetail = detail == 0 ? 0 : 1;
    updateScrollBars();
    viewport()->update();
    emit detailChanged(mDetail);
}

// ---------------------------------------------------------------- geometry

int TVM2Grid::CellSize() const
{
    return TGridPainter::CellSize(mDetail);
}

int TVM2Grid::LeftColumn() const
{
    return horizontalScrollBar()->value();
}

int TVM2Grid::TopRow() const
{
    return verticalScrollBar()->value();
}

void TVM2Grid::SetLeftColumn(int column)
{
    horizontalScrollBar()->setValue(column);
}

void TVM2Grid::SetTopRow(int row)
{
    verticalScrollBar()->setValue(row);
}

int TVM2Grid::LastVisibleColumn() const
{
    const int pitch = CellSize() + kLineWidth;
    const int space = viewport()->width() - kHeaderSize - kLineWidth;
    // The count rounds up so a partly shown last column still counts. With a pitch of 20 and 90
    // free pixels, count = (90 + 19) / 20 = 5, and the fifth column is only partly visible.
    const int count = std::max(1, (space + pitch - 1) / pitch);
    return std::min(kGridSize, LeftColumn() + count - 1);
}

int TVM2Grid::LastVisibleRow() const
{
    const int pitch = CellSize() + kLineWidth;
    const int space = viewport()->height() - kHeaderSize - kLineWidth;
    const int count = std::max(1, (space + pitch - 1) / pitch);
    return std::min(kGridSize, TopRow() + count - 1);
}

QRect TVM2Grid::CellRect(int column, int row) const
{
    const int pitch = CellSize() + kLineWidth;
    // Header cells sit at 0. Any other cell sits after the header and its line, one pitch per
    // column from LeftColumn. With a header of 30, a line of 1, a pitch of 20 and LeftColumn 5,
    // column 7 starts at x = 31 + 2 * 20 = 71. Columns left of LeftColumn get negative x.
    const int x = column == 0 ? 0 : kHeaderSize + kLineWidth + (column - LeftColumn()) * pitch;
    const int y = row == 0 ? 0 : kHeaderSize + kLineWidth + (row - TopRow()) * pitch;
    const int w = column == 0 ? kHeaderSize : CellSize();
    const int h = row == 0 ? kHeaderSize : CellSize();
    return QRect(x, y, w, h);
}

int TVM2Grid::ColumnAt(int x) const
{
    if (x < 0 || x >= viewport()->width())
        return -1;
    // Pixels in the header strip, including its line, map to column 0. Pixels outside the viewport
    // or past the last column map to -1.
    if (x < kHeaderSize + kLineWidth)
        return 0;
    const int column = LeftColumn() + (x - kHeaderSize - kLineWidth) / (CellSize() + kLineWidth);
    return column <= kGridSize ? column : -1;
}

int TVM2Grid::RowAt(int y) const
{
    if (y < 0 || y >= viewport()->height())
        return -1;
    if (y < kHeaderSize + kLineWidth)
        return 0;
    const int row = TopRow() + (y - kHeaderSize - kLineWidth) / (CellSize() + kLineWidth);
    return row <= kGridSize ? row : -1;
}

QRect TVM2Grid::pixelRect(const TGridRect& cells) const
{
    const QRect topLeft = CellRect(cells.Left, cells.Top);
    const QRect bottomRight = CellRect(cells.Right, cells.Bottom);
    // The rectangle runs from the top-left corner of the first cell to the bottom-right corner of
    // the last one.
    return QRect(topLeft.topLeft(), bottomRight.bottomRight());
}

void TVM2Grid::updateScrollBars()
{
    // Scrolling goes by whole cells: the bars count columns and rows, not pixels.
    const int pitch = CellSize() + kLineWidth;
    // Unlike LastVisibleColumn, this rounds down to fully shown cells. The maximum is set so the
    // last column is fully visible at full scroll: with 10 full columns, LeftColumn can reach
    // kGridSize - 9.
    const int fullColumns = std::max(1, (viewport()->width() - kHeaderSize - kLineWidth) / pitch);
    const int fullRows = std::max(1, (viewport()->height() - kHeaderSize - kLineWidth) / pitch);
    horizontalScrollBar()->setRange(1, std::max(1, kGridSize - fullColumns + 1));
    horizontalScrollBar()->setPageStep(fullColumns);
    verticalScrollBar()->setRange(1, std::max(1, kGridSize - fullRows + 1));
    verticalScrollBar()->setPageStep(fullRows);
}

void TVM2Grid::ScrollToCell(int column, int row)
{
    const int pitch = CellSize() + kLineWidth;
    const int fullColumns = std::max(1, (viewport()->width() - kHeaderSize - kLineWidth) / pitch);
    const int fullRows = std::max(1, (viewport()->height() - kHeaderSize - kLineWidth) / pitch);
    // Scrolls by the least amount: a cell left of the view becomes the first column, and a cell
    // past the last full column becomes the last full one.
    if (column < LeftColumn())
        SetLeftColumn(column);
    else if (column > LeftColumn() + fullColumns - 1)
        SetLeftColumn(column - fullColumns + 1);
    if (row < TopRow())
        SetTopRow(row);
    else if (row > TopRow() + fullRows - 1)
        SetTopRow(row - fullRows + 1);
}

void TVM2Grid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new viewport size changes how many cells fit, and so the scroll ranges and page steps.
    updateScrollBars();
}

void TVM2Grid::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    // The shifts are ignored because painting places every cell from the scroll values, so the
    // whole viewport is redrawn.
    viewport()->update();
}

// ---------------------------------------------------------------- selection

TGridRect TVM2Grid::Selection() const
{
    // The anchor may lie right of or below the current cell, so each edge takes the min or max of
    // the two.
    return TGridRect{std::min(mAnchorColumn, mCurrentColumn), std::min(mAnchorRow, mCurrentRow),
                     std::max(mAnchorColumn, mCurrentColumn), std::max(mAnchorRow, mCurrentRow)};
}

bool TVM2Grid::IsSingleCellSelected() const
{
    return mAnchorColumn == mCurrentColumn && mAnchorRow == mCurrentRow;
}

void TVM2Grid::setSelectionCells(int anchorColumn, int anchorRow, int currentColumn, int currentRow)
{
    // Every corner is clamped, so the stored selection always lies inside the grid.
    mAnchorColumn = clampGrid(anchorColumn);
    mAnchorRow = clampGrid(anchorRow);
    mCurrentColumn = clampGrid(currentColumn);
    mCurrentRow = clampGrid(currentRow);
    viewport()->update();
}

void TVM2Grid::SelectRange(int left, int top, int right, int bottom)
{
    // Clips the range to the grid. If right ends up left of left, it collapses to one column:
    // SelectRange(5, 1, 3, 1) selects column 5 only.
    left = std::max(left, 1);
    top = std::max(top, 1);
    right = std::min(right, kGridSize);
    bottom = std::min(bottom, kGridSize);
    setSelectionCells(left, top, std::max(left, right), std::max(top, bottom));
    UpdateStatusTexts();
}

void TVM2Grid::SelectAll()
{
    SelectRange(1, 1, kGridSize, kGridSize);
}

void TVM2Grid::FocusCell(int column, int row)
{
    // Cell selection mode is set before selecting, so the single cell is taken as cells whatever
    // mode was active.
    mSelectMode = SelectCells;
    SelectRange(column, row, column, row);
    // Scrolls to the clamped current cell, so an out-of-range request still shows a real cell.
    ScrollToCell(mCurrentColumn, mCurrentRow);
}

void TVM2Grid::selectionChanged()
{
    // The summary is refreshed before the status texts so listeners of both see the same
    // selection.
    UpdateSummary();
    UpdateStatusTexts();
}

void TVM2Grid::UpdateStatusTexts()
{
    const TGridRect s = Selection();
    // A single cell shows its coordinates in the caption; a block shows its corners in the key
    // text and its size in the caption.
    if (IsSingleCellSelected()) {
        mKeyWindowCaption = QStringLiteral("(%1,%2)").arg(s.Left).arg(s.Top);
        mKeyText = QStringLiteral("Клавиша ") + mKeyWindowCaption;
    } else {
        mKeyText = QStringLiteral("Клавиши (%1,%2)-(%3,%4)").arg(s.Left).arg(s.Top).arg(s.Right).arg(s.Bottom);
        mKeyWindowCaption = QStringLiteral("размер (%1,%2)").arg(s.Width()).arg(s.Height());
    }
    if (mKeyPanel)
        mKeyPanel->setText(mKeyText);
    emit keyTextChanged(mKeyText);
    emit keyWindowCaptionChanged(mKeyWindowCaption);
    // Every selection change clears the move text.
    setMoveText(QString());
}

void TVM2Grid::setMoveText(const QString& text)
{
    mMoveText = text;
    if (mMovePanel)
        mMovePanel->setText(text);
    emit moveTextChanged(text);
}

void TVM2Grid::UpdateSummary()
{
    // The summary is reset first, so a grid without a document reports an empty summary.
    mSummaryKey = TMacroButton{};
    mSummaryNote = TCellNote{};
    if (mDocument == nullptr) {
        emit summaryChanged();
        return;
    }
    BusyCursorGuard busy(mBusyCursor);
    const TGridRect s = Selection();
    // The summary is seeded from the top-left cell; the walk below compares every cell, the first
    // included, and clears each field that differs.
    if (const TMacroButton* first = mDocument->GetKey(s.Left, s.Top))
        mSummaryKey = *first;
    if (const TCellNote* first = mDocument->GetNote(s.Left, s.Top))
        mSummaryNote = *first;

    // Once a cell without a key has emptied the summary, later cells can only clear it further,
    // so the walk stops as soon as there is nothing left to lose.
    bool keyLeft = true;
    // The loop continues while either part of the summary can still change, and stops once the key
    // summary is gone and the note text is empty.
    for (int column = s.Left; column <= s.Right && (keyLeft || !mSummaryNote.Note.empty()); ++column) {
        for (int row = s.Top; row <= s.Bottom && (keyLeft || !mSummaryNote.Note.empty()); ++row) {
            if (keyLeft) {
                const TMacroButton* key = mDocument->GetKey(column, row);
                // One selected cell without a key empties the whole key summary.
                if (key == nullptr) {
                    mSummaryKey = TMacroButton{};
                    keyLeft = false;
                } else {
                    // Func falls back to kFuncNone once two cells disagree: keys with functions A,
                    // A, B leave kFuncNone.
                    if (mSummaryKey.Func != kFuncNone && mSummaryKey.Func != key->Func)
                        mSummaryKey.Func = kFuncNone;
                    for (std::size_t level = 0; level < kLevelCount; ++level) {
                        TMacros& sum = mSummaryKey.Levels[level];
                        const TMacros& cell = key->Levels[level];
                        if (sum.Codes[0] != cell.Codes[0])
                            sum.Codes[0].clear();
                        if (sum.Codes[1] != cell.Codes[1])
                            sum.Codes[1].clear();
                        if (sum.Repeat != cell.Repeat)
                            sum.Repeat = 0;
                        if (sum.Click != cell.Click)
                            sum.Click = 0;
                        if (sum.Note != cell.Note)
                            sum.Note.clear();
                    }
                }
            }
            const TCellNote* note = mDocument->GetNote(column, row);
            // A missing note, or a note with different text, clears the note summary.
            if (note == nullptr || note->Note != mSummaryNote.Note)
                mSummaryNote.Note.clear();
        }
    }
    emit summaryChanged();
}

// ---------------------------------------------------------------- edit commands

void TVM2Grid::CopySelection()
{
    if (mDocument == nullptr)
        return;
    const TGridRect s = Selection();
    // Only the viewed level is copied.
    CopyArea(*mDocument, s, mViewLevel);
}

void TVM2Grid::CutSelection()
{
    if (mDocument == nullptr)
        return;
    const TGridRect s = Selection();
    // A cut copies and then deletes the same area on the same level, so the clipboard holds what
    // was removed.
    CopyArea(*mDocument, s, mViewLevel);
    DeleteArea(*mDocument, s, mViewLevel);
    // The cell info is asked for again because the hinted cell may have just changed.
    CellInfoUpdate();
}

void TVM2Grid::PasteAtSelection()
{
    if (mDocument == nullptr)
        return;
    const TGridRect s = Selection();
    PasteArea(*mDocument, s, mViewLevel);
    CellInfoUpdate();
}

void TVM2Grid::ClearSelection()
{
    if (mDocument == nullptr)
        return;
    const TGridRect s = Selection();
    DeleteArea(*mDocument, s, mViewLevel);
    CellInfoUpdate();
}

void TVM2Grid::CellInfoUpdate()
{
    // The request is sent only when the hint coordinates are a real cell (both at least 1);
    // otherwise nothing is sent.
    if (mHintColumn >= 1 && mHintRow >= 1)
        emit cellInfoRequested(mHintColumn, mHintRow);
}

// ---------------------------------------------------------------- bookmarks

bool TVM2Grid::IsMarkNameFree(const Cp1251String& name) const
{
    if (mDocument == nullptr)
        return true;
    BusyCursorGuard busy(mBusyCursor);
    bool free = true;
    // The walk visits every note without stopping early, so a name is taken if any note carries
    // it.
    mDocument->Notes().ForEach([&](int, int, const TCellNote& note) {
        if (note.Mark == name)
            free = false;
    });
    return free;
}

bool TVM2Grid::ListMarks(std::vector<Cp1251String>& list) const
{
    list.clear();
    if (mDocument == nullptr)
        return false;
    BusyCursorGuard busy(mBusyCursor);
    mDocument->Notes().ForEach([&](int, int, const TCellNote& note) {
        // Names come in the order the notes are walked; a name carried by several notes appears
        // once for each.
        if (!note.Mark.empty())
            list.push_back(note.Mark);
    });
    return !list.empty();
}

bool TVM2Grid::GotoMark(const Cp1251String& name)
{
    if (mDocument == nullptr)
        return false;
    int foundColumn = 0;
    int foundRow = 0;
    {
        BusyCursorGuard busy(mBusyCursor);
        mDocument->Notes().ForEach([&](int column, int row, const TCellNote& note) {
            // Cells start at 1, so a foundColumn of 0 means no match yet; the first match in walk
            // order is kept.
            if (foundColumn == 0 && note.Mark == name) {
                foundColumn = column;
                foundRow = row;
            }
        });
    }
    if (foundColumn == 0)
        return false;
    FocusCell(foundColumn, foundRow);
    // FocusCell only refreshes the status texts, so the summary is refreshed here explicitly.
    UpdateSummary();
    return true;
}

// ---------------------------------------------------------------- document notifications

void TVM2Grid::SetMarkedCells(std::set<std::pair<int, int>> cells)
{
    mMarkedCells = std::move(cells);
    viewport()->update();
}

void TVM2Grid::RepaintAll()
{
    UpdateSummary();
    viewport()->update();
    emit documentChanged();
}

void TVM2Grid::PastedBlock(int columns, int rows)
{
    const TGridRect s = Selection();
    // The selection takes the pasted block's size from its top-left cell: 3 columns by 2 rows
    // pasted at (4,5) select (4,5)-(6,6), clipped to the grid.
    SelectRange(s.Left, s.Top, s.Left + columns - 1, s.Top + rows - 1);
    emit documentChanged();
}

void TVM2Grid::ColumnsRowsChanged()
{
    viewport()->update();
    emit documentChanged();
}

void TVM2Grid::UndoDone()
{
    UpdateSummary();
    viewport()->update();
    emit documentChanged();
}

void TVM2Grid::RepaintGroup(int left, int top, int right, int bottom)
{
    // The group is clamped to the grid and cut down to the visible cells, and only that region is
    // repainted. documentChanged is emitted even when none of the group is on screen.
    const int l = std::max(clampGrid(left), LeftColumn());
    const int t = std::max(clampGrid(top), TopRow());
    const int r = std::min(clampGrid(right), LastVisibleColumn());
    const int b = std::min(clampGrid(bottom), LastVisibleRow());
    if (l <= r && t <= b)
        viewport()->update(pixelRect(TGridRect{l, t, r, b}));
    emit documentChanged();
}

} // namespace vm
