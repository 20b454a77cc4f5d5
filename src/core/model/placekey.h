#pragma once

#include "core/model/tcellrect.h"
#include "core/model/tmacrobutton.h"

namespace vm {

class TVM2Document;

// The column offset with which the device read hands over the card-reader record.
inline constexpr int kPlaceCardOffset = 255;

// Places one key read from the device at (selection.Left + dc, selection.Top + dr); dc 255 stands
// for the card-reader record. Keys that fall outside the selection are dropped, and so are empty
// ones when ignoreEmpty (the setting "игнорировать пустые клавиши") is on. Neither sets Modified
// nor notifies the view: the device read does both when it has finished.
void PlaceKey(TVM2Document& document, const TCellRect& selection, int dc, int dr, const TMacroButton& record,
              bool ignoreEmpty);

} // namespace vm
