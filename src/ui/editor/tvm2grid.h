#pragma once

#include "core/model/tcellnote.h"
#include "core/model/tcellrect.h"
#include "core/model/tmacrobutton.h"
#include "core/shell/documentview.h"
#include "ui/paint/tgridpainter.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <set>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace vm {

class BusyCursor;
class Prompter;
class TVM2Document;

// The grid's selection is a rectangle of layout cells, inclusive, columns and rows 1..255.
using TGridRect = TCellRect;

// The view of one layout: 255 x 255 key cells below a header row and right of a header column.
// It paints the document for the viewed level, selects cells, rows, columns or everything, moves a
// selected block with the right mouse button and keeps the two status texts. It stores no layout
// data: every change goes through the document's edit operations.
class TVM2Grid : public QAbstractScrollArea, public DocumentView
{
    Q_OBJECT

public:
    static constexpr int kHeaderSize = TGridPainter::kHeaderSize;
    static constexpr int kLineWidth = TGridPainter::kLineWidth;
    static constexpr int kScrollInterval = 60;  // ms between auto-scroll steps while a button is held

    enum MouseStates { MouseIdle = 0, MouseSelecting = 1, MouseMoving = 2 };
    enum SelectModes { SelectCells = 0, SelectRows = 1, SelectColumns = 2, SelectEverything = 3 };

    explicit TVM2Grid(QWidget* parent = nullptr);
    ~TVM2Grid() override;

    TVM2Document* Document() const { return mDocument; }
    // Attaches the layout shown (and makes this grid the document's view).
    void SetDocument(TVM2Document* document);
    void SetPrompter(Prompter* prompter) { mPrompter = prompter; }
    void SetBusyCursor(BusyCursor* cursor) { mBusyCursor = cursor; }
    void SetMenus(QMenu* cellMenu, QMenu* columnMenu, QMenu* rowMenu, QMenu* viewMenu);
    void SetDoubleClickAction(QAction* action) { mDoubleClickAction = action; }
    // Status-bar panels for the selection text and the move text; either may be null.
    void SetKeyPanel(QLabel* panel);
    void SetMovePanel(QLabel* panel);

    int ViewLevel() const { return mViewLevel; }
    void SetViewLevel(int level);
    int Detail() const { return mDetail; }
    void SetDetail(int detail);
    int MouseState() const { return mMouseState; }
    int SelectMode() const { return mSelectMode; }
    bool FrameShown() const { return mFrameShown; }
    const TGridRect& DragRect() const { return mDragRect; }

    TGridRect Selection() const;
    int CurrentColumn() const { return mCurrentColumn; }
    int CurrentRow() const { return mCurrentRow; }
    bool IsSingleCellSelected() const;
    void SelectRange(int left, int top, int right, int bottom);
    void SelectAll();
    // Selects one cell, makes it the current one and scrolls it into view.
    void FocusCell(int column, int row);

    // The cell information window follows the cell under the pointer after an edit.
    void CellInfoUpdate();

    void CopySelection();
    void CutSelection();
    void PasteAtSelection();
    void ClearSelection();

    bool IsMarkNameFree(const Cp1251String& name) const;
    bool ListMarks(std::vector<Cp1251String>& list) const;
    bool GotoMark(const Cp1251String& name);

    void UpdateSummary();
    const TMacroButton& SummaryKey() const { return mSummaryKey; }
    const TCellNote& SummaryNote() const { return mSummaryNote; }
    // Recomputes the status texts from the selection (and clears the move text).
    void UpdateStatusTexts();
    QString KeyText() const { return mKeyText; }
    QString MoveText() const { return mMoveText; }
    QString KeyWindowCaption() const { return mKeyWindowCaption; }
    // The hint shown for a cell: its key note and bookmark, empty when it has neither.
    QString HintText(int column, int row) const;

    // Geometry, in viewport coordinates; columns and rows 0 are the headers.
    int CellSize() const;
    int LeftColumn() const;
    int TopRow() const;
    void SetLeftColumn(int column);
    void SetTopRow(int row);
    // The last column and row at least partly visible.
    int LastVisibleColumn() const;
    int LastVisibleRow() const;
    QRect CellRect(int column, int row) const;

    // Cells framed in red: where the last comparison with the keyboard found a difference.
    void SetMarkedCells(std::set<std::pair<int, int>> cells);
    const std::set<std::pair<int, int>>& MarkedCells() const { return mMarkedCells; }
    // The column and row under a viewport point: 0 on a header, -1 outside the painted cells.
    int ColumnAt(int x) const;
    int RowAt(int y) const;
    void ScrollToCell(int column, int row);

    // DocumentView
    void RepaintAll() override;
    void PastedBlock(int columns, int rows) override;
    void ColumnsRowsChanged() override;
    void UndoDone() override;
    void RepaintGroup(int left, int top, int right, int bottom) override;

signals:
    void keyTextChanged(const QString& text);
    void moveTextChanged(const QString& text);
    // The caption the key programming window takes for this selection.
    void keyWindowCaptionChanged(const QString& caption);
    // SelectionSummary was recomputed: the key programming window reloads it.
    void summaryChanged();
    // The cell under the pointer, for the cell information window (caption "Клавиша (c,r)").
    void cellInfoRequested(int column, int row);
    // The document told of a change (any edit, move, undo, insertion or grouping).
    void documentChanged();
    void viewLevelChanged(int level);
    void detailChanged(int detail);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintDragFrame(QPainter& painter) const;
    QRect pixelRect(const TGridRect& cells) const;

    void updateScrollBars();
    void setSelectionCells(int anchorColumn, int anchorRow, int currentColumn, int currentRow);
    void selectionChanged();
    void afterButtonUp();
    void endLeftoverMove();
    void onScrollTimer();
    void followPointer(const QPoint& pos);
    void updateDrag(const QPoint& pos);
    bool shiftFor(const QPoint& pos, int& dc, int& dr) const;
    TGridRect shiftedBlock(int dc, int dr) const;
    void setMoveText(const QString& text);
    void showHint(const QPoint& pos);
    void popupMenu(QMenu* menu, const QPoint& globalPos);
    void moveCurrent(int column, int row, bool extend);

    TVM2Document* mDocument = nullptr;
    Prompter* mPrompter = nullptr;
    BusyCursor* mBusyCursor = nullptr;
    QPointer<QMenu> mCellMenu;
    QPointer<QMenu> mColumnMenu;
    QPointer<QMenu> mRowMenu;
    QPointer<QMenu> mViewMenu;
    QPointer<QAction> mDoubleClickAction;
    QPointer<QLabel> mKeyPanel;
    QPointer<QLabel> mMovePanel;

    int mViewLevel = kAllLevels;
    int mDetail = 0;
    int mMouseState = MouseIdle;
    int mSelectMode = SelectCells;
    int mAnchor = 0;  // row or column where a header selection started
    int mGrabColumn = 0;
    int mGrabRow = 0;
    TGridRect mDragRect;
    bool mFrameShown = false;

    // The selection runs from the anchor cell to the current cell, in either order.
    int mAnchorColumn = 1;
    int mAnchorRow = 1;
    int mCurrentColumn = 1;
    int mCurrentRow = 1;

    TMacroButton mSummaryKey;
    TCellNote mSummaryNote;
    QString mKeyText;
    QString mMoveText;
    QString mKeyWindowCaption;

    QTimer mScrollTimer;
    QPoint mLastMousePos;
    bool mRightPressed = false;  // a right press that did not start a move
    bool mHintsEnabled = true;
    int mHintColumn = -1;
    int mHintRow = -1;
    std::set<std::pair<int, int>> mMarkedCells;
};

} // namespace vm
