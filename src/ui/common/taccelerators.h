#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace vm {

// Keyboard accelerators ("&"-letters) for the controls of a dialog page.
class TAccelerators
{
public:
    // The accelerator letter of a caption, lower-cased, or a null character when it has none
    // ("&&" is a plain ampersand).
    static QChar Letter(const QString& text);
    // The caption as it is shown, without its accelerator mark.
    static QString Shown(const QString& text);

    // Gives every check box, radio button and push button under `root`, and every label that
    // names a control to jump to, an accelerator of its own when its caption has none: the first
    // free letter that starts a word, else the first free letter at all. Letters already used
    // under `root` or by `reserved` (the dialog's own buttons) are not given again. What is shown
    // stays the same.
    static void Assign(QWidget* root, const QList<QWidget*>& reserved = {});
};

} // namespace vm
