/*
 * Implements the document's stored setters, its key-cell store and its view notifications.
 * Changing setters mark the document modified. PutKey empties any cell that cannot hold a key.
 * Each Notify call is forwarded to the attached view only when one is set.
 */
#include "core/model/tdocument.h"

#include "core/shell/documentview.h"

namespace vm {

void TDocument::SetCardTracks(std::uint8_t tracks)
{
    // Reapplying the current track value returns early, so Modified stays as it was.
    if (tracks == mCardTracks)
        return;
    mCardTracks = tracks;
    mModified = true;
}

void TDocument::SetLanguage(std::uint8_t language)
{
    mLanguage = language;
    mModified = true;
}

void TDocument::SetLockCorrection(bool on)
{
    mLockCorrection = on;
    mModified = true;
}

void TDocument::SetCodeInterval(std::uint8_t interval)
{
    mCodeInterval = interval;
    mModified = true;
}

void TDocument::SetCard(const TMacroButton& record)
{
    if (KeysEqual(&record, &mCard))
        return;
    mCard = record;
    mModified = true;
}

void TDocument::SetCardFlags(std::uint8_t flags)
{
    // The card record keeps its flags in Click, so every one of the four levels gets the same
    // byte.
    for (TMacros& track : mCard.Levels)
        track.Click = flags;
    mModified = true;
}

void TDocument::PutKey(int column, int row, KeyPtr key)
{
    // A record for a cell outside the grid or for the card marker cell 255, 255 is released here,
    // so the table receives null and the cell ends up empty.
    if (!CanHoldKey(column, row))
        key.reset();
    mCells.Put(column, row, std::move(key));
}

void TDocument::NotifyRepaint() const
{
    if (mGrid != nullptr)
        mGrid->RepaintAll();
}

void TDocument::NotifyPasted(int columns, int rows) const
{
    if (mGrid != nullptr)
        mGrid->PastedBlock(columns, rows);
}

void TDocument::NotifyColumnsRowsChanged() const
{
    if (mGrid != nullptr)
        mGrid->ColumnsRowsChanged();
}

void TDocument::NotifyUndo() const
{
    if (mGrid != nullptr)
        mGrid->UndoDone();
}

void TDocument::NotifyGroup(int left, int top, int right, int bottom) const
{
    if (mGrid != nullptr)
        mGrid->RepaintGroup(left, top, right, bottom);
}

} // namespace vm
