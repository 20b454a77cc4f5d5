#pragma once

#include "core/model/tcelltable.h"
#include "core/model/tmacrobutton.h"

#include <cstdint>
#include <utility>

namespace vm {

class BusyCursor;
class DocumentView;
class Prompter;

// The column of the card-reader marker in layout files; the cell (kCardColumn, kCardRow) lies past
// the grid's edge for key content, so a key can never take the card record's place in a file.
inline constexpr int kCardColumn = 255;
inline constexpr int kCardRow = 255;

inline constexpr bool CanHoldKey(int column, int row)
{
    return IsInsideGrid(column, row) && !(column == kCardColumn && row == kCardRow);
}

// The base document: the layout-wide properties, the key cells and the card-reader record.
// Setters named Set... that change content set Modified; the Put.../Take... calls are the raw
// cell access for operations that set Modified and notify the view themselves.
class TDocument {
public:
    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;

    // --- Layout-wide properties.
    std::uint8_t CardTracks() const { return mCardTracks; }
    std::uint8_t MaxLevel() const { return mMaxLevel; }
    std::uint8_t Language() const { return mLanguage; }
    bool LockCorrection() const { return mLockCorrection; }
    std::uint8_t CodeInterval() const { return mCodeInterval; }
    bool Buffered() const { return mBuffered; }

    // Sets the tracks and Modified only when they differ.
    void SetCardTracks(std::uint8_t tracks);
    // These three always set Modified.
    void SetLanguage(std::uint8_t language);
    void SetLockCorrection(bool on);
    void SetCodeInterval(std::uint8_t interval);
    // Written directly by the settings dialog, the wizard and the readers: Modified is left alone.
    // The highest level is 3.
    void SetMaxLevel(std::uint8_t maxLevel) { mMaxLevel = maxLevel < kLevelCount ? maxLevel : kLevelCount - 1; }
    void SetBuffered(bool on) { mBuffered = on; }

    // --- Card reader.
    const TMacroButton& Card() const { return mCard; }
    // Replaces the card record unless it is equal; sets Modified only when it replaced.
    void SetCard(const TMacroButton& record);
    // Writes the start/stop (bit 0) and LRC (bit 1) flags into Click of all four tracks; sets Modified.
    void SetCardFlags(std::uint8_t flags);
    // Replaces the card record without touching Modified (readers, the device read).
    void PutCard(const TMacroButton& record) { mCard = record; }

    // --- Key cells (1..255 both; column first).
    const TMacroButton* GetKey(int column, int row) const { return mCells.Get(column, row); }
    TMacroButton* GetKey(int column, int row) { return mCells.Get(column, row); }
    // Takes the record out of the cell (null when it had none).
    KeyPtr TakeKey(int column, int row) { return mCells.Take(column, row); }
    // Stores a record (null empties the cell). A cell that cannot hold a key (outside the grid, or
    // the card marker cell 255, 255) drops it.
    void PutKey(int column, int row, KeyPtr key);
    // Runs f(KeyPtr&) on the cell's record in place, e.g. EditKey(c, r, [](KeyPtr& k) { ClearLevel(k, 2); }).
    template <class F>
    void EditKey(int column, int row, F&& f)
    {
        KeyPtr key = TakeKey(column, row);
        std::forward<F>(f)(key);
        PutKey(column, row, std::move(key));
    }
    // All key records, for iteration in column-major order.
    const TCellTable<TMacroButton>& Cells() const { return mCells; }

    // --- State.
    bool Modified() const { return mModified; }
    void SetModified(bool modified) { mModified = modified; }

    // --- The outside: the view that shows the document, the prompter for its questions, the hourglass.
    // Any of them may be null: no notifications, questions answered with the refusing answer, no cursor.
    DocumentView* Grid() const { return mGrid; }
    void SetGrid(DocumentView* view) { mGrid = view; }
    Prompter* GetPrompter() const { return mPrompter; }
    void SetPrompter(Prompter* prompter) { mPrompter = prompter; }
    BusyCursor* GetBusyCursor() const { return mBusyCursor; }
    void SetBusyCursor(BusyCursor* cursor) { mBusyCursor = cursor; }

    // Notifications to the view (nothing without one).
    void NotifyRepaint() const;
    void NotifyPasted(int columns, int rows) const;
    void NotifyColumnsRowsChanged() const;
    void NotifyUndo() const;
    void NotifyGroup(int left, int top, int right, int bottom) const;

protected:
    TDocument() = default;
    ~TDocument() = default;

private:
    std::uint8_t mCardTracks = 0;
    std::uint8_t mMaxLevel = 3;
    std::uint8_t mLanguage = 0;
    bool mLockCorrection = false;
    std::uint8_t mCodeInterval = 1;
    bool mBuffered = true;
    TCellTable<TMacroButton> mCells;
    TMacroButton mCard;
    bool mModified = false;
    DocumentView* mGrid = nullptr;
    Prompter* mPrompter = nullptr;
    BusyCursor* mBusyCursor = nullptr;
};

} // namespace vm
