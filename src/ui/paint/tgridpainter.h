#pragma once

#include <QColor>
#include <QFont>

class QPainter;
class QRect;

namespace vm {

class TVM2Document;
struct TMacroButton;

// The colours a grid cell takes from its surroundings: the window's palette on screen, fixed
// colours in a picture made without a window.
struct TGridColours {
    QColor Base = Qt::white;                  // a key cell
    QColor Highlight = QColor(0, 120, 215);   // a selected cell
    QColor Button = QColor(212, 208, 200);    // the header row and column
};

// Paints the cells and headers of a layout grid as the layout window shows them, at one viewed
// level (0..3, 4 = all) and detail (0 normal, 1 high). Needs no widget, so that a picture of a
// layout can be drawn where there is no window.
class TGridPainter
{
public:
    static constexpr int kHeaderSize = 25;
    static constexpr int kLineWidth = 1;
    static const QColor kGridLine;

    // The document may be null (cells are painted empty); it must outlive the painter.
    TGridPainter(const TVM2Document* document, int viewLevel, int detail, const QFont& font,
                 const TGridColours& colours = {});

    // Width and height of a key cell: 25 pixels at normal detail, 55 at high.
    static int CellSize(int detail) { return detail == 0 ? 25 : 55; }

    void PaintCell(QPainter& painter, int column, int row, const QRect& rect, bool selected) const;
    // Column 0 shows row numbers, row 0 column numbers; (0, 0) the viewed level when there is one.
    void PaintHeader(QPainter& painter, int column, int row, const QRect& rect) const;

private:
    void paintContent(QPainter& painter, const TMacroButton& key, const QRect& rect, bool selected) const;

    const TVM2Document* mDocument;
    int mViewLevel;
    int mDetail;
    QFont mFont;
    TGridColours mColours;
};

} // namespace vm
