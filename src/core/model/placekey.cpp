/*
 * Stores one key record read from the device into a document, either in the card slot or in a grid
 * cell inside the selection.
 */
#include "core/model/placekey.h"

#include "core/model/tvm2document.h"

#include <memory>

namespace vm {

void PlaceKey(TVM2Document& document, const TCellRect& selection, int dc, int dr, const TMacroButton& record,
              bool ignoreEmpty)
{
    // The card record goes straight to the card, whatever the selection.
    if (dc == kPlaceCardOffset) {
        document.PutCard(record);
        return;
    }
    const int column = selection.Left + dc;
    const int row = selection.Top + dr;
    // For example, with Left 10 and Right 12, dc 3 gives column 13, and the key is dropped.
    if (dc < 0 || dr < 0 || column > selection.Right || row > selection.Bottom)
        return;
    if (ignoreEmpty && IsKeyEmpty(&record))
        return;
    // The record is copied, so the caller keeps its own record.
    KeyPtr key = std::make_unique<TMacroButton>(record);
    FreeIfEmpty(key);
    document.PutKey(column, row, std::move(key));
}

} // namespace vm
