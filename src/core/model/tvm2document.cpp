/*
 * Implements the layout document's notes with length limits, its groups, its password, and saving
 * and loading the layout file. Groups are rectangles stored as one record per cell, naming the
 * master and the bounds. Each group call finishes by repainting the affected rectangle through
 * NotifyGroup and setting Modified. Saving encodes the document with LayoutWriter and passes the
 * bytes to SafeFileWriter. Loading feeds a ByteInput to LayoutReader, which fills this document.
 * Both run under the busy cursor and a ProgressScope, whose destructor restores the status bar on
 * every return path.
 */
#include "core/model/tvm2document.h"

#include "core/model/byteinput.h"
#include "core/model/layoutreader.h"
#include "core/model/layoutwriter.h"
#include "core/model/safefilewriter.h"
#include "core/shell/busycursor.h"
#include "core/shell/progresssink.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vm {

namespace {

// Hides the progress bar and clears the status whichever way reading or writing ends.
class ProgressScope {
public:
    // With a null sink nothing is shown, and the destructor does nothing either.
    ProgressScope(ProgressSink* progress, const char* status)
        : mProgress(progress)
    {
        if (mProgress == nullptr)
            return;
        mProgress->SetStatusText(status);
        mProgress->SetProgress(0);
        mProgress->SetProgressVisible(true);
    }
    ~ProgressScope()
    {
        if (mProgress == nullptr)
            return;
        mProgress->SetProgressVisible(false);
        mProgress->SetStatusText("");
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ProgressSink* mProgress;
};

// Both corners must lie in the grid and be in order; a one-cell rectangle such as 5,5 to 5,5 is
// valid.
bool IsValidRect(int left, int top, int right, int bottom)
{
    return IsInsideGrid(left, top) && IsInsideGrid(right, bottom) && left <= right && top <= bottom;
}

// Example: for the rectangle 2,3 to 4,5, cell 2,3 gets member, left, top and master; 3,4 gets only
// member; 4,5 gets member, right and bottom.
std::uint8_t GroupFlagsAt(int column, int row, int left, int top, int right, int bottom)
{
    std::uint8_t flags = kGroupMember;
    if (column == left)
        flags |= kGroupLeftEdge;
    if (row == top)
        flags |= kGroupTopEdge;
    if (column == right)
        flags |= kGroupRightEdge;
    if (row == bottom)
        flags |= kGroupBottomEdge;
    if (column == left && row == top)
        flags |= kGroupMaster;
    return flags;
}

} // namespace

TVM2Document::TVM2Document() = default;

TVM2Document::~TVM2Document()
{
    // The tables are cleared explicitly inside the guard, so the hourglass shows while their
    // records are released.
    BusyCursorGuard busy(GetBusyCursor());
    mUndoCells.Clear();
    mNotes.Clear();
    // The key cells go with the base.
}

void TVM2Document::PutNote(int column, int row, std::unique_ptr<TCellNote> note)
{
    // Both strings are cut to their limits before the emptiness check, so a record holding only
    // over-long text is kept in its shortened form.
    if (note) {
        if (note->Note.size() > kMaxKeyNoteLength)
            note->Note.resize(kMaxKeyNoteLength);
        if (note->Mark.size() > kMaxMarkLength)
            note->Mark.resize(kMaxMarkLength);
        if (note->Note.empty() && note->Mark.empty())
            note.reset();
    }
    mNotes.Put(column, row, std::move(note));
}

TCellGroup TVM2Document::GetGroup(int column, int row) const
{
    const TCellGroup* group = mGroups.Get(column, row);
    // A cell with no stored record, or one outside the grid, yields the all-zero record, which
    // callers read as ungrouped.
    return group != nullptr ? *group : TCellGroup{};
}

void TVM2Document::PutGroup(int column, int row, const TCellGroup& group)
{
    mGroups.Put(column, row, group);
}

bool TVM2Document::CanGroup(int left, int top, int right, int bottom) const
{
    bool free = true;
    // Only Flags decides. A cell whose flags UngroupArea zeroed still holds non-zero bounds and is
    // visited, but it counts as free.
    mGroups.ForEachIn(left, top, right, bottom, [&free](int, int, const TCellGroup& group) {
        if (group.Flags != 0)
            free = false;
    });
    return free;
}

void TVM2Document::CreateGroup(int left, int top, int right, int bottom)
{
    if (!IsValidRect(left, top, right, bottom))
        return;
    // Every cell stores the full bounds and the master position, so any member can reach the whole
    // group without searching.
    for (int column = left; column <= right; ++column) {
        for (int row = top; row <= bottom; ++row) {
            TCellGroup* group = &mGroups.At(column, row);
            // The flags are OR-ed in rather than assigned, so bits a cell already held remain.
            group->Flags |= GroupFlagsAt(column, row, left, top, right, bottom);
            group->MasterColumn = static_cast<std::uint8_t>(left);
            group->MasterRow = static_cast<std::uint8_t>(top);
            group->Left = static_cast<std::uint8_t>(left);
            group->Top = static_cast<std::uint8_t>(top);
            group->Right = static_cast<std::uint8_t>(right);
            group->Bottom = static_cast<std::uint8_t>(bottom);
        }
    }
    NotifyGroup(left, top, right, bottom);
    SetModified(true);
}

void TVM2Document::SetMaster(int column, int row)
{
    const TCellGroup group = GetGroup(column, row);
    // An ungrouped cell changes nothing and triggers no repaint.
    if (group.Flags == 0)
        return;
    // The old master loses its bit first. This also works when the new master is the old one,
    // because the bit is set again on the next line.
    if (IsInsideGrid(group.MasterColumn, group.MasterRow))
        mGroups.At(group.MasterColumn, group.MasterRow).Flags &= static_cast<std::uint8_t>(~kGroupMaster);
    mGroups.At(column, row).Flags |= kGroupMaster;
    // Bounds below 1 are raised to 1, so the loop indexes only cells inside the grid.
    const int left = std::max<int>(group.Left, 1);
    const int top = std::max<int>(group.Top, 1);
    for (int c = left; c <= group.Right; ++c) {
        for (int r = top; r <= group.Bottom; ++r) {
            TCellGroup* member = &mGroups.At(c, r);
            member->MasterColumn = static_cast<std::uint8_t>(column);
            member->MasterRow = static_cast<std::uint8_t>(row);
        }
    }
    NotifyGroup(group.Left, group.Top, group.Right, group.Bottom);
    SetModified(true);
}

void TVM2Document::UngroupArea(int left, int top, int right, int bottom)
{
    int repaintLeft = left;
    int repaintTop = top;
    int repaintRight = right;
    int repaintBottom = bottom;
    // A group is dissolved at the first of its cells met; its other cells then read as ungrouped.
    for (int column = std::max(left, 1); column <= std::min(right, kGridSize); ++column) {
        for (int row = std::max(top, 1); row <= std::min(bottom, kGridSize); ++row) {
            // The record is copied because its flags are zeroed next while its bounds are still
            // needed.
            const TCellGroup group = mGroups.At(column, row);
            if (group.Flags == 0)
                continue;
            mGroups.At(column, row).Flags = 0;
            // Every member within the recorded bounds loses its flags, including cells outside the
            // area. The bounds bytes stay, so those cells are still visited, but now read as
            // ungrouped.
            mGroups.ForEachIn(group.Left, group.Top, group.Right, group.Bottom,
                              [this](int c, int r, const TCellGroup&) { mGroups.At(c, r).Flags = 0; });
            // The repaint area grows to cover each dissolved group. For example, ungrouping 3,3 to
            // 3,3 inside a group spanning 1,1 to 5,5 repaints 1,1 to 5,5.
            repaintLeft = std::min<int>(repaintLeft, group.Left);
            repaintTop = std::min<int>(repaintTop, group.Top);
            repaintRight = std::max<int>(repaintRight, group.Right);
            repaintBottom = std::max<int>(repaintBottom, group.Bottom);
        }
    }
    // The notification and Modified happen even when no cell in the area was grouped.
    NotifyGroup(repaintLeft, repaintTop, repaintRight, repaintBottom);
    SetModified(true);
}

bool TVM2Document::SetPassword(const Cp1251String& password)
{
    // The length is counted in code-page characters. A refused password leaves both the old
    // password and Modified as they were.
    if (password.size() > kMaxPasswordLength)
        return false;
    mPassword = password;
    SetModified(true);
    return true;
}

FileResult TVM2Document::SaveToFile(const std::string& path, ProgressSink* progress)
{
    BusyCursorGuard busy(GetBusyCursor());
    ProgressScope scope(progress, "Сохранение функций кнопок");
    std::vector<std::uint8_t> bytes;
    std::string detail;
    LayoutWriter writer(*this, progress);
    // A failure in encoding and a failure in writing both report WriteError with the detail text,
    // and neither changes the document.
    if (!writer.Encode(LayoutWriter::RandomProtectedMark(), bytes, detail)
        || !SafeFileWriter().Write(path, bytes, detail))
        return MakeFileResult(FileOutcome::WriteError, 0, detail);
    // Only once the bytes are written does the document take the new path and become unmodified.
    SetModified(false);
    mHasFile = true;
    mFileName = path;
    return {};
}

FileResult TVM2Document::LoadFromFile(const std::string& path, ProgressSink* progress)
{
    BusyCursorGuard busy(GetBusyCursor());
    ProgressScope scope(progress, "Чтение раскладки из файла");
    ByteInput input = ByteInput::FromFile(path);
    // A file that cannot be opened fails before the reader touches the document.
    if (!input.IsOpen())
        return MakeFileResult(FileOutcome::FileError, 0, "cannot open " + path);
    LayoutReader reader(*this, input, path, progress);
    FileResult result = reader.Read();
    // A read error is returned as is, and whatever the reader already stored in the document
    // remains there.
    if (!result.IsOk())
        return result;
    // A converted older-format file is not associated with its source path, and it stays modified,
    // so the document counts as unsaved.
    if (reader.WasOlderFormat()) {
        mFileName.clear();
        mHasFile = false;
        SetModified(true);
    } else {
        mFileName = path;
        mHasFile = true;
        SetModified(false);
    }
    return result;
}

} // namespace vm
