#pragma once

#include "core/device/emulatorlayout.h"
#include "core/shell/keyboardmodel.h"
#include "platform/device/repeatreleasefilter.h"

#include <QWidget>

#include <map>
#include <optional>
#include <set>
#include <utility>

namespace vm {

// The keyboard of the emulator window: the model's keys drawn at their places, each labelled with its
// text on the current level. A key is pressed with the mouse (held while the button is) or, while the
// picture has the focus, with a PC key: the PC's letter block lies over the drawn rows (see PcKeyCell).
class TEmulatorKeys : public QWidget
{
    Q_OBJECT

public:
    // How long a key release waits for the press that would make it an X11 auto-repeat.
    static constexpr int kRepeatWaitMs = 50;

    explicit TEmulatorKeys(QWidget* parent = nullptr);

    void SetKeyboard(EmulatorLayout layout, KeySizeTenths keySize);
    const EmulatorLayout& Keyboard() const { return mLayout; }
    void SetLevel(int level);
    // Lets every held key go (without signals: the keyboard they were pressed on is gone).
    void Forget();
    bool IsHeld(int x, int y) const { return mHeld.count({x, y}) != 0; }

    // The key's rectangle on the widget as it is drawn now.
    QRect KeyRect(const EmulatorKey& key) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void KeyPressed(int x, int y);
    void KeyReleased(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Pixels per tenth of a millimetre, and the keyboard's top-left corner on the widget.
    qreal scale() const;
    QPointF origin() const;
    QRectF keyRectF(const EmulatorKey& key) const;
    const EmulatorKey* keyAtPoint(const QPoint& point) const;
    void press(const EmulatorKey& key);
    void release(int x, int y);
    // The device key a PC key event works, if any.
    std::optional<std::pair<int, int>> deviceOfPcKey(const QKeyEvent& event) const;
    // `id`: the native scan code, or the Qt key where there is none.
    void pcKeyUp(quint64 id);

    EmulatorLayout mLayout;
    KeySizeTenths mKeySize = kDefaultKeySize;
    int mLevel = 0;
    std::set<std::pair<int, int>> mHeld;
    std::optional<std::pair<int, int>> mMouseKey;
    // PC keys down (native scan code, else Qt key) and the device key each pressed.
    std::map<quint64, std::pair<int, int>> mPcKeys;
    RepeatReleaseFilter mRepeats;
};

} // namespace vm
