/*
 * Paints the grid viewport. The dirty rectangle is first filled with the grid line colour; only
 * the cells and headers that meet it are then painted through a TGridPainter built from the
 * document, view level, detail and palette. Cells listed in mMarkedCells get a red frame, and
 * while a move is shown the XOR drag frame is drawn last, on top of everything.
 */
#include "ui/editor/tvm2grid.h"

#include "ui/paint/tgridpainter.h"

#include <QPainter>
#include <QPen>
#include <QPaintEvent>

namespace vm {

void TVM2Grid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    // The line colour shows through the gaps between cells, which is what draws the grid lines.
    painter.fillRect(dirty, TGridPainter::kGridLine);
    const QPalette& colours = palette();
    const TGridPainter cells(mDocument, mViewLevel, mDetail, font(),
                             {colours.color(QPalette::Base), colours.color(QPalette::Highlight),
                              colours.color(QPalette::Button)});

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
            // Cells in the row and column span can still miss a dirty region that is not
            // rectangular in cell terms.
            if (!rect.intersects(dirty))
                continue;
            cells.PaintCell(painter, column, row, rect, selection.Contains(column, row));
            // Cells found to differ from the keyboard keep a red frame until the next comparison.
            if (mMarkedCells.count({column, row}) != 0) {
                painter.save();
                painter.setPen(QPen(Qt::red, 2));
                painter.drawRect(rect.adjusted(1, 1, -1, -1));
                painter.restore();
            }
        }
    }
    // Headers are repainted only when the dirty region reaches into their strip.
    if (dirty.top() < kHeaderSize) {
        for (int column = firstColumn; column <= endColumn; ++column)
            cells.PaintHeader(painter, column, 0, CellRect(column, 0));
    }
    if (dirty.left() < kHeaderSize) {
        for (int row = firstRow; row <= endRow; ++row)
            cells.PaintHeader(painter, 0, row, CellRect(0, row));
    }
    if (dirty.left() < kHeaderSize && dirty.top() < kHeaderSize)
        cells.PaintHeader(painter, 0, 0, CellRect(0, 0));

    if (mFrameShown)
        paintDragFrame(painter);
}

// XOR drawing inverts whatever lies beneath, and the clip starting at kHeaderSize keeps the frame
// off both headers.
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
