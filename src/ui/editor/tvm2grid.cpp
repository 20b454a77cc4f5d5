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
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPolygon>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace vm {

namespace {

const QColor kLightGreen(157, 255, 182);
const QColor kGridLine(160, 160, 160);
const QColor kSilver(192, 192, 192);
const QColor kDarkGrey(128, 128, 128);
const QColor kLime(0, 255, 0);

// The arrow of a level switch, in a 25 x 25 cell.
constexpr std::array<QPoint, 8> kArrowUp = {QPoint(5, 15), QPoint(12, 2),  QPoint(19, 15), QPoint(15, 15),
                                            QPoint(15, 20), QPoint(9, 20), QPoint(9, 15),  QPoint(5, 15)};
// The two feet of a temporary switch.
constexpr std::array<QPoint, 11> kFoot = {QPoint(1, 12), QPoint(4, 9),  QPoint(5, 9),  QPoint(8, 12),
                                          QPoint(6, 12), QPoint(6, 17), QPoint(8, 19), QPoint(6, 21),
                                          QPoint(3, 18), QPoint(3, 12), QPoint(1, 12)};
// Marks in the cell's top-left corner.
constexpr std::array<QPoint, 5> kMasterMark = {QPoint(11, 5), QPoint(11, 1), QPoint(13, 3), QPoint(15, 1),
                                               QPoint(15, 6)};
constexpr std::array<QPoint, 4> kNoteMark = {QPoint(1, 5), QPoint(1, 1), QPoint(3, 1), QPoint(3, 6)};
constexpr std::array<QPoint, 4> kBookmarkMark1 = {QPoint(5, 4), QPoint(6, 5), QPoint(8, 5), QPoint(10, 3)};
constexpr std::array<QPoint, 2> kBookmarkMark2 = {QPoint(6, 2), QPoint(9, 2)};
constexpr std::array<QPoint, 2> kBookmarkMark3 = {QPoint(7, 1), QPoint(7, 5)};

constexpr int kNoteHintBreak = 75;

template <std::size_t N>
QPolygon placed(const std::array<QPoint, N>& points, const QPoint& origin, int scale)
{
    QPolygon polygon;
    polygon.reserve(static_cast<int>(N));
    for (const QPoint& p : points)
        polygon << origin + p * scale;
    return polygon;
}

QString fromCp1251(const Cp1251String& text)
{
    return QString::fromStdString(cp1251ToUtf8(text));
}

int clampGrid(int value)
{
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
    if (mDocument != nullptr)
        mDocument->SetGrid(nullptr);
}

void TVM2Grid::SetDocument(TVM2Document* document)
{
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
    mViewLevel = std::clamp(level, 0, kAllLevels);
    viewport()->update();
    emit viewLevelChanged(mViewLevel);
}

void TVM2Grid::SetDetail(int detail)
{
    mDetail = detail == 0 ? 0 : 1;
    updateScrollBars();
    viewport()->update();
    emit detailChanged(mDetail);
}

// ---------------------------------------------------------------- geometry

int TVM2Grid::CellSize() const
{
    return mDetail == 0 ? 25 : 55;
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
    return QRect(topLeft.topLeft(), bottomRight.bottomRight());
}

void TVM2Grid::updateScrollBars()
{
    // Scrolling goes by whole cells: the bars count columns and rows, not pixels.
    const int pitch = CellSize() + kLineWidth;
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
    updateScrollBars();
}

void TVM2Grid::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    viewport()->update();
}

// ---------------------------------------------------------------- painting

void TVM2Grid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    painter.fillRect(dirty, kGridLine);

    const int lastColumn = LastVisibleColumn();
    const int lastRow = LastVisibleRow();
    const TGridRect selection = Selection();

    // Only the cells that meet the dirty region are painted.
    int firstColumn = std::max(LeftColumn(), ColumnAt(std::max(dirty.left(), kHeaderSize + kLineWidth)));
    int firstRow = std::max(TopRow(), RowAt(std::max(dirty.top(), kHeaderSize + kLineWidth)));
    int endColumn = ColumnAt(std::min(dirty.right(), viewport()->width() - 1));
    int endRow = RowAt(std::min(dirty.bottom(), viewport()->height() - 1));
    endColumn = endColumn <= 0 ? lastColumn : std::min(endColumn, lastColumn);
    endRow = endRow <= 0 ? lastRow : std::min(endRow, lastRow);
    if (firstColumn <= 0)
        firstColumn = LeftColumn();
    if (firstRow <= 0)
        firstRow = TopRow();

    for (int column = firstColumn; column <= endColumn; ++column) {
        for (int row = firstRow; row <= endRow; ++row) {
            const QRect rect = CellRect(column, row);
            if (rect.intersects(dirty))
                paintCell(painter, column, row, rect, selection.Contains(column, row));
        }
    }
    if (dirty.top() < kHeaderSize) {
        for (int column = firstColumn; column <= endColumn; ++column)
            paintHeader(painter, column, 0, CellRect(column, 0));
    }
    if (dirty.left() < kHeaderSize) {
        for (int row = firstRow; row <= endRow; ++row)
            paintHeader(painter, 0, row, CellRect(0, row));
    }
    if (dirty.left() < kHeaderSize && dirty.top() < kHeaderSize)
        paintHeader(painter, 0, 0, CellRect(0, 0));

    if (mFrameShown)
        paintDragFrame(painter);
}

void TVM2Grid::paintHeader(QPainter& painter, int column, int row, const QRect& rect) const
{
    const bool corner = column == 0 && row == 0;
    const bool levelShown = mViewLevel < kAllLevels;
    painter.fillRect(rect, corner && levelShown ? QColor(Qt::red) : palette().color(QPalette::Button));
    painter.setPen(Qt::white);
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.drawLine(rect.topLeft(), rect.topRight());
    QString text;
    if (corner)
        text = levelShown ? QString::number(mViewLevel) : QString();
    else
        text = QString::number(row == 0 ? column : row);
    if (!text.isEmpty()) {
        painter.setPen(Qt::black);
        painter.setFont(font());
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}

void TVM2Grid::paintCell(QPainter& painter, int column, int row, const QRect& rect, bool selected) const
{
    const TMacroButton* key = mDocument != nullptr ? mDocument->GetKey(column, row) : nullptr;
    QColor background = palette().color(QPalette::Base);
    if (selected)
        background = palette().color(QPalette::Highlight);
    else if (mViewLevel < kAllLevels && key != nullptr)
        background = kLightGreen;
    painter.fillRect(rect, background);
    if (mDocument == nullptr)
        return;

    const int x1 = rect.left();
    const int y1 = rect.top();
    const int x2 = rect.right() + 1;  // exclusive, as the edges are measured
    const int y2 = rect.bottom() + 1;

    const TCellGroup group = mDocument->GetGroup(column, row);
    if (group.Flags != 0) {
        painter.setPen(selected ? Qt::white : Qt::black);
        if (group.Flags & kGroupLeftEdge)
            painter.drawLine(x1, y1, x1, y2 - 1);
        if (group.Flags & kGroupTopEdge)
            painter.drawLine(x1, y1, x2 - 1, y1);
        if (group.Flags & kGroupRightEdge)
            painter.drawLine(x2 - 1, y1, x2 - 1, y2 - 1);
        if (group.Flags & kGroupBottomEdge)
            painter.drawLine(x1, y2 - 1, x2 - 1, y2 - 1);
    }

    const TCellNote* note = mDocument->GetNote(column, row);
    const bool master = (group.Flags & kGroupMaster) != 0;
    const bool hasNote = note != nullptr && !note->Note.empty();
    const bool hasMark = note != nullptr && !note->Mark.empty();
    if (master || hasNote || hasMark) {
        painter.setPen(selected ? kSilver : kDarkGrey);
        const QPoint origin(x1, y1);
        if (master)
            painter.drawPolyline(placed(kMasterMark, origin, 1));
        if (hasNote)
            painter.drawPolyline(placed(kNoteMark, origin, 1));
        if (hasMark) {
            painter.drawPolyline(placed(kBookmarkMark1, origin, 1));
            painter.drawPolyline(placed(kBookmarkMark2, origin, 1));
            painter.drawPolyline(placed(kBookmarkMark3, origin, 1));
        }
    }

    if (key != nullptr) {
        painter.save();
        painter.setClipRect(rect);
        paintContent(painter, *key, rect, selected);
        painter.restore();
    }
}

void TVM2Grid::paintContent(QPainter& painter, const TMacroButton& key, const QRect& rect, bool selected) const
{
    const QColor fontColour = selected ? Qt::white : Qt::black;
    const int scale = mDetail + 1;
    const QPoint origin = rect.topLeft();
    const int x2 = rect.right() + 1;
    painter.setFont(font());
    const QFontMetrics metrics(font());

    auto drawTextAt = [&](int x, int y, const QString& text, const QColor& colour) {
        painter.setPen(colour);
        painter.drawText(QPoint(x, y + metrics.ascent()), text);
    };
    auto fillFigure = [&](const QPolygon& polygon, const QColor& colour) {
        painter.setPen(colour);
        painter.setBrush(colour);
        painter.drawPolygon(polygon);
        painter.setBrush(Qt::NoBrush);
    };

    const int func = key.Func;
    if (func == kFuncMacro) {
        if (mDetail == 0) {
            if (mViewLevel == kAllLevels || !IsLevelEmpty(key.Levels[static_cast<std::size_t>(mViewLevel)]))
                drawTextAt(origin.x() + 2, origin.y() + 5, QStringLiteral("ABC"), fontColour);
            return;
        }
        const int language = mDocument->Language();
        for (int level = 0; level < kLevelCount; ++level) {
            const TMacros& macros = key.Levels[static_cast<std::size_t>(level)];
            if (IsLevelEmpty(macros))
                continue;
            QString line = fromCp1251(CodesToTextCut(macros.Codes[0], 20, language));
            if (!macros.Codes[1].empty())
                line += QLatin1Char('^') + fromCp1251(CodesToTextCut(macros.Codes[1], 20, language));
            drawTextAt(origin.x() + 3, origin.y() + 1 + 13 * level, line,
                       level == mViewLevel ? QColor(Qt::red) : fontColour);
        }
        return;
    }

    QPolygon arrow = placed(kArrowUp, origin, scale);
    if (func == 1) {
        fillFigure(arrow, Qt::blue);
    } else if (func == 2) {
        std::array<QPoint, kArrowUp.size()> down = kArrowUp;
        for (QPoint& p : down)
            p.setY(25 - p.y());
        fillFigure(placed(down, origin, scale), Qt::blue);
    } else if (func >= 3 && func <= 6) {
        drawTextAt(x2 - 7 * scale, origin.y() + 5 * mDetail, QString::number(func - 3), fontColour);
        fillFigure(arrow, kLime);
    } else if (func >= 7 && func <= 10) {
        drawTextAt(x2 - 7 * scale, origin.y() + 5 * mDetail, QString::number(func - 7), fontColour);
        std::array<QPoint, kFoot.size()> mirrored = kFoot;
        for (QPoint& p : mirrored)
            p = QPoint(17 - p.x(), 26 - p.y());
        fillFigure(placed(mirrored, origin, scale), Qt::red);
        fillFigure(placed(kFoot, origin, scale), Qt::red);
    }
}

void TVM2Grid::paintDragFrame(QPainter& painter) const
{
    // Inverting the pixels keeps the outline visible on every cell colour.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.setClipRect(QRect(kHeaderSize, kHeaderSize, viewport()->width(), viewport()->height()));
    painter.drawRect(pixelRect(mDragRect).adjusted(1, 1, -1, -1));
    painter.restore();
}

// ---------------------------------------------------------------- selection

TGridRect TVM2Grid::Selection() const
{
    return TGridRect{std::min(mAnchorColumn, mCurrentColumn), std::min(mAnchorRow, mCurrentRow),
                     std::max(mAnchorColumn, mCurrentColumn), std::max(mAnchorRow, mCurrentRow)};
}

bool TVM2Grid::IsSingleCellSelected() const
{
    return mAnchorColumn == mCurrentColumn && mAnchorRow == mCurrentRow;
}

void TVM2Grid::setSelectionCells(int anchorColumn, int anchorRow, int currentColumn, int currentRow)
{
    mAnchorColumn = clampGrid(anchorColumn);
    mAnchorRow = clampGrid(anchorRow);
    mCurrentColumn = clampGrid(currentColumn);
    mCurrentRow = clampGrid(currentRow);
    viewport()->update();
}

void TVM2Grid::SelectRange(int left, int top, int right, int bottom)
{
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
    mSelectMode = SelectCells;
    SelectRange(column, row, column, row);
    ScrollToCell(mCurrentColumn, mCurrentRow);
}

void TVM2Grid::selectionChanged()
{
    UpdateSummary();
    UpdateStatusTexts();
}

void TVM2Grid::UpdateStatusTexts()
{
    const TGridRect s = Selection();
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
    mSummaryKey = TMacroButton{};
    mSummaryNote = TCellNote{};
    if (mDocument == nullptr) {
        emit summaryChanged();
        return;
    }
    BusyCursorGuard busy(mBusyCursor);
    const TGridRect s = Selection();
    if (const TMacroButton* first = mDocument->GetKey(s.Left, s.Top))
        mSummaryKey = *first;
    if (const TCellNote* first = mDocument->GetNote(s.Left, s.Top))
        mSummaryNote = *first;

    // Once a cell without a key has emptied the summary, later cells can only clear it further,
    // so the walk stops as soon as there is nothing left to lose.
    bool keyLeft = true;
    for (int column = s.Left; column <= s.Right && (keyLeft || !mSummaryNote.Note.empty()); ++column) {
        for (int row = s.Top; row <= s.Bottom && (keyLeft || !mSummaryNote.Note.empty()); ++row) {
            if (keyLeft) {
                const TMacroButton* key = mDocument->GetKey(column, row);
                if (key == nullptr) {
                    mSummaryKey = TMacroButton{};
                    keyLeft = false;
                } else {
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
    CopyArea(*mDocument, s, mViewLevel);
}

void TVM2Grid::CutSelection()
{
    if (mDocument == nullptr)
        return;
    const TGridRect s = Selection();
    CopyArea(*mDocument, s, mViewLevel);
    DeleteArea(*mDocument, s, mViewLevel);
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
            if (foundColumn == 0 && note.Mark == name) {
                foundColumn = column;
                foundRow = row;
            }
        });
    }
    if (foundColumn == 0)
        return false;
    FocusCell(foundColumn, foundRow);
    UpdateSummary();
    return true;
}

// ---------------------------------------------------------------- document notifications

void TVM2Grid::RepaintAll()
{
    UpdateSummary();
    viewport()->update();
}

void TVM2Grid::PastedBlock(int columns, int rows)
{
    const TGridRect s = Selection();
    SelectRange(s.Left, s.Top, s.Left + columns - 1, s.Top + rows - 1);
}

void TVM2Grid::ColumnsRowsChanged()
{
    viewport()->update();
}

void TVM2Grid::UndoDone()
{
    UpdateSummary();
    viewport()->update();
}

void TVM2Grid::RepaintGroup(int left, int top, int right, int bottom)
{
    const int l = std::max(clampGrid(left), LeftColumn());
    const int t = std::max(clampGrid(top), TopRow());
    const int r = std::min(clampGrid(right), LastVisibleColumn());
    const int b = std::min(clampGrid(bottom), LastVisibleRow());
    if (l <= r && t <= b)
        viewport()->update(pixelRect(TGridRect{l, t, r, b}));
}

// ---------------------------------------------------------------- mouse

void TVM2Grid::endLeftoverMove()
{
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
    mHintsEnabled = false;
    QToolTip::hideText();

    if (event->button() == Qt::LeftButton) {
        endLeftoverMove();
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
        if (column < 0 || row < 0)
            return;
        mSelectMode = SelectCells;
        mMouseState = MouseSelecting;
        mScrollTimer.start();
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
        if (mMouseState == MouseSelecting)
            return;
        const TGridRect s = Selection();
        if (mSelectMode != SelectEverything && column >= 1 && row >= 1 && s.Contains(column, row)) {
            mMouseState = MouseMoving;
            if (mDocument != nullptr)
                mDocument->SetMoveInProgress(true);
            mGrabColumn = column - s.Left;
            mGrabRow = row - s.Top;
            mDragRect = s;
            mFrameShown = true;
            mScrollTimer.start();
            viewport()->update();
            return;
        }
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

void TVM2Grid::followPointer(const QPoint& pos)
{
    // The cell nearest the pointer among the visible ones, so that a drag past the edge keeps going.
    const int column = std::clamp(ColumnAt(std::clamp(pos.x(), kHeaderSize + kLineWidth, viewport()->width() - 1)),
                                  LeftColumn(), LastVisibleColumn());
    const int row = std::clamp(RowAt(std::clamp(pos.y(), kHeaderSize + kLineWidth, viewport()->height() - 1)),
                               TopRow(), LastVisibleRow());
    if (mSelectMode == SelectRows) {
        SelectRange(1, std::min(mAnchor, row), kGridSize, std::max(mAnchor, row));
    } else if (mSelectMode == SelectColumns) {
        SelectRange(std::min(mAnchor, column), 1, std::max(mAnchor, column), kGridSize);
    } else if (column != mCurrentColumn || row != mCurrentRow) {
        setSelectionCells(mAnchorColumn, mAnchorRow, column, row);
        UpdateStatusTexts();
    }
}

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
    const int cellsRight = std::min(viewport()->width(), CellRect(kGridSize, 1).right() + 1);
    const int cellsBottom = std::min(viewport()->height(), CellRect(1, kGridSize).bottom() + 1);
    int dc = 0;
    int dr = 0;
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

void TVM2Grid::onScrollTimer()
{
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
        if (column < 1 || row < 1 || !shiftFor(pos, dc, dr)) {
            AskOrRefuse(mPrompter, "Выделенный блок перетащить невозможно.", kCaptionError, PromptIcon::Question,
                        PromptButtons::Ok);
            setMoveText(QString());
            return;
        }
        if (dc == 0 && dr == 0) {
            setMoveText(QString());
            popupMenu(mCellMenu, globalPos);
            return;
        }
        const TGridRect s = Selection();
        if (mDocument != nullptr && MoveArea(*mDocument, s, mViewLevel, dc, dr)) {
            const TGridRect moved = shiftedBlock(dc, dr);
            SelectRange(moved.Left, moved.Top, moved.Right, moved.Bottom);
        }
        afterButtonUp();
        return;
    }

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
    if (event->button() == Qt::LeftButton && ColumnAt(pos.x()) >= 1 && RowAt(pos.y()) >= 1 && mDoubleClickAction)
        mDoubleClickAction->trigger();
}

void TVM2Grid::showHint(const QPoint& pos)
{
    const int column = ColumnAt(pos.x());
    const int row = RowAt(pos.y());
    const bool keyCell = column >= 1 && row >= 1;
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
    if (text.size() > kNoteHintBreak)
        text.insert(kNoteHintBreak, QStringLiteral("\n\r"));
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
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    moveCurrent(column, row, extend);
}

void TVM2Grid::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat()) {
        UpdateSummary();
        UpdateStatusTexts();
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

} // namespace vm
