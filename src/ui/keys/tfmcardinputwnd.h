#pragma once

// The card reader window: per card track the header sent before the track's data, the terminator sent
// after it and a note; which tracks are read; whether the start and stop symbols and the LRC character
// are passed on. It works on the layout's card record as the key window works on keys, and writes it
// back when the user leaves it.
#include "ui/keys/tfminputwnd.h"

#include <array>

class QCheckBox;

namespace vm {

class TfmCardInputWnd : public TfmInputWnd
{
    Q_OBJECT

public:
    explicit TfmCardInputWnd(QWidget* parent = nullptr);
    ~TfmCardInputWnd() override;

    // Tracks 1..4 are bits 0..3; an unread track's header and terminator cannot be edited.
    void SetTracks(std::uint8_t mask);
    std::uint8_t Tracks() const;
    void Load(const TMacroButton& card) override;
    TMacroButton Store() override;

    // Follows a layout window's grid: what was changed goes to the previous layout first, then the
    // window shows this layout's card settings. Null lets go of the layout.
    void Follow(TVM2Grid* grid);

    QCheckBox* TrackBox(int track) const { return mTracks[Index(track - 1)]; }
    QCheckBox* StopSymbolsBox() const { return mStopSymbols; }
    QCheckBox* LrcBox() const { return mLrc; }

    // Where the window was left: "left" and "top" under "Windows/Card window".
    void RestorePosition();
    void SavePosition() const;

protected:
    // Below the key window, which opens at the top.
    Qt::Corner HomeCorner() const override { return Qt::BottomRightCorner; }
    void Commit() override;
    void LayoutRows() override;

private:
    void applyTracks();
    void applyStopSymbols();

    std::array<QCheckBox*, 4> mTracks{};
    QCheckBox* mStopSymbols = nullptr;
    QCheckBox* mLrc = nullptr;
    bool mTracksChanged = false;
};

} // namespace vm
