#pragma once

// The pause dialog: the key presses of a sequence, and for the selected one the pause before its
// press and the pause before its release, in tenths of a second.
#include "core/model/tmacros.h"

#include <QDialog>

class QFontMetrics;
class QLabel;
class QListWidget;
class QSlider;

namespace vm {

class Prompter;

class TfmPauseWnd : public QDialog
{
    Q_OBJECT

public:
    explicit TfmPauseWnd(QWidget* parent = nullptr);

    void SetPrompter(Prompter* prompter) { mPrompter = prompter; }
    // The sequence to work on and the item shown first (out of range: the first).
    void SetSequence(const CodeString& codes, int startItem);
    const CodeString& Sequence() const { return mCodes; }

    QListWidget* List() const { return mList; }
    QSlider* BeforeBar() const { return mBefore; }
    QSlider* AfterBar() const { return mAfter; }
    QLabel* BeforeLabel() const { return mBeforeLabel; }
    QLabel* AfterLabel() const { return mAfterLabel; }

    // "0 c", "0,5 c", "1 c": tenths of a second with the system's decimal separator.
    static QString SecondsText(int tenths);
    // Width of the widest of SecondsText(0..maxTenths) in `metrics`.
    static int SecondsWidth(const QFontMetrics& metrics, int maxTenths);

private:
    void showItem();
    void barMoved();
    void setBars(int before, int after);

    Prompter* mPrompter = nullptr;
    CodeString mCodes;
    QListWidget* mList = nullptr;
    QSlider* mBefore = nullptr;
    QSlider* mAfter = nullptr;
    QLabel* mBeforeLabel = nullptr;
    QLabel* mAfterLabel = nullptr;
};

} // namespace vm
