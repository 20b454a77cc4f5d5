#include "platform/device/keyboardhook.h"

#include "platform/device/simulatedkeyboard.h"

#include <QKeyEvent>

namespace vm {

KeyboardHook::KeyboardHook(SimulatedKeyboard& keyboard, QObject* parent)
    : QObject(parent), mKeyboard(keyboard), mKind(platformScanCodes())
{
}

bool KeyboardHook::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    if (!mKeyboard.isHooked())
        return false;
    // While hooked the keys belong to the receiver: no shortcut may act on them. Accepting the override
    // makes the key arrive as a key press, which is taken below at its first stop.
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::vector<std::uint8_t> bytes = Set1Bytes(mKind, key->nativeScanCode(), key->key(), key->modifiers(),
                                                      event->type() == QEvent::KeyPress, key->isAutoRepeat());
    for (std::uint8_t b : bytes)
        mKeyboard.deliverScanCode(b);
    return true;
}

} // namespace vm
