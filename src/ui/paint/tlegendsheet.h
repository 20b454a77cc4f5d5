#pragma once

#include "core/shell/legendlayout.h"

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace vm {

// How the legends look: the text's font and largest size, and whether each legend gets a frame
// besides its cut lines.
struct TLegendStyle {
    QString fontFamily = QStringLiteral("DejaVu Sans");
    qreal pointSize = 10;
    bool frame = false;
};

// A legend's text as it is drawn: the lines after wrapping, the size they fit at and where they
// stand. Lengths in hundredths of a millimetre.
struct TFittedText {
    QStringList lines;
    qreal pointSize = 0;
    QRectF bounds;       // the lines' box, centred in the legend's text room
    bool cut = false;    // even the smallest size did not hold it all: lines were left out or elided
};

// Legend sheets: the legends of a keyboard area on pages, each at its key's true size, with thin cut
// lines, the text wrapped and shrunk to fit inside its legend (never beyond it). Paints on any paged
// device (a PDF, a printer, the print preview); lengths are hundredths of a millimetre.
class TLegendSheet
{
public:
    static constexpr qreal kUnitsPerMm = 100;
    static constexpr qreal kMinPointSize = 4;
    static constexpr qreal kPadding = 80;        // between a legend's edge and its text
    static constexpr qreal kHeaderHeight = 700;  // the page's caption line above the legends

    // title: what the page captions name (the layout's caption).
    TLegendSheet(std::vector<Legend> legends, const LegendOptions& options, const TLegendStyle& style,
                 const QString& title);

    // The legends laid out on pages of that printable size (millimetres).
    std::vector<LegendPage> Pages(const QSizeF& printableMm) const;

    // Wraps and shrinks the text (lines separated by '\n') to fit `room`, starting at `maxPointSize`.
    static TFittedText FitText(const QString& text, const QRectF& room, const QString& family, qreal maxPointSize);
    // A font of that point size measured in hundredths of a millimetre.
    static QFont FontAt(const QString& family, qreal pointSize);
    // Where the text of a legend may go: its rectangle less the padding.
    static QRectF TextRoom(const Legend& legend);
    static QRectF LegendRect(const Legend& legend);

    // Paints every page on the device, a new page between them; false when the device cannot be
    // painted on.
    bool Paint(QPagedPaintDevice& device) const;
    // One page, the painter's origin at the printable area's top-left, one unit a hundredth of a mm.
    void PaintPage(QPainter& painter, const LegendPage& page, int number, int count) const;

    // A PDF on A4 with 10 mm margins, upright or across, whichever takes fewer pages; the file is
    // replaced only by a complete one. False with a message naming the file.
    bool WritePdf(const QString& path, QString& error) const;
    // The A4 page layout WritePdf takes.
    QPageLayout PdfPageLayout() const;

private:
    std::vector<Legend> mLegends;
    LegendOptions mOptions;
    TLegendStyle mStyle;
    QString mTitle;
};

} // namespace vm
