#pragma once

#include "core/model/tmacros.h"

#include <array>
#include <cstdint>
#include <memory>

namespace vm {

// Key functions (values of TMacroButton::Func).
inline constexpr std::uint8_t kFuncMacro = 0;        // the level's press and release codes
inline constexpr std::uint8_t kFuncLastSwitch = 10;  // 1..10 switch levels
inline constexpr std::uint8_t kFuncNone = 11;        // nothing assigned; a new record has it

inline constexpr int kLevelCount = 4;
// A level argument of kAllLevels means the whole key.
inline constexpr int kAllLevels = 4;

// The content of one key cell.
struct TMacroButton {
    std::uint8_t Func = kFuncNone;
    std::array<TMacros, kLevelCount> Levels;
};

// An optional key record as a cell holds it: null when the cell has no content.
using KeyPtr = std::unique_ptr<TMacroButton>;

// A new record: function 11, all four levels empty.
KeyPtr NewKey();

bool IsLevelEmpty(const TMacros& level);
// Null counts as having nothing. Level 4 asks whether all four levels are empty.
bool IsLevelEmpty(const TMacroButton* key, int level);
// Function 11 and all levels empty; such keys are not stored in files. Null is blank.
bool IsKeyBlank(const TMacroButton* key);
// Function 0 or 11 and all levels empty. Null is empty.
bool IsKeyEmpty(const TMacroButton* key);
// True for null; for function 0 with level 0..3 when that level is empty; for function 11 or higher.
// False for functions 1..10, and for function 0 at level 4.
bool HasNothingAt(const TMacroButton* key, int level);
// Same function and byte-identical levels. Two nulls are equal; a null equals no record.
bool KeysEqual(const TMacroButton* a, const TMacroButton* b);

// Both levels 4: dst becomes a full copy of src. Otherwise copies srcLevel into dstLevel, a 4 on
// one side standing for the other side's level. src and dst may be the same record.
void CopyLevel(const TMacroButton& src, TMacroButton& dst, int srcLevel, int dstLevel);
// Nothing for null. A macro key (function 0) at level 0..3: that level is emptied, then FreeIfEmpty.
// Otherwise (a level switch, function 11, or level 4) the whole record is released.
void ClearLevel(KeyPtr& key, int level);
// Releases the record when IsKeyEmpty holds.
void FreeIfEmpty(KeyPtr& key);
// Moves one level (or the whole key) from src to dst, clearing it at src; see ClearLevel.
// Level-switch keys always move whole.
void MoveLevel(KeyPtr& src, KeyPtr& dst, int level);

inline bool IsLevelEmpty(const KeyPtr& key, int level) { return IsLevelEmpty(key.get(), level); }
inline bool IsKeyBlank(const KeyPtr& key) { return IsKeyBlank(key.get()); }
inline bool IsKeyEmpty(const KeyPtr& key) { return IsKeyEmpty(key.get()); }
inline bool HasNothingAt(const KeyPtr& key, int level) { return HasNothingAt(key.get(), level); }
inline bool KeysEqual(const KeyPtr& a, const KeyPtr& b) { return KeysEqual(a.get(), b.get()); }

} // namespace vm
