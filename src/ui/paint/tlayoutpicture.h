#pragma once

#include "core/device/gridrect.h"
#include "ui/paint/tgridpainter.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

namespace vm {

class TVM2Document;

// A picture of a rectangle of a layout's cells as the grid paints it, with the header row and
// column numbering them, at one viewed level and detail; saved as PNG or SVG.
class TLayoutPicture
{
public:
    // The document must outlive the picture.
    TLayoutPicture(const TVM2Document& document, const GridRect& area, int viewLevel, int detail,
                   const QFont& font = QFont(), const TGridColours& colours = {});

    QSize Size() const;
    // The pixel rectangle of a cell of the area (0 = header), as painted.
    QRect CellRect(int column, int row) const;
    void Paint(QPainter& painter) const;
    QImage ToImage() const;

    // By the name's extension: ".svg" (any case) writes SVG, anything else PNG. False with a
    // message naming the file when it cannot be written.
    bool Save(const QString& path, QString& error) const;

private:
    const TVM2Document& mDocument;
    GridRect mArea;
    int mViewLevel;
    int mDetail;
    QFont mFont;
    TGridColours mColours;
};

} // namespace vm
