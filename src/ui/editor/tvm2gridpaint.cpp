#include "ui/editor/tvm2grid.h"

#include "core/editor/codestotext.h"
#include "core/model/tcellgroup.h"
#include "core/model/tvm2document.h"
#include "ui/common/cp1251text.h"

#include <QPainter>
#include <QPen>
#include <QPaintEvent>
#include <QPolygon>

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

template <std::size_t N>
QPolygon placed(const std::array<QPoint, N>& points, const QPoint& origin, int scale)
{
    QPolygon polygon;
    polygon.reserve(static_cast<int>(N));
    for (const QPoint& p : points)
        polygon << origin + p * scale;
    return polygon;
}

} // namespace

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
    if (mMarkedCells.count({column, row}) != 0) {
        painter.save();
        painter.setPen(QPen(Qt::red, 2));
        painter.drawRect(rect.adjusted(1, 1, -1, -1));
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

} // namespace vm
