#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace vm {

// The copy-to-levels dialog: the target levels 0..3 and whether the viewed level is emptied.
class TfmCopy : public QDialog
{
    Q_OBJECT

public:
    explicit TfmCopy(QWidget* parent = nullptr);

    // Before each showing: every level box enabled and unchecked except the viewed level's, which
    // is disabled; the delete box unchecked.
    void Prepare(int viewLevel);

    // The four level boxes, in level order.
    std::array<bool, 4> Targets() const;
    bool DeleteSource() const;

    QCheckBox* LevelBox(int level) const { return mLevels[std::size_t(level)]; }
    QCheckBox* DeleteBox() const { return mDelete; }
    QPushButton* OkButton() const { return mOk; }
    QPushButton* CancelButton() const { return mCancel; }

private:
    std::array<QCheckBox*, 4> mLevels = {};
    QCheckBox* mDelete = nullptr;
    QPushButton* mOk = nullptr;
    QPushButton* mCancel = nullptr;
};

} // namespace vm
