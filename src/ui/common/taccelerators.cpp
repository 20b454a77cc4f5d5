/*
 * Reads, strips and assigns '&' accelerator marks on the captions of buttons and of labels with a
 * buddy. Assign first gathers every letter already marked, by the reserved widgets and then by all
 * descendants of root, into one set, and queues the unmarked captions under root. It then walks
 * the queue in findChildren order, adding each letter it gives to the set so later captions skip
 * it.
 */
#include "ui/common/taccelerators.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSet>
#include <QWidget>

namespace vm {

namespace {

// The caption of a control that can carry an accelerator, or null for any other widget.
const QString* captionOf(const QWidget* widget, QString& storage)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        storage = button->text();
        return &storage;
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget); label != nullptr && label->buddy() != nullptr) {
        storage = label->text();
        return &storage;
    }
    return nullptr;
}

void setCaption(QWidget* widget, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
}

// Where to put the mark: a free letter that starts a word, else any free letter; -1 when none is free.
qsizetype choosePosition(const QString& text, const QSet<QChar>& used)
{
    // The first pass takes only letters that no letter or digit precedes. In "Save as" with 's'
    // used, that pass skips the 'a' at index 1 and picks the one at index 5.
    for (const bool wordStartsOnly : {true, false}) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (!c.isLetter() || used.contains(c.toLower()))
                continue;
            if (wordStartsOnly && i > 0 && text.at(i - 1).isLetterOrNumber())
                continue;
            return i;
        }
    }
    return -1;
}

} // namespace

QChar TAccelerators::Letter(const QString& text)
{
    // A trailing '&' has nothing after it and is ignored, and '&&' skips both characters, so
    // "A&&B&c" gives 'c'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
        ++i;
    }
    return QChar();
}

QString TAccelerators::Shown(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each '&' that has a character after it is dropped and that character kept, so '&&'
        // becomes one '&' and a trailing '&' stays.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

void TAccelerators::Assign(QWidget* root, const QList<QWidget*>& reserved)
{
    QSet<QChar> used;
    QList<QWidget*> pending;
    QString caption;
    const auto note = [&](QWidget* widget, bool mayAssign) {
        if (captionOf(widget, caption) == nullptr)
            return;
        const QChar letter = Letter(caption);
        if (!letter.isNull())
            used.insert(letter);
        else if (mayAssign)
            pending << widget;
    };
    for (QWidget* widget : reserved)
        note(widget, false);
    for (QWidget* widget : root->findChildren<QWidget*>())
        note(widget, true);

    for (QWidget* widget : pending) {
        // Refills the shared buffer, which still holds whichever widget was noted last.
        captionOf(widget, caption);
        const qsizetype position = choosePosition(caption, used);
        if (position < 0)
            continue;
        used.insert(caption.at(position).toLower());
        setCaption(widget, QString(caption).insert(position, QLatin1Char('&')));
    }
}

} // namespace vm
