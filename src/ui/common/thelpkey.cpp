#include "ui/common/thelpkey.h"

#include <QKeyEvent>
#include <QWidget>

namespace vm {

namespace {

bool isHelpKey(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Shift+F1 and Ctrl+F1 are commands of their own; only the bare key asks for help.
    return key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

THelpKey::THelpKey(std::function<void(QWidget*)> help, std::function<bool()> keysTaken, QObject* parent)
    : QObject(parent), mHelp(std::move(help)), mKeysTaken(std::move(keysTaken))
{
}

bool THelpKey::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !isHelpKey(event) || (mKeysTaken && mKeysTaken()))
        return false;
    // Claiming the override keeps every F1 shortcut out of it; the press that follows opens the page.
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (type == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat() && mHelp)
        mHelp(widget);
    return true;
}

} // namespace vm
