#pragma once

#include "core/model/tcellrect.h"

#include <array>

namespace vm {

class TVM2Document;

// For every macro key of the rectangle: copies the source level (0..3) into each level whose
// target flag is set, then empties the source level when clearSource is set (a target equal to
// the source then ends empty too). Other keys are left alone. Undo ("копирование на уровни") is
// recorded by the caller. Sets Modified, repaints.
void CopyToLevels(TVM2Document& document, const TCellRect& area, int sourceLevel,
                  const std::array<bool, 4>& targets, bool clearSource);

} // namespace vm
