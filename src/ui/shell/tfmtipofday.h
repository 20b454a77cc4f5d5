#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vm {

// "Совет дня": one tip of the tips file at a time, and whether to show tips at start.
class TfmTipOfDay : public QDialog
{
    Q_OBJECT

public:
    TfmTipOfDay(const QString& tipsPath, bool showAtStart, QWidget* parent = nullptr);

    // The show-at-start flag as the user left it.
    bool ShowAtStart() const;
    const QStringList& Tips() const { return mTips; }
    void ShowTip(int index);

    QLabel* lbTip = nullptr;
    QCheckBox* cbShowAtStart = nullptr;
    QPushButton* bbNext = nullptr;

private:
    QStringList mTips;
    int mIndex = 0;
};

} // namespace vm
