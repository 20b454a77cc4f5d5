/*
 * Lays out and prints sheets of key legends. Each legend is a rectangle given in tenths of a
 * millimetre and painted in hundredths, with its text wrapped and shrunk to fit. Pages passes the
 * printable size to PaginateLegends. PaintPage draws a caption and, for each legend, its cut line,
 * optional frame and fitted text. Paint scales the painter from hundredths of a millimetre to
 * device pixels and walks the pages. WritePdf renders into memory on the A4 orientation
 * PdfPageLayout picks, then writes the file in one step.
 */
#include "ui/paint/tlegendsheet.h"

#include "core/model/fileresult.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>
#include <optional>
#include <utility>

namespace vm {

namespace {

// Pen widths and the inset are in hundredths of a millimetre, the unit PaintPage draws in.
constexpr qreal kCutLine = 10;     // 0.1 mm
constexpr qreal kFrameLine = 30;   // 0.3 mm
constexpr qreal kFrameInset = 40;  // the frame lies this far inside the cut lines
// FitText tries point sizes half a point apart, from the style's size down to kMinPointSize.
constexpr qreal kShrinkStep = 0.5;
constexpr int kPdfResolution = 1200;
const QColor kCutColour(150, 150, 150);

// Greedy word wrap; a word wider than the room is broken between characters when `breakWords`,
// else the wrap fails (nothing).
std::optional<QStringList> wrap(const QString& text, const QFontMetricsF& metrics, qreal width, bool breakWords)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        // Runs of spaces count as one gap, since empty parts are dropped.
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A blank or spaces-only paragraph still takes a line, so blank lines in the text keep
        // their height.
        if (words.isEmpty()) {
            lines << QString();
            continue;
        }
        for (QString word : words) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (metrics.horizontalAdvance(joined) <= width) {
                line = joined;
                continue;
            }
            // The word does not fit on the current line: that line is emitted and the word starts
            // a new one.
            if (!line.isEmpty())
                lines << line;
            line.clear();
            // Without breaking, a word too wide even on a line of its own makes the whole wrap
            // fail, so FitText tries a smaller size.
            if (!breakWords && metrics.horizontalAdvance(word) > width)
                return std::nullopt;
            // A single character wider than the room is left whole; fits then rejects the lines.
            while (metrics.horizontalAdvance(word) > width && word.size() > 1) {
                // The longest head that fits, at least one character.
                int fitsUpTo = 1;
                int tooLong = int(word.size());
                // Binary search keeps fitsUpTo fitting and tooLong not: for 10 characters of which
                // 6 fit, middles 5, 7 and 6 leave fitsUpTo at 6, so 6 characters go on a line and
                // 4 remain.
                while (tooLong - fitsUpTo > 1) {
                    const int middle = (fitsUpTo + tooLong) / 2;
                    if (metrics.horizontalAdvance(word.left(middle)) <= width)
                        fitsUpTo = middle;
                    else
                        tooLong = middle;
                }
                lines << word.left(fitsUpTo);
                word = word.mid(fitsUpTo);
            }
            // The remainder opens the next line, so following words can still join it.
            line = word;
        }
        // The last line of the paragraph, possibly empty after a broken word, is always emitted.
        lines << line;
    }
    return lines;
}

bool fits(const QStringList& lines, const QFontMetricsF& metrics, const QRectF& room)
{
    // The 0.01 allowance keeps rounding in the measurements from rejecting a text that exactly
    // fills the room.
    if (lines.size() * metrics.lineSpacing() > room.height() + 0.01)
        return false;
    for (const QString& line : lines)
        if (metrics.horizontalAdvance(line) > room.width() + 0.01)
            return false;
    return true;
}

QRectF centredBox(const QStringList& lines, const QFontMetricsF& metrics, const QRectF& room)
{
    // The box is as wide as the longest line and centred in the room; PaintPage takes its top as
    // the first line's position.
    qreal width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const qreal height = lines.size() * metrics.lineSpacing();
    return QRectF(room.center().x() - width / 2, room.center().y() - height / 2, width, height);
}

} // namespace

TLegendSheet::TLegendSheet(std::vector<Legend> legends, const LegendOptions& options, const TLegendStyle& style,
                           const QString& title)
    : mLegends(std::move(legends))
    , mOptions(options)
    , mStyle(style)
    , mTitle(title)
{
}

QFont TLegendSheet::FontAt(const QString& family, qreal pointSize)
{
    QFont font(family);
    // Points to hundredths of a millimetre: one point is 25.4 / 72 mm.
    font.setPixelSize(std::max(1, int(std::lround(pointSize * 25.4 / 72 * kUnitsPerMm))));
    // Without hinting, glyph widths follow the outlines instead of a pixel grid, so measured
    // widths scale with the size.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QRectF TLegendSheet::LegendRect(const Legend& legend)
{
    // Tenths of a millimetre to hundredths, below the page caption.
    return QRectF(legend.x * 10.0, kHeaderHeight + legend.y * 10.0, legend.width * 10.0, legend.height * 10.0);
}

QRectF TLegendSheet::TextRoom(const Legend& legend)
{
    return LegendRect(legend).adjusted(kPadding, kPadding, -kPadding, -kPadding);
}

TFittedText TLegendSheet::FitText(const QString& text, const QRectF& room, const QString& family,
                                  qreal maxPointSize)
{
    TFittedText fitted;
    // Empty text or no room gives no lines, which PaintPage skips.
    if (text.isEmpty() || room.width() <= 0 || room.height() <= 0)
        return fitted;
    // Words stay whole while a smaller size can hold them; only then are long words broken.
    for (const bool breakWords : {false, true}) {
        // A maximum below kMinPointSize still gets one try at the minimum size.
        for (qreal size = std::max(maxPointSize, kMinPointSize); size >= kMinPointSize; size -= kShrinkStep) {
            const QFontMetricsF metrics(FontAt(family, size));
            const std::optional<QStringList> lines = wrap(text, metrics, room.width(), breakWords);
            if (lines && fits(*lines, metrics, room)) {
                fitted.lines = *lines;
                fitted.pointSize = size;
                fitted.bounds = centredBox(*lines, metrics, room);
                return fitted;
            }
        }
    }
    // Even the smallest size is too large: keep the lines that fit and mark the last as cut short.
    const QFontMetricsF metrics(FontAt(family, kMinPointSize));
    // With word breaking the wrap never returns nothing, so the dereference holds.
    QStringList lines = *wrap(text, metrics, room.width(), true);
    // How many lines the height takes: for example a room 500 high with 180 spacing takes 2.
    const int roomLines = std::max(0, int(room.height() / metrics.lineSpacing()));
    fitted.cut = true;
    fitted.pointSize = kMinPointSize;
    // Not even one line fits: the result is cut with no lines, and nothing is drawn.
    if (roomLines == 0)
        return fitted;
    if (lines.size() > roomLines) {
        lines = lines.mid(0, roomLines);
        // The ellipsis is appended and the line then elided to the width, so a cut-off last line
        // always ends in an ellipsis.
        lines.last() = metrics.elidedText(lines.last() + QStringLiteral("…"), Qt::ElideRight, room.width());
    }
    // A line can still be too wide where a single character exceeds the room; it is elided.
    for (QString& line : lines)
        if (metrics.horizontalAdvance(line) > room.width())
            line = metrics.elidedText(line, Qt::ElideRight, room.width());
    fitted.lines = lines;
    fitted.bounds = centredBox(lines, metrics, room);
    return fitted;
}

std::vector<LegendPage> TLegendSheet::Pages(const QSizeF& printableMm) const
{
    // The legends' block is what the page caption leaves, in tenths of a millimetre.
    const int width = int(std::floor(printableMm.width() * 10));
    // The caption height is in hundredths, so dividing it by 10 brings it to tenths; for example a
    // 190 mm printable width gives a block 1900 tenths wide.
    const int height = int(std::floor(printableMm.height() * 10 - kHeaderHeight / 10));
    return PaginateLegends(mLegends, mOptions, width, height);
}

void TLegendSheet::PaintPage(QPainter& painter, const LegendPage& page, int number, int count) const
{
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(FontAt(mStyle.fontFamily, 8));
    // The caption names the sheet, the cell range the page covers, and the page number out of the
    // count.
    const QString caption = QStringLiteral("%1: клавиши (%2,%3)-(%4,%5), лист %6 из %7")
                                .arg(mTitle)
                                .arg(page.cells.Left)
                                .arg(page.cells.Top)
                                .arg(page.cells.Right)
                                .arg(page.cells.Bottom)
                                .arg(number)
                                .arg(count);
    // The box is 1 m wide and ends 1.5 mm above the legends' block, so the bottom-aligned caption
    // sits on one line just over the legends.
    painter.drawText(QRectF(0, 0, 100000, kHeaderHeight - 150), Qt::AlignLeft | Qt::AlignBottom, caption);

    for (const Legend& legend : page.legends) {
        const QRectF rect = LegendRect(legend);
        // The thin grey outline is the cut line along the legend's exact rectangle.
        painter.setPen(QPen(kCutColour, kCutLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
        if (mStyle.frame) {
            painter.setPen(QPen(Qt::black, kFrameLine));
            // The frame is drawn 0.4 mm inside the cut line.
            painter.drawRect(rect.adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset));
        }
        // Fitting runs again for each legend on each painted page, from its own text room.
        const TFittedText text =
            FitText(QString::fromStdString(legend.text), TextRoom(legend), mStyle.fontFamily, mStyle.pointSize);
        if (text.lines.isEmpty())
            continue;
        const QFont font = FontAt(mStyle.fontFamily, text.pointSize);
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Whatever the fitting decided, nothing is drawn outside the legend.
        painter.setClipRect(rect);
        // Lines start at the top of the centred box and span the whole legend width with
        // horizontal centring, so each line is centred on its own.
        qreal y = text.bounds.top();
        for (const QString& line : text.lines) {
            painter.drawText(QRectF(rect.left(), y, rect.width(), metrics.lineSpacing()), Qt::AlignHCenter | Qt::AlignTop,
                             line);
            y += metrics.lineSpacing();
        }
        // Clipping is cleared so the next legend's cut line and frame are not clipped to this
        // rectangle.
        painter.setClipping(false);
    }
    painter.restore();
}

bool TLegendSheet::Paint(QPagedPaintDevice& device) const
{
    const QPageLayout layout = device.pageLayout();
    // Pagination uses the device's printable rectangle in millimetres, before painting begins.
    const std::vector<LegendPage> pages = Pages(layout.paintRect(QPageLayout::Millimeter).size());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Device pixels per hundredth of a millimetre.
    painter.scale(device.logicalDpiX() / 25.4 / kUnitsPerMm, device.logicalDpiY() / 25.4 / kUnitsPerMm);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // New pages are started only between pages; a failure stops painting with false.
        if (i > 0 && !device.newPage())
            return false;
        PaintPage(painter, pages[i], int(i) + 1, int(pages.size()));
    }
    return painter.end();
}

QPageLayout TLegendSheet::PdfPageLayout() const
{
    // With 10 mm margins on A4 the printable area is 190 by 277 mm upright and 277 by 190 mm
    // across.
    const QMarginsF margins(10, 10, 10, 10);
    const QPageLayout upright(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Millimeter);
    const QPageLayout across(QPageSize(QPageSize::A4), QPageLayout::Landscape, margins, QPageLayout::Millimeter);
    const auto uprightPages = Pages(upright.paintRect(QPageLayout::Millimeter).size()).size();
    const auto acrossPages = Pages(across.paintRect(QPageLayout::Millimeter).size()).size();
    // Landscape is chosen only when it needs fewer pages; a tie keeps portrait.
    return acrossPages < uprightPages ? across : upright;
}

bool TLegendSheet::WritePdf(const QString& path, QString& error) const
{
    QByteArray bytes;
    bool painted = false;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // The resolution sets the device pixels that Paint's scale maps hundredths of a millimetre
        // onto.
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(PdfPageLayout());
        writer.setTitle(mTitle);
        writer.setCreator(QStringLiteral("Vormatic AT"));
        // The writer and buffer are destroyed at the end of the block, before the bytes are used.
        painted = Paint(writer);
    }
    QSaveFile file(path);
    // If painting failed the file is not touched; otherwise it is replaced only on a complete,
    // committed write.
    if (!painted || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QString::fromStdString(SaveFailureMessage(path.toStdString()));
        return false;
    }
    return true;
}

} // namespace vm
