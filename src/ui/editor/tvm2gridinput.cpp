/*
 * Handles mouse and keyboard input on the grid. Left presses select cells, whole rows, whole
 * columns or everything. Right presses either start a block move or set up a context menu. Keys
 * move the current cell, or copy, paste and clear. mMouseState drives the flow: a press sets
 * MouseSelecting or MouseMoving and starts mScrollTimer; pointer moves and timer ticks pass
 * mLastMousePos to followPointer or updateDrag; a release goes back to idle and refreshes the
 * summary and status texts. A move is applied only on the right release, through MoveArea, using
 * the clamped offset that shiftFor and shiftedBlock share.
 */
#include "ui/editor/tvm2grid.h"

#include "core/model/movearea.h"
#include "core/model/tcellgroup.h"
#include "core/model/tvm2document.h"
#include "core/shell/prompter.h"
#include "ui/common/cp1251text.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace vm {

namespace {

// Notes longer than this many characters get a line break inserted at this position in the hint.
constexpr int kNoteHintBreak = 75;

// Keeps keyboard targets inside 1..kGridSize, so an arrow key past an edge stays on the edge cell:
// Left from column 1 gives 0, which becomes 1.
int clampGrid(int value)
{
    return std::clamp(value, 1, kGridSize);
}

} // namespace

// ---------------------------------------------------------------- mouse

void TVM2Grid::endLeftoverMove()
{
    // Acts only while a move is still running. A left press calls this, so a move whose right
    // release never arrived does not leave the frame, the timer and the document's move flag
    // behind.
    if (mMouseState != MouseMoving)
        return;
    mFrameShown = false;
    mMouseState = MouseIdle;
    mScrollTimer.stop();
    if (mDocument != nullptr)
        mDocument->SetMoveInProgress(false);
    viewport()->update();
}

void TVM2Grid::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    mLastMousePos = pos;
    const int column = ColumnAt(pos.x());
    const int row = RowAt(pos.y());
    // Hints stay off while a button is held; mouseReleaseEvent turns them back on.
    mHintsEnabled = false;
    QToolTip::hideText();

    if (event->button() == Qt::LeftButton) {
        endLeftoverMove();
        // The corner header toggles: a first click selects everything, the next click drops back
        // to the single cell (1,1).
        if (column == 0 && row == 0) {
            if (mSelectMode == SelectEverything) {
                mSelectMode = SelectCells;
                SelectRange(1, 1, 1, 1);
            } else {
                mSelectMode = SelectEverything;
                SelectAll();
            }
            return;
        }
        // Points outside the painted cells (-1) are ignored, but only after the corner check.
        if (column < 0 || row < 0)
            return;
        mSelectMode = SelectCells;
        mMouseState = MouseSelecting;
        // The timer runs for the whole drag, so holding the pointer past the viewport edge keeps
        // scrolling and extending.
        mScrollTimer.start();
        // Row 0 is the column header. mAnchor keeps the column where the drag began, so
        // followPointer can span from it in either direction.
        if (row == 0) {
            mSelectMode = SelectColumns;
            mAnchor = column;
            SelectRange(column, 1, column, kGridSize);
        } else if (column == 0) {
            mSelectMode = SelectRows;
            mAnchor = row;
            SelectRange(1, row, kGridSize, row);
        } else if (event->modifiers() & Qt::ShiftModifier) {
            setSelectionCells(mAnchorColumn, mAnchorRow, column, row);
            UpdateStatusTexts();
        } else {
            SelectRange(column, row, column, row);
        }
        return;
    }

    if (event->button() == Qt::RightButton) {
        mRightPressed = false;
        // A right press during a left-button selection is ignored.
        if (mMouseState == MouseSelecting)
            return;
        const TGridRect s = Selection();
        // A move starts only when the press hits a key cell inside the current selection and the
        // mode is not SelectEverything.
        if (mSelectMode != SelectEverything && column >= 1 && row >= 1 && s.Contains(column, row)) {
            mMouseState = MouseMoving;
            if (mDocument != nullptr)
                mDocument->SetMoveInProgress(true);
            // This is the grab offset inside the block. With a selection of (3,4)-(6,8) pressed at
            // (5,6), the offset is (2,2), so the block keeps the same place under the pointer
            // while dragged.
            mGrabColumn = column - s.Left;
            mGrabRow = row - s.Top;
            mDragRect = s;
            mFrameShown = true;
            mScrollTimer.start();
            viewport()->update();
            return;
        }
        // A plain right click, not a move; the release then opens a context menu.
        mRightPressed = true;
    }
}

void TVM2Grid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    mLastMousePos = pos;
    showHint(pos);
    if (mMouseState == MouseSelecting)
        followPointer(pos);
    else if (mMouseState == MouseMoving)
        updateDrag(pos);
}

// The pointer is first clamped into the cell area and the result is then clamped to the visible
// range. A pointer beyond an edge therefore maps to the edge cell, and each scroll tick extends
// the selection by one more cell.
void TVM2Grid::followPointer(const QPoint& pos)
{
    // The cell nearest the pointer among the visible ones, so that a drag past the edge keeps going.
    const int column = std::clamp(ColumnAt(std::clamp(pos.x(), kHeaderSize + kLineWidth, viewport()->width() - 1)),
                                  LeftColumn(), LastVisibleColumn());
    const int row = std::clamp(RowAt(std::clamp(pos.y(), kHeaderSize + kLineWidth, viewport()->height() - 1)),
                               TopRow(), LastVisibleRow());
    if (mSelectMode == SelectRows) {
        // Rows are spanned from mAnchor either way: anchor 10 with the pointer on row 7 selects
        // rows 7..10 at full width.
        SelectRange(1, std::min(mAnchor, row), kGridSize, std::max(mAnchor, row));
    } else if (mSelectMode == SelectColumns) {
        SelectRange(std::min(mAnchor, column), 1, std::max(mAnchor, column), kGridSize);
    } else if (column != mCurrentColumn || row != mCurrentRow) {
        setSelectionCells(mAnchorColumn, mAnchorRow, column, row);
        UpdateStatusTexts();
    }
}

// Turns the pointer cell into the block's new top-left by subtracting the grab offset. Example:
// selection (3,4)-(6,8), grab (2,2), pointer on (10,6) gives dc = 10-2-3 = 5 and dr = 6-2-4 = 0.
// Returns false, leaving dc and dr untouched, when the pointer is not on a key cell.
bool TVM2Grid::shiftFor(const QPoint& pos, int& dc, int& dr) const
{
    const int column = ColumnAt(pos.x());
    const int row = RowAt(pos.y());
    if (column < 1 || row < 1)
        return false;
    const TGridRect s = Selection();
    dc = column - mGrabColumn - s.Left;
    dr = row - mGrabRow - s.Top;
    // The block stops at the layout's edge instead of being cut.
    dc = std::clamp(dc, 1 - s.Left, kGridSize - s.Right);
    dr = std::clamp(dr, 1 - s.Top, kGridSize - s.Bottom);
    // Row blocks move only vertically and column blocks only horizontally.
    if (mSelectMode == SelectRows)
        dc = 0;
    if (mSelectMode == SelectColumns)
        dr = 0;
    return true;
}

TGridRect TVM2Grid::shiftedBlock(int dc, int dr) const
{
    const TGridRect s = Selection();
    TGridRect moved{s.Left + dc, s.Top + dr, s.Right + dc, s.Bottom + dr};
    // Row and column blocks keep their full 1..kGridSize span across the other axis.
    if (mSelectMode == SelectRows) {
        moved.Left = 1;
        moved.Right = kGridSize;
    } else if (mSelectMode == SelectColumns) {
        moved.Top = 1;
        moved.Bottom = kGridSize;
    }
    return moved;
}

void TVM2Grid::updateDrag(const QPoint& pos)
{
    // The cell area ends at whichever comes first, the viewport edge or the last column and row. A
    // pointer over the empty area past the grid therefore counts as outside.
    const int cellsRight = std::min(viewport()->width(), CellRect(kGridSize, 1).right() + 1);
    const int cellsBottom = std::min(viewport()->height(), CellRect(1, kGridSize).bottom() + 1);
    int dc = 0;
    int dr = 0;
    // The pointer counts as outside, and the frame is hidden, when it is over a header or within 5
    // pixels of the cell area's right or bottom edge.
    const bool inside = pos.x() > kHeaderSize && pos.y() > kHeaderSize && pos.x() < cellsRight - 5 &&
                        pos.y() < cellsBottom - 5 && shiftFor(pos, dc, dr);
    if (!inside) {
        if (mFrameShown) {
            mFrameShown = false;
            viewport()->update();
        }
        return;
    }
    const TGridRect target = shiftedBlock(dc, dr);
    // The viewport repaints only when the frame appears or its target changes.
    if (!mFrameShown || !(target == mDragRect)) {
        mDragRect = target;
        mFrameShown = true;
        viewport()->update();
    }
    const TGridRect s = Selection();
    if (IsSingleCellSelected())
        setMoveText(QStringLiteral("(%1,%2) в (%3,%4)").arg(s.Left).arg(s.Top).arg(target.Left).arg(target.Top));
    else
        setMoveText(QStringLiteral("(%1,%2)(%3,%4) в (%5,%6)(%7,%8)")
                        .arg(s.Left)
                        .arg(s.Top)
                        .arg(s.Right)
                        .arg(s.Bottom)
                        .arg(target.Left)
                        .arg(target.Top)
                        .arg(target.Right)
                        .arg(target.Bottom));
}

// Scrolls one row or column toward the pointer when it is outside the viewport: forward past the
// bottom or right edge, back over a header unless already at row or column 1. Row mode never
// scrolls sideways and column mode never scrolls vertically. The stored pointer is then
// re-evaluated, because a different cell now lies under it.
void TVM2Grid::onScrollTimer()
{
    // When no drag is running, for example after a release the grid missed, the timer stops
    // itself.
    if (mMouseState == MouseIdle) {
        mScrollTimer.stop();
        return;
    }
    const QPoint pos = mLastMousePos;
    if (mSelectMode != SelectColumns) {
        if (pos.y() >= viewport()->height())
            SetTopRow(TopRow() + 1);
        else if (pos.y() < kHeaderSize && TopRow() >= 2)
            SetTopRow(TopRow() - 1);
    }
    if (mSelectMode != SelectRows) {
        if (pos.x() >= viewport()->width())
            SetLeftColumn(LeftColumn() + 1);
        else if (pos.x() < kHeaderSize && LeftColumn() >= 2)
            SetLeftColumn(LeftColumn() - 1);
    }
    if (mMouseState == MouseSelecting)
        followPointer(pos);
    else
        updateDrag(pos);
}

// Menus are QPointer members that may be unset or already destroyed, so a null menu is skipped.
void TVM2Grid::popupMenu(QMenu* menu, const QPoint& globalPos)
{
    if (menu != nullptr)
        menu->popup(globalPos);
}

void TVM2Grid::afterButtonUp()
{
    mMouseState = MouseIdle;
    UpdateSummary();
    UpdateStatusTexts();
}

// The left release ends only a selection drag. The right release either applies a move or opens a
// context menu chosen by the select mode and the point released on.
void TVM2Grid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QPoint globalPos = event->globalPosition().toPoint();
    mLastMousePos = pos;
    mHintsEnabled = true;

    if (event->button() == Qt::LeftButton) {
        if (mMouseState != MouseSelecting)
            return;
        mScrollTimer.stop();
        afterButtonUp();
        return;
    }
    if (event->button() != Qt::RightButton)
        return;

    // The move state is reset before any prompt, so the frame and the document's move flag are
    // cleared even when the move is refused.
    if (mMouseState == MouseMoving) {
        mScrollTimer.stop();
        mFrameShown = false;
        mMouseState = MouseIdle;
        if (mDocument != nullptr)
            mDocument->SetMoveInProgress(false);
        viewport()->update();

        const int column = ColumnAt(pos.x());
        const int row = RowAt(pos.y());
        int dc = 0;
        int dr = 0;
        // Dropping anywhere other than a key cell is refused with a message.
        if (column < 1 || row < 1 || !shiftFor(pos, dc, dr)) {
            AskOrRefuse(mPrompter, "Выделенный блок перетащить невозможно.", kCaptionError, PromptIcon::Question,
                        PromptButtons::Ok);
            setMoveText(QString());
            return;
        }
        // Releasing without any shift behaves like a right click on the selection and opens the
        // cell menu.
        if (dc == 0 && dr == 0) {
            setMoveText(QString());
            popupMenu(mCellMenu, globalPos);
            return;
        }
        const TGridRect s = Selection();
        // The selection follows the block only when MoveArea reports success; the summary is
        // refreshed either way.
        if (mDocument != nullptr && MoveArea(*mDocument, s, mViewLevel, dc, dr)) {
            const TGridRect moved = shiftedBlock(dc, dr);
            SelectRange(moved.Left, moved.Top, moved.Right, moved.Bottom);
        }
        afterButtonUp();
        return;
    }

    // A plain right click: the row or column menu opens only over that header, and the view menu
    // opens otherwise.
    if (mMouseState == MouseSelecting || !mRightPressed)
        return;
    mRightPressed = false;
    const int column = ColumnAt(pos.x());
    const int row = RowAt(pos.y());
    switch (mSelectMode) {
    case SelectRows:
        popupMenu(column == 0 && row >= 1 ? mRowMenu : mViewMenu, globalPos);
        break;
    case SelectColumns:
        popupMenu(row == 0 && column >= 1 ? mColumnMenu : mViewMenu, globalPos);
        break;
    case SelectEverything:
        popupMenu(mCellMenu, globalPos);
        break;
    default:
        popupMenu(mViewMenu, globalPos);
        break;
    }
}

void TVM2Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Double clicks on headers or outside the cells do nothing.
    if (event->button() == Qt::LeftButton && ColumnAt(pos.x()) >= 1 && RowAt(pos.y()) >= 1 && mDoubleClickAction)
        mDoubleClickAction->trigger();
}

void TVM2Grid::showHint(const QPoint& pos)
{
    const int column = ColumnAt(pos.x());
    const int row = RowAt(pos.y());
    const bool keyCell = column >= 1 && row >= 1;
    // cellInfoRequested fires once per new key cell, even while hints are off during a drag.
    if (keyCell && (column != mHintColumn || row != mHintRow)) {
        mHintColumn = column;
        mHintRow = row;
        emit cellInfoRequested(column, row);
    }
    if (!mHintsEnabled)
        return;
    const QString text = keyCell ? HintText(column, row) : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    const QRect cell = CellRect(column, row);
    // The tool tip breaks lines at the line feed alone; the carriage return would show as a blank.
    QString shown = text;
    shown.remove(QLatin1Char('\r'));
    // The tip is placed at the cell's right edge, 15 pixels above its bottom. Passing the cell
    // rectangle makes Qt hide it once the pointer leaves that cell.
    QToolTip::showText(viewport()->mapToGlobal(QPoint(cell.right() + 1, cell.bottom() + 1 - 15)), shown, viewport(),
                       cell);
}

void TVM2Grid::leaveEvent(QEvent* event)
{
    QToolTip::hideText();
    QAbstractScrollArea::leaveEvent(event);
}

QString TVM2Grid::HintText(int column, int row) const
{
    if (mDocument == nullptr)
        return QString();
    const TCellNote* note = mDocument->GetNote(column, row);
    if (note == nullptr)
        return QString();
    QString text = fromCp1251(note->Note);
    // A 100-character note gets "\n\r" after character 75; showHint later strips the '\r'.
    if (text.size() > kNoteHintBreak)
        text.insert(kNoteHintBreak, QStringLiteral("\n\r"));
    // With a bookmark, any note is wrapped as "Примечание (…)" on its own line and the bookmark
    // line is appended. A record with an empty note and an empty mark yields an empty text, so no
    // tip is shown.
    if (!note->Mark.empty()) {
        if (!text.isEmpty())
            text = QStringLiteral("Примечание (") + text + QStringLiteral(")\n\r");
        text += QStringLiteral("Закладка (") + fromCp1251(note->Mark) + QLatin1Char(')');
    }
    return text;
}

// ---------------------------------------------------------------- keyboard

void TVM2Grid::moveCurrent(int column, int row, bool extend)
{
    column = clampGrid(column);
    row = clampGrid(row);
    // Any keyboard move switches to cell mode, so a row or column selection becomes a cell
    // selection.
    mSelectMode = SelectCells;
    if (extend)
        setSelectionCells(mAnchorColumn, mAnchorRow, column, row);
    else
        setSelectionCells(column, row, column, row);
    ScrollToCell(column, row);
    UpdateStatusTexts();
}

void TVM2Grid::keyPressEvent(QKeyEvent* event)
{
    // Only Shift, Ctrl and Alt are kept, so the exact comparisons below ignore other flags such as
    // the keypad modifier.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event->key();
    if (key == Qt::Key_Insert && mods == Qt::ControlModifier) {
        CopySelection();
        return;
    }
    if (key == Qt::Key_Insert && mods == Qt::ShiftModifier) {
        PasteAtSelection();
        return;
    }
    if (key == Qt::Key_Delete && mods == Qt::NoModifier) {
        ClearSelection();
        return;
    }

    const bool extend = (mods & Qt::ShiftModifier) != 0;
    const bool control = (mods & Qt::ControlModifier) != 0;
    // A page is the vertical scroll bar's page step, with at least 1 row.
    const int pageRows = std::max(1, verticalScrollBar()->pageStep());
    int column = mCurrentColumn;
    int row = mCurrentRow;
    switch (key) {
    case Qt::Key_Left:
        --column;
        break;
    case Qt::Key_Right:
        ++column;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_PageUp:
        row -= pageRows;
        break;
    case Qt::Key_PageDown:
        row += pageRows;
        break;
    // Home goes to column 1 and Ctrl+Home to (1,1); End and Ctrl+End mirror this at kGridSize.
    case Qt::Key_Home:
        column = 1;
        if (control)
            row = 1;
        break;
    case Qt::Key_End:
        column = kGridSize;
        if (control)
            row = kGridSize;
        break;
    default:
        // Unhandled keys go to the base class without changing the selection.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    moveCurrent(column, row, extend);
}

void TVM2Grid::keyReleaseEvent(QKeyEvent* event)
{
    // The summary is recomputed once, when the key is actually released, not on each auto-repeat.
    if (!event->isAutoRepeat()) {
        UpdateSummary();
        UpdateStatusTexts();
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

} // namespace vm
