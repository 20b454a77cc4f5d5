#include "platform/device/keyboardhook.h"

#include "platform/device/simulatedkeyboard.h"

#include <QKeyEvent>

namespace vm {

KeyboardHook::KeyboardHook(SimulatedKeyboard& keyboard, QObject* parent)
    : QObject(parent), mKeyboard(keyboard), mKind(platformScanCodes())
{
    mHeldTimer.setSingleShot(true);
    mHeldTimer.setInterval(kRepeatWaitMs);
    connect(&mHeldTimer, &QTimer::timeout, this, &KeyboardHook::flushRelease);
}

void KeyboardHook::deliver(quint32 nativeScanCode, int key, Qt::KeyboardModifiers modifiers, bool press,
                           bool autoRepeat)
{
    for (std::uint8_t b : Set1Bytes(mKind, nativeScanCode, key, modifiers, press, autoRepeat))
        mKeyboard.deliverScanCode(b);
}

void KeyboardHook::flushRelease()
{
    mHeldTimer.stop();
    if (!mHeld)
        return;
    const HeldRelease held = *mHeld;
    mHeld.reset();
    deliver(held.NativeScanCode, held.Key, held.Modifiers, false, false);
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
        if (mHeld && (type == QEvent::MouseButtonPress || type == QEvent::FocusIn || type == QEvent::FocusOut ||
                      type == QEvent::WindowDeactivate))
            flushRelease();
        return QObject::eventFilter(watched, event);
    }
    if (!mKeyboard.isHooked() || IsKeyMatrixTarget(watched)) {
        flushRelease();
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
    if (mHeld) {
        const bool repeat = press && key->nativeScanCode() == mHeld->NativeScanCode && key->key() == mHeld->Key &&
                            key->timestamp() == mHeld->Timestamp;
        if (repeat) {
            mHeldTimer.stop();
            mHeld.reset();
            autoRepeat = true;
        } else {
            flushRelease();
        }
    }
    // Only an event with the window system's time can be paired with the press that may follow.
    if (!press && !autoRepeat && key->timestamp() != 0) {
        mHeld = HeldRelease{key->nativeScanCode(), key->key(), key->modifiers(), key->timestamp()};
        mHeldTimer.start();
        return true;
    }
    deliver(key->nativeScanCode(), key->key(), key->modifiers(), press, autoRepeat);
    return true;
}

} // namespace vm
