/*
 * Renders a rectangle of a layout's cells, with a numbered header row and column, through
 * TGridPainter onto any QPainter, an image or a saved file. Size and CellRect share one geometry:
 * a header strip and one line, then cells at cell size plus one line per step. Paint lays the
 * grid-line colour under everything and paints the cells over it, then the headers and the corner.
 * Save renders the whole PNG or SVG into memory first and only then writes the file.
 */
#include "ui/paint/tlayoutpicture.h"

#include "core/model/fileresult.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace vm {

namespace {

constexpr int kHeader = TGridPainter::kHeaderSize;
constexpr int kLine = TGridPainter::kLineWidth;

} // namespace

TLayoutPicture::TLayoutPicture(const TVM2Document& document, const GridRect& area, int viewLevel, int detail,
                               const QFont& font, const TGridColours& colours)
    : mDocument(document)
    , mArea(area)
    , mViewLevel(viewLevel)
    , mDetail(detail)
    , mFont(font)
    , mColours(colours)
{
}

QSize TLayoutPicture::Size() const
{
    const int pitch = TGridPainter::CellSize(mDetail) + kLine;
    // Header, one line, then one pitch per cell: at detail 0 the pitch is 26, so an area three
    // cells wide gives 25 + 1 + 78 = 104 pixels.
    return QSize(kHeader + kLine + mArea.Columns() * pitch, kHeader + kLine + mArea.Rows() * pitch);
}

QRect TLayoutPicture::CellRect(int column, int row) const
{
    const int cell = TGridPainter::CellSize(mDetail);
    const int pitch = cell + kLine;
    // Cells are placed from the area's own corner, not the layout's: at detail 0 column mArea.Left
    // starts at x 26 and the next at 52, while column 0 is the header strip at x 0.
    const int x = column == 0 ? 0 : kHeader + kLine + (column - mArea.Left) * pitch;
    const int y = row == 0 ? 0 : kHeader + kLine + (row - mArea.Top) * pitch;
    return QRect(x, y, column == 0 ? kHeader : cell, row == 0 ? kHeader : cell);
}

void TLayoutPicture::Paint(QPainter& painter) const
{
    const TGridPainter cells(&mDocument, mViewLevel, mDetail, mFont, mColours);
    // Filling with the grid-line colour first lets the one-pixel gaps between cells and headers
    // show as the grid lines.
    painter.fillRect(QRect(QPoint(0, 0), Size()), TGridPainter::kGridLine);
    for (int column = mArea.Left; column <= mArea.Right; ++column)
        for (int row = mArea.Top; row <= mArea.Bottom; ++row)
            cells.PaintCell(painter, column, row, CellRect(column, row), false);
    // Headers get the area's real column and row numbers; CellRect maps them back to positions in
    // the picture.
    for (int column = mArea.Left; column <= mArea.Right; ++column)
        cells.PaintHeader(painter, column, 0, CellRect(column, 0));
    for (int row = mArea.Top; row <= mArea.Bottom; ++row)
        cells.PaintHeader(painter, 0, row, CellRect(0, row));
    cells.PaintHeader(painter, 0, 0, CellRect(0, 0));
}

QImage TLayoutPicture::ToImage() const
{
    QImage image(Size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter);
    return image;
}

bool TLayoutPicture::Save(const QString& path, QString& error) const
{
    const bool svg = QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (svg) {
            // The painter is destroyed before the generator and buffer at the end of the block,
            // which completes the SVG in memory before any of it reaches the file.
            QSvgGenerator generator;
            generator.setOutputDevice(&buffer);
            generator.setSize(Size());
            generator.setViewBox(QRect(QPoint(0, 0), Size()));
            generator.setTitle(QFileInfo(path).completeBaseName());
            QPainter painter(&generator);
            Paint(painter);
        } else if (!ToImage().save(&buffer, "PNG")) {
            // A PNG that cannot be encoded gives the same message as an unwritable file, and the
            // file is left untouched.
            error = QString::fromStdString(SaveFailureMessage(path.toStdString()));
            return false;
        }
    }
    // An existing picture is replaced only by a complete one.
    QSaveFile file(path);
    // A short write counts as failure; without the commit the target file is not replaced.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QString::fromStdString(SaveFailureMessage(path.toStdString()));
        return false;
    }
    return true;
}

} // namespace vm
