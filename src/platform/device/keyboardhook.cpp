#include "platform/device/keyboardhook.h"

#include "platform/device/simulatedkeyboard.h"

#include <QKeyEvent>

namespace vm {

KeyboardHook::KeyboardHook(SimulatedKeyboard& keyboard, QObject* parent)
    : QObject(parent), mKeyboard(keyboard), mKind(platformScanCodes()),
      mRepeats([this](const RepeatReleaseFilter::Release& r) { deliver(r.NativeScanCode, r.Key, r.Modifiers, false, false); })
{
}

void KeyboardHook::deliver(quint32 nativeScanCode, int key, Qt::KeyboardModifiers modifiers, bool press,
                           bool autoRepeat)
{
    for (std::uint8_t b : Set1Bytes(mKind, nativeScanCode, key, modifiers, press, autoRepeat))
        mKeyboard.deliverScanCode(b);
}

bool IsKeyMatrixTarget(const QObject* object)
{
    for (; object != nullptr; object = object->parent())
        if (object->property(kKeyMatrixWindowProperty).toBool())
            return true;
    return false;
}

bool KeyboardHook::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
        // A click or a change of focus comes after the held release: it must arrive before them.
        if (type == QEvent::MouseButtonPress || type == QEvent::FocusIn || type == QEvent::FocusOut ||
            type == QEvent::WindowDeactivate)
            mRepeats.Flush();
        return QObject::eventFilter(watched, event);
    }
    if (!mKeyboard.isHooked() || IsKeyMatrixTarget(watched)) {
        mRepeats.Flush();
        return false;
    }
    // While hooked the keys belong to the receiver: no shortcut may act on them. Accepting the override
    // makes the key arrive as a key press, which is taken below at its first stop.
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool press = type == QEvent::KeyPress;
    bool autoRepeat = key->isAutoRepeat();
    if (press)
        autoRepeat = mRepeats.RepeatPress(*key) || autoRepeat;
    else if (autoRepeat)
        mRepeats.Flush();
    else if (mRepeats.HoldRelease(*key))
        return true;
    deliver(key->nativeScanCode(), key->key(), key->modifiers(), press, autoRepeat);
    return true;
}

} // namespace vm
