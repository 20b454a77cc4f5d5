/*
 * Writes field values into every cell of a rectangle. ChangeData copies the fields chosen by a
 * ChangeMask from a source key and records undo; SetCodes, SetRepeat and SetLevelNotes store one
 * value through SetField and record none. Both paths create missing keys and release keys that end
 * up empty. With the mask, PressFlag(2) is bit 2 and ReleaseFlag(2) is bit 6.
 */
#include "core/model/changedata.h"

#include "core/model/tvm2document.h"
#include "core/model/undo.h"
#include "core/shell/busycursor.h"

namespace vm {

namespace {

bool MaskedCodesFit(const TMacroButton& source, ChangeMask mask)
{
    for (int level = 0; level < kLevelCount; ++level) {
        const TMacros& macros = source.Levels[static_cast<std::size_t>(level)];
        // Only masked code strings are checked; unmasked ones are not copied, so their length does
        // not matter.
        if ((mask & PressFlag(level)) != 0 && macros.Codes[0].size() > kMaxCodeLength)
            return false;
        if ((mask & ReleaseFlag(level)) != 0 && macros.Codes[1].size() > kMaxCodeLength)
            return false;
    }
    return true;
}

// Runs set(TMacros&) on the level (or on all four) of every cell, with the bulk setters' rules for
// creating and releasing records.
template <class F>
void SetField(TVM2Document& document, const TCellRect& area, int level, F&& set)
{
    BusyCursorGuard busy(document.GetBusyCursor());
    for (int column = area.Left; column <= area.Right; ++column) {
        for (int row = area.Top; row <= area.Bottom; ++row) {
            document.EditKey(column, row, [&](KeyPtr& key) {
                if (!key)
                    key = NewKey();
                for (int l = 0; l < kLevelCount; ++l) {
                    if (level == kAllLevels || level == l)
                        set(key->Levels[static_cast<std::size_t>(l)]);
                }
                // A level switch whose levels end empty would otherwise stay as an empty macro key.
                key->Func = kFuncMacro;
                FreeIfEmpty(key);
            });
        }
    }
    document.SetModified(true);
    document.NotifyRepaint();
}

} // namespace

bool ChangeData(TVM2Document& document, const TCellRect& area, const TMacroButton& source, ChangeMask mask)
{
    // The check runs before SaveUndo, so a refusal leaves no undo entry and no change.
    if (!MaskedCodesFit(source, mask))
        return false;
    BusyCursorGuard busy(document.GetBusyCursor());
    // Recorded before the first cell changes.
    SaveUndo(document, kUndoChangeData);
    for (int column = area.Left; column <= area.Right; ++column) {
        for (int row = area.Top; row <= area.Bottom; ++row) {
            document.EditKey(column, row, [&](KeyPtr& key) {
                if (!key) {
                    key = NewKey();
                    // Only new keys are given the macro function; existing keys keep theirs unless
                    // the mask copies it.
                    key->Func = kFuncMacro;
                }
                for (std::size_t l = 0; l < kLevelCount; ++l) {
                    const int level = static_cast<int>(l);
                    const TMacros& from = source.Levels[l];
                    TMacros& to = key->Levels[l];
                    if ((mask & PressFlag(level)) != 0)
                        to.Codes[0] = from.Codes[0];
                    if ((mask & ReleaseFlag(level)) != 0)
                        to.Codes[1] = from.Codes[1];
                    if ((mask & RepeatFlag(level)) != 0)
                        to.Repeat = from.Repeat;
                    if ((mask & ClickFlag(level)) != 0)
                        to.Click = from.Click;
                    if ((mask & NoteFlag(level)) != 0)
                        to.Note = from.Note.substr(0, kMaxLevelNoteLength);
                }
                if ((mask & kFunctionFlag) != 0 && key->Func != source.Func)
                    key->Func = source.Func;
                // Runs after all fields are copied, so a key is released only if the complete
                // result is empty.
                FreeIfEmpty(key);
            });
        }
    }
    document.SetModified(true);
    document.NotifyRepaint();
    return true;
}

bool SetCodes(TVM2Document& document, const TCellRect& area, int level, int which, const CodeString& codes)
{
    // The length limit is checked against the one code string before any cell changes.
    if (codes.size() > kMaxCodeLength || which < 0 || which > 1)
        return false;
    SetField(document, area, level, [&](TMacros& macros) { macros.Codes[static_cast<std::size_t>(which)] = codes; });
    return true;
}

void SetRepeat(TVM2Document& document, const TCellRect& area, int level, std::uint8_t value)
{
    // The value is stored as given, with no range check.
    SetField(document, area, level, [value](TMacros& macros) { macros.Repeat = value; });
}

void SetLevelNotes(TVM2Document& document, const TCellRect& area, int level, const Cp1251String& text)
{
    const Cp1251String note = text.substr(0, kMaxLevelNoteLength);
    // The cut is made once, before the loop, and the same text goes to every level and cell.
    SetField(document, area, level, [&note](TMacros& macros) { macros.Note = note; });
}

} // namespace vm
