/*
 * Implements the key-record helpers: emptiness tests, equality, and level-wise copy, clear and
 * move on records held in a KeyPtr. A level index of 0..3 addresses one level, and any other
 * value, kAllLevels in particular, means the whole key. MoveLevel is built from CopyLevel,
 * ClearLevel and FreeIfEmpty, so a cell whose record empties out ends as null rather than as an
 * empty record.
 */
#include "core/model/tmacrobutton.h"

namespace vm {

namespace {

bool AllLevelsEmpty(const TMacroButton& key)
{
    for (const TMacros& level : key.Levels) {
        if (!IsLevelEmpty(level))
            return false;
    }
    return true;
}

bool IsSingleLevel(int level)
{
    // Any value outside 0..3, such as kAllLevels (4) or a negative number, is read by the callers
    // below as the whole key.
    return level >= 0 && level < kLevelCount;
}

} // namespace

KeyPtr NewKey()
{
    return std::make_unique<TMacroButton>();
}

bool IsLevelEmpty(const TMacros& level)
{
    return level.Codes[0].empty() && level.Codes[1].empty() && level.Repeat == 0 && level.Click == 0
        && level.Note.empty();
}

bool IsLevelEmpty(const TMacroButton* key, int level)
{
    if (key == nullptr)
        return true;
    if (!IsSingleLevel(level))
        return AllLevelsEmpty(*key);
    return IsLevelEmpty(key->Levels[level]);
}

bool IsKeyBlank(const TMacroButton* key)
{
    return key == nullptr || (key->Func == kFuncNone && AllLevelsEmpty(*key));
}

bool IsKeyEmpty(const TMacroButton* key)
{
    return key == nullptr || ((key->Func == kFuncMacro || key->Func == kFuncNone) && AllLevelsEmpty(*key));
}

bool HasNothingAt(const TMacroButton* key, int level)
{
    // Function 11 or any higher value means nothing is assigned, whatever the levels hold.
    if (key == nullptr || key->Func >= kFuncNone)
        return true;
    if (key->Func != kFuncMacro)
        return false;
    return IsSingleLevel(level) && IsLevelEmpty(key->Levels[level]);
}

bool KeysEqual(const TMacroButton* a, const TMacroButton* b)
{
    // When either side is null, the two are equal only if both are null.
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->Func == b->Func && a->Levels == b->Levels;
}

void CopyLevel(const TMacroButton& src, TMacroButton& dst, int srcLevel, int dstLevel)
{
    // Example: CopyLevel(s, d, 4, 2) copies level 2 of s into level 2 of d, while CopyLevel(s, d,
    // 4, 4) copies the whole record, Func included.
    if (!IsSingleLevel(srcLevel) && !IsSingleLevel(dstLevel)) {
        dst = src;
        return;
    }
    if (!IsSingleLevel(srcLevel))
        srcLevel = dstLevel;
    if (!IsSingleLevel(dstLevel))
        dstLevel = srcLevel;
    // A copy first: src and dst may be one record.
    TMacros level = src.Levels[srcLevel];
    dst.Levels[dstLevel] = std::move(level);
}

void ClearLevel(KeyPtr& key, int level)
{
    if (!key)
        return;
    // Only a macro key can lose a single level; for every other case the fall-through below
    // releases the whole record.
    if (key->Func == kFuncMacro && IsSingleLevel(level)) {
        key->Levels[level] = TMacros{};
        FreeIfEmpty(key);
        return;
    }
    key.reset();
}

void FreeIfEmpty(KeyPtr& key)
{
    if (key && IsKeyEmpty(key.get()))
        key.reset();
}

void MoveLevel(KeyPtr& src, KeyPtr& dst, int level)
{
    if (!src) {
        ClearLevel(dst, level);
        return;
    }
    if (!dst)
        dst = NewKey();
    // A non-macro key or a whole-key move copies all of src. For example, a level switch moved at
    // level 1 arrives whole, and ClearLevel then releases src entirely.
    if (src->Func != kFuncMacro || !IsSingleLevel(level)) {
        *dst = *src;
    } else {
        dst->Func = kFuncMacro;
        CopyLevel(*src, *dst, level, level);
    }
    ClearLevel(src, level);
    // dst may have received only an empty level, so it is released when nothing is left in it.
    FreeIfEmpty(dst);
}

} // namespace vm
