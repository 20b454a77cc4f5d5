#pragma once

#include "core/model/fileresult.h"
#include "core/model/tcellgroup.h"
#include "core/model/tcellnote.h"
#include "core/model/tcelltable.h"
#include "core/model/tdocument.h"
#include "core/model/tgrouptable.h"
#include "core/model/tundonotes.h"
#include "core/text/cp1251.h"

#include <cstddef>
#include <memory>
#include <string>

namespace vm {

class PasswordAsker;
class ProgressSink;

inline constexpr std::size_t kMaxPasswordLength = 20;

// The layout document: key cells, notes and bookmarks, groups, the card-reader record, the open
// password, the one-step undo snapshot and the file it belongs to. The objects set with SetGrid,
// SetPrompter, SetBusyCursor and SetPasswordAsker must outlive the document or be reset to null.
class TVM2Document : public TDocument {
public:
    // A new layout: no keys, notes, marks or groups, no password, not modified, no file, no undo.
    TVM2Document();
    // Releases every key, note and undo record, with the hourglass meanwhile.
    ~TVM2Document();

    // --- Layout files. Status and progress go to `progress` (may be null); the hourglass shows meanwhile.
    // Writes the layout file at the UTF-8 `path`. The file that was there is replaced only once the
    // new one is complete, so a WriteError leaves it intact. On success Modified is false, HasFile true
    // and FileName `path`; on failure none of them changes.
    FileResult SaveToFile(const std::string& path, ProgressSink* progress = nullptr);
    // Fills this new document from the file at `path`. A layout file leaves it not modified and
    // associated with `path`; an older-format file converted on the user's word leaves it modified and
    // without a file. On failure the document holds part of the file and is to be discarded.
    FileResult LoadFromFile(const std::string& path, ProgressSink* progress = nullptr);

    // --- File association.
    bool HasFile() const { return mHasFile; }
    void SetHasFile(bool hasFile) { mHasFile = hasFile; }
    // Full path of the layout file, UTF-8.
    const std::string& FileName() const { return mFileName; }
    void SetFileName(std::string path) { mFileName = std::move(path); }

    // --- Notes and bookmarks.
    const TCellNote* GetNote(int column, int row) const { return mNotes.Get(column, row); }
    // Stores the cell's note record, cut to its limits; a null record or one whose note and mark are
    // both empty releases the cell's record. Modified is left to the caller.
    void PutNote(int column, int row, std::unique_ptr<TCellNote> note);
    std::unique_ptr<TCellNote> TakeNote(int column, int row) { return mNotes.Take(column, row); }
    const TCellTable<TCellNote>& Notes() const { return mNotes; }

    // --- Groups.
    // A copy of the cell's group record (all zero when the cell is not grouped).
    TCellGroup GetGroup(int column, int row) const;
    // Stores the cell's group record as it is; an all-zero record empties the cell. Modified is
    // left to the caller.
    void PutGroup(int column, int row, const TCellGroup& group);
    const TGroupTable& Groups() const { return mGroups; }

    // True when no cell of the rectangle is in a group.
    bool CanGroup(int left, int top, int right, int bottom) const;
    // Makes the rectangle one group with its master at the top-left corner (flags are OR-ed into
    // what the cells hold; callers check CanGroup first). Repaints the rectangle, sets Modified.
    // A rectangle that is empty or leaves the grid changes nothing.
    void CreateGroup(int left, int top, int right, int bottom);
    // Makes a grouped cell the master of its group. Repaints the group, sets Modified.
    void SetMaster(int column, int row);
    // Dissolves every group that has a cell in the area (the flags of all its cells become 0, the
    // other bytes stay). Repaints the area and the dissolved groups, sets Modified.
    void UngroupArea(int left, int top, int right, int bottom);

    // --- Password (code-page text, case-sensitive, at most kMaxPasswordLength characters).
    const Cp1251String& Password() const { return mPassword; }
    // Sets the password and Modified; a longer text is refused (false) and changes nothing.
    bool SetPassword(const Cp1251String& password);
    PasswordAsker* GetPasswordAsker() const { return mPasswordAsker; }
    void SetPasswordAsker(PasswordAsker* asker) { mPasswordAsker = asker; }

    // --- Work in progress that makes an autosave wait.
    bool Busy() const { return mBusy; }
    void SetBusy(bool busy) { mBusy = busy; }
    bool MoveInProgress() const { return mMoveInProgress; }
    void SetMoveInProgress(bool moving) { mMoveInProgress = moving; }

    // --- One-step undo of key records.
    bool UndoAvailable() const { return mUndoAvailable; }
    void SetUndoAvailable(bool available) { mUndoAvailable = available; }
    // The edit undo reverts, in the form that follows "Отменить " (UTF-8).
    const std::string& UndoName() const { return mUndoName; }
    void SetUndoName(std::string name) { mUndoName = std::move(name); }
    TCellTable<TMacroButton>& UndoCells() { return mUndoCells; }
    const TCellTable<TMacroButton>& UndoCells() const { return mUndoCells; }
    // Notes and bookmarks a recorded deletion released, restored with the keys.
    TUndoNotes& UndoNotes() { return mUndoNotes; }
    const TUndoNotes& UndoNotes() const { return mUndoNotes; }

private:
    bool mHasFile = false;
    std::string mFileName;
    TCellTable<TCellNote> mNotes;
    TGroupTable mGroups;
    Cp1251String mPassword;
    bool mBusy = false;
    bool mMoveInProgress = false;
    bool mUndoAvailable = false;
    TCellTable<TMacroButton> mUndoCells;
    std::string mUndoName;
    TUndoNotes mUndoNotes;
    PasswordAsker* mPasswordAsker = nullptr;
};

} // namespace vm
