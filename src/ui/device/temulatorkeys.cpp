/*
 * Draws the emulated keyboard and turns mouse clicks and PC key events into KeyPressed and
 * KeyReleased signals for device keys named by their (X, Y). The layout's grid area, times the key
 * size in tenths of a millimetre, is scaled evenly to fit the widget and centred in it; keyRectF
 * is the one source of key rectangles for drawing, hit-testing and KeyRect. A key can be held in
 * three ways: mHeld is the set drawn down, mMouseKey is the one key the left button holds, and
 * mPcKeys maps each PC key id to the device key it pressed. release signals only once none of them
 * still holds the key. PC key releases pass through mRepeats, which may keep one back and report
 * it later through the constructor's callback.
 */
#include "ui/device/temulatorkeys.h"

#include "platform/device/set1keymap.h"
#include "ui/paint/tlegendsheet.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vm {

namespace {

// Between neighbouring keys, and around the keyboard (tenths of a millimetre).
constexpr qreal kKeyGap = 12;
constexpr qreal kBorder = 20;
constexpr qreal kLabelPointSize = 9;
const QString kLabelFamily = QStringLiteral("DejaVu Sans");

// Ids with a native code fit in the low 32 bits; the fallback sets bit 32, so a Qt key value never
// equals a real scan code. For example, Qt key 0x41 with no native code gives 0x100000041.
quint64 pcKeyId(quint32 nativeScanCode, int qtKey)
{
    // Offscreen and some platforms give no native code: the Qt key stands in for it.
    return nativeScanCode != 0 ? nativeScanCode : (quint64(1) << 32) | quint32(qtKey);
}

} // namespace

// A release that the repeat filter held back reaches pcKeyUp through this callback, under the same
// id the press stored in mPcKeys.
TEmulatorKeys::TEmulatorKeys(QWidget* parent)
    : QWidget(parent)
    , mRepeats([this](const RepeatReleaseFilter::Release& r) { pcKeyUp(pcKeyId(r.NativeScanCode, r.Key)); })
{
    setObjectName(QStringLiteral("pbKeyboard"));
    // StrongFocus lets the widget take the focus by click or Tab, so PC keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rectangle before drawing anything, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TEmulatorKeys::SetKeyboard(EmulatorLayout layout, KeySizeTenths keySize)
{
    // The held keys belong to the old keyboard and are dropped without release signals before the
    // new layout replaces it.
    Forget();
    mLayout = std::move(layout);
    mKeySize = keySize;
    // sizeHint depends on the area and the key size, so the layout is told the hint has changed.
    updateGeometry();
    update();
}

void TEmulatorKeys::SetLevel(int level)
{
    // Setting the same level again skips the repaint.
    if (level == mLevel)
        return;
    mLevel = level;
    update();
}

void TEmulatorKeys::Forget()
{
    mHeld.clear();
    mMouseKey.reset();
    mPcKeys.clear();
    // Releases the repeat filter is still holding are dropped as well, since they name keys of a
    // keyboard being dropped.
    mRepeats.Discard();
    update();
}

QSize TEmulatorKeys::sizeHint() const
{
    // About 3.5 pixels a millimetre: a 14 mm key is some 50 pixels, as a finger-sized key looks.
    const GridRect& area = mLayout.Area;
    // 0.35 pixels per tenth of a millimetre. For example, 15 columns of 190-tenth keys give (2850
    // + 40) × 0.35 = 1011 pixels wide.
    return QSize(int((area.Columns() * mKeySize.width + 2 * kBorder) * 0.35),
                 int((area.Rows() * mKeySize.height + 2 * kBorder) * 0.35));
}

QSize TEmulatorKeys::minimumSizeHint() const
{
    // A fixed floor, whatever the layout's size.
    return QSize(160, 80);
}

qreal TEmulatorKeys::scale() const
{
    const GridRect& area = mLayout.Area;
    const qreal w = area.Columns() * mKeySize.width + 2 * kBorder;
    const qreal h = area.Rows() * mKeySize.height + 2 * kBorder;
    // The smaller ratio makes the whole keyboard fit without stretching its keys. For a
    // 2890×1000-tenth keyboard in an 800×300 widget it is 0.277, not 0.3. The border keeps both
    // divisors above zero even for an empty area.
    return std::min(width() / w, height() / h);
}

QPointF TEmulatorKeys::origin() const
{
    const GridRect& area = mLayout.Area;
    const qreal s = scale();
    const qreal w = (area.Columns() * mKeySize.width + 2 * kBorder) * s;
    const qreal h = (area.Rows() * mKeySize.height + 2 * kBorder) * s;
    // Centres the scaled keyboard in the widget, then steps in by the scaled border to the first
    // cell's corner.
    return QPointF((width() - w) / 2 + kBorder * s, (height() - h) / 2 + kBorder * s);
}

QRectF TEmulatorKeys::keyRectF(const EmulatorKey& key) const
{
    const qreal s = scale();
    const QPointF o = origin();
    // Half a gap is taken off each side, so neighbours stand a full kKeyGap apart. With s = 0.35
    // and 190-tenth cells, a one-cell key is 66.5 − 4.2 = 62.3 pixels wide; a key spanning several
    // cells covers them all.
    const qreal gap = kKeyGap / 2 * s;
    return QRectF(o.x() + (key.Cells.Left - mLayout.Area.Left) * mKeySize.width * s + gap,
                  o.y() + (key.Cells.Top - mLayout.Area.Top) * mKeySize.height * s + gap,
                  key.Cells.Columns() * mKeySize.width * s - 2 * gap, key.Cells.Rows() * mKeySize.height * s - 2 * gap);
}

QRect TEmulatorKeys::KeyRect(const EmulatorKey& key) const
{
    // Rounds outward to whole pixels, so the integer rectangle covers the drawn one.
    return keyRectF(key).toAlignedRect();
}

const EmulatorKey* TEmulatorKeys::keyAtPoint(const QPoint& point) const
{
    // Returns the first key containing the point; a point in a gap or the border hits no key and
    // gives null.
    for (const EmulatorKey& key : mLayout.Keys)
        if (keyRectF(key).contains(point))
            return &key;
    return nullptr;
}

void TEmulatorKeys::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // With no keys there is nothing to scale or press, so only the hint text is drawn.
    if (mLayout.Keys.empty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Клавиатура не выбрана: проверьте раскладку или возьмите память клавиатуры."));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = scale();
    const QColor face = palette().color(QPalette::Base);
    const QColor held = palette().color(QPalette::Highlight);
    const QColor edge = palette().color(QPalette::Mid);
    for (const EmulatorKey& key : mLayout.Keys) {
        const QRectF r = keyRectF(key);
        const bool down = IsHeld(key.X, key.Y);
        painter.setPen(QPen(down ? held.darker(130) : edge, 1));
        painter.setBrush(down ? held : face);
        painter.drawRoundedRect(r, 4, 4);
        const QString label = QString::fromStdString(key.Labels[static_cast<std::size_t>(mLevel)]);
        if (label.isEmpty())
            continue;
        // The label is fitted in millimetres, as a legend of the key's true size, then scaled onto the screen.
        const qreal unit = s / 10;  // pixels per hundredth of a millimetre
        const QRectF room(0, 0, r.width() / unit, r.height() / unit);
        const TFittedText text = TLegendSheet::FitText(label, room.adjusted(60, 60, -60, -60), kLabelFamily,
                                                       kLabelPointSize);
        painter.save();
        painter.translate(r.topLeft());
        painter.scale(unit, unit);
        painter.setPen(down ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
        const QFont font = TLegendSheet::FontAt(kLabelFamily, text.pointSize);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        qreal y = text.bounds.top();
        for (const QString& line : text.lines) {
            painter.drawText(QRectF(0, y, room.width(), metrics.lineSpacing()), Qt::AlignHCenter | Qt::AlignTop, line);
            y += metrics.lineSpacing();
        }
        painter.restore();
    }
    // A dotted frame shows that PC keys will now press the drawn keys.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TEmulatorKeys::press(const EmulatorKey& key)
{
    // When the key is already held, for example by the mouse and then by a PC key mapped to it,
    // insert fails and no second KeyPressed is sent.
    if (!mHeld.insert({key.X, key.Y}).second)
        return;
    update();
    emit KeyPressed(key.X, key.Y);
}

void TEmulatorKeys::release(int x, int y)
{
    // The same key may be held by the mouse and a PC key at once: it goes up with the last of them.
    if (mMouseKey == std::pair{x, y})
        return;
    // Each caller erases its own record before calling release, so only another holder stops the
    // release here. Example: the mouse holds (3,2) and a PC key for (3,2) goes up. Nothing is sent
    // until the mouse button is let go.
    for (const auto& [id, device] : mPcKeys)
        if (device == std::pair{x, y})
            return;
    // A key that was not drawn down sends no KeyReleased.
    if (mHeld.erase({x, y}) == 0)
        return;
    update();
    emit KeyReleased(x, y);
}

void TEmulatorKeys::mousePressEvent(QMouseEvent* event)
{
    // Any click, on a key or not, takes the focus, so PC keys work right after it.
    setFocus(Qt::MouseFocusReason);
    // Only one mouse-held key at a time: a second left press while one is down is ignored.
    if (event->button() != Qt::LeftButton || mMouseKey)
        return;
    if (const EmulatorKey* key = keyAtPoint(event->position().toPoint())) {
        mMouseKey = std::pair{key->X, key->Y};
        press(*key);
    }
}

void TEmulatorKeys::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !mMouseKey)
        return;
    const auto [x, y] = *mMouseKey;
    // The mouse record goes first, so release does not see the mouse as still holding the key.
    mMouseKey.reset();
    release(x, y);
}

bool TEmulatorKeys::event(QEvent* event)
{
    // The PC keys are the keyboard's keys here: no shortcut of the program takes them.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the event as a key press to this widget instead
        // of firing a shortcut. PC keys already down are kept too, even if a modifier now changes
        // their mapping.
        if (deviceOfPcKey(*key) || mPcKeys.count(pcKeyId(key->nativeScanCode(), key->key())) != 0) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

std::optional<std::pair<int, int>> TEmulatorKeys::deviceOfPcKey(const QKeyEvent& event) const
{
    // Alt with a letter works the window's buttons.
    if (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    // The event is turned into its set-1 scan bytes. An event that gives anything but exactly one
    // byte presses no device key.
    const std::vector<std::uint8_t> bytes
        = Set1Bytes(platformScanCodes(), event.nativeScanCode(), event.key(), event.modifiers(), true, false);
    if (bytes.size() != 1)
        return std::nullopt;
    // Shift and Ctrl choose which block of cells the PC key lands on. The offset counts from the
    // layout area's top-left cell, and a cell with no key there gives nothing.
    const std::optional<CellOffset> offset = PcKeyCell(bytes.front(), event.modifiers() & Qt::ShiftModifier,
                                                       event.modifiers() & Qt::ControlModifier);
    if (!offset)
        return std::nullopt;
    const EmulatorKey* key = mLayout.KeyAt(mLayout.Area.Left + offset->Column, mLayout.Area.Top + offset->Row);
    if (key == nullptr)
        return std::nullopt;
    return std::pair{key->X, key->Y};
}

void TEmulatorKeys::keyPressEvent(QKeyEvent* event)
{
    const quint64 id = pcKeyId(event->nativeScanCode(), event->key());
    // The keyboard repeats a held key itself; the PC's repeats are not presses of it.
    if (mRepeats.RepeatPress(*event) || event->isAutoRepeat() || mPcKeys.count(id) != 0)
        return;
    // Keys that press no device key go to the base handler, which ignores them, so parent widgets
    // such as the window's buttons still get them.
    const std::optional<std::pair<int, int>> device = deviceOfPcKey(*event);
    if (!device) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The device key is stored under the PC key's id, so the release finds it without mapping
    // again, even if Shift or Ctrl changed meanwhile.
    mPcKeys.emplace(id, *device);
    if (const EmulatorKey* key = mLayout.KeyOfDevice(device->first, device->second))
        press(*key);
}

void TEmulatorKeys::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    const quint64 id = pcKeyId(event->nativeScanCode(), event->key());
    // A release of a key this widget never took: any release the filter holds is reported now, and
    // the event is passed on.
    if (mPcKeys.count(id) == 0) {
        mRepeats.Flush();
        QWidget::keyReleaseEvent(event);
        return;
    }
    // When the filter keeps the release, waiting for an auto-repeat press, the key stays down
    // until the filter's callback reports it.
    if (!mRepeats.HoldRelease(*event))
        pcKeyUp(id);
}

void TEmulatorKeys::pcKeyUp(quint64 id)
{
    const auto it = mPcKeys.find(id);
    // Unknown ids are ignored, so a second report for the same key is harmless.
    if (it == mPcKeys.end())
        return;
    const auto [x, y] = it->second;
    // Erased before release, so this PC key no longer counts as holding the device key.
    mPcKeys.erase(it);
    release(x, y);
}

void TEmulatorKeys::focusOutEvent(QFocusEvent* event)
{
    // A PC key let go while another window has the focus never comes back here: it goes up now. A key held
    // with the mouse stays down until the button is let go, wherever that is.
    mRepeats.Flush();
    // Each pcKeyUp erases the first entry, so the loop ends with the map empty.
    while (!mPcKeys.empty())
        pcKeyUp(mPcKeys.begin()->first);
    QWidget::focusOutEvent(event);
    update();
}

void TEmulatorKeys::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

} // namespace vm
