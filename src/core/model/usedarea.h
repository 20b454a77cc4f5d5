#pragma once

#include "core/device/gridrect.h"

namespace vm {

class TVM2Document;

// The smallest rectangle holding every key, note and group of the layout (the card-reader record
// aside); the cell 1,1 alone for an empty layout. What a picture or a legend sheet shows when the
// user names no cells.
GridRect UsedArea(const TVM2Document& document);

} // namespace vm
