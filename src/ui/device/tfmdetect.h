#pragma once

#include <QDialog>

class QLabel;

namespace vm {

// The small window shown while the keyboard is looked for or its controller read: a caption, a text
// and the attempt counter. It has no title-bar buttons; the search ends by itself.
class TfmDetect : public QDialog
{
    Q_OBJECT

public:
    explicit TfmDetect(QWidget* parent = nullptr);

    void Begin(const QString& caption, const QString& text);
    void SetCounter(const QString& counter);

    QLabel* lbText = nullptr;
    QLabel* lbCounter = nullptr;

protected:
    void reject() override {}
};

} // namespace vm
