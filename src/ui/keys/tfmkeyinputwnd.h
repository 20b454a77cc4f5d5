#pragma once

// The key programming window: the key function and, for a macro, per level the press codes with
// their autorepeat, the release codes, the click and the note of the selected keys of the active
// layout. It is loaded with what the selected keys have in common and writes back, when the user
// leaves it, only the fields the user changed.
#include "core/model/tcellrect.h"
#include "ui/keys/tfminputwnd.h"

class QCheckBox;
class QComboBox;

namespace vm {

class TfmKeyInputWnd : public TfmInputWnd
{
    Q_OBJECT

public:
    static constexpr int kTag = 22;

    explicit TfmKeyInputWnd(QWidget* parent = nullptr);
    ~TfmKeyInputWnd() override;

    void Load(const TMacroButton& key) override;
    TMacroButton Store() override;

    // Follows another layout window's grid (changes not yet written go to the previous one first),
    // loads its selection and takes its caption.
    void SetGrid(TVM2Grid* grid);

    QComboBox* FunctionBox() const { return mFunction; }
    QCheckBox* RepeatBox(int level) const { return mRepeat[Index(level)]; }

    // Where the window was left: "left" and "top" under "Windows/Key window".
    void RestorePosition();
    void SavePosition() const;

protected:
    void Commit() override;
    void LayoutRows() override;

private:
    void loadSummary();
    // The pages and row labels show only for a macro (or when the keys differ in function).
    void applyFunctionRule();

    QComboBox* mFunction = nullptr;
    std::array<QCheckBox*, 4> mRepeat{};
    // The keys the window was loaded with: its changes are theirs, wherever the selection has moved since.
    TCellRect mLoadedArea;
    QMetaObject::Connection mSummaryConnection;
    QMetaObject::Connection mCaptionConnection;
};

} // namespace vm
