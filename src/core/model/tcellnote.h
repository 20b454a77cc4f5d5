#pragma once

#include "core/text/cp1251.h"

#include <cstddef>

namespace vm {

inline constexpr std::size_t kMaxKeyNoteLength = 150;
inline constexpr std::size_t kMaxMarkLength = 50;

// The note of a key as a whole and the cell's bookmark. A cell has a record only while one
// of the two is non-empty.
struct TCellNote {
    Cp1251String Note;   // at most kMaxKeyNoteLength characters
    Cp1251String Mark;   // at most kMaxMarkLength characters; unique within a document

    bool operator==(const TCellNote&) const = default;
};

} // namespace vm
