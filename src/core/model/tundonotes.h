#pragma once

#include "core/model/tcellnote.h"
#include "core/model/tcellrect.h"
#include "core/model/tcelltable.h"

#include <utility>

namespace vm {

// The notes and bookmarks of a deleted rectangle as they were before the deletion released some of
// them. Undo exchanges them with the rectangle's notes, as it does with the key records, so undoing
// a deletion brings back what it took.
class TUndoNotes {
public:
    bool IsActive() const { return mActive; }
    const TCellRect& Area() const { return mArea; }
    TCellTable<TCellNote>& Notes() { return mNotes; }
    const TCellTable<TCellNote>& Notes() const { return mNotes; }

    // Nothing to restore (every new snapshot starts so).
    void Reset()
    {
        mActive = false;
        mNotes.Clear();
    }
    // The snapshot covers the notes of `area`, which are `notes`.
    void Keep(const TCellRect& area, TCellTable<TCellNote> notes)
    {
        mActive = true;
        mArea = area;
        mNotes = std::move(notes);
    }

private:
    bool mActive = false;
    TCellRect mArea;
    TCellTable<TCellNote> mNotes;
};

} // namespace vm
