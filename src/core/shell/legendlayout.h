#pragma once

#include "core/device/gridrect.h"
#include "core/model/tmacrobutton.h"
#include "core/shell/keyboardmodel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

class TVM2Document;

// What a legend sheet is made of. Sizes and places are in tenths of a millimetre, so that they
// stay exact: a legend is exactly as large as the key (or the group of keys) it lies under.
struct LegendOptions {
    GridRect area;                                          // the keyboard area's cells
    KeySizeTenths keySize = kDefaultKeySize;                // one cell's legend
    std::array<bool, kLevelCount> levels{true, false, false, false};  // whose texts are shown
};

struct Legend {
    GridRect cells;       // the key's cell, or the group's rectangle (within the area)
    int column = 0;       // the cell whose texts it shows: the key's, or the group's master
    int row = 0;
    std::string text;     // UTF-8, lines separated by '\n'; may be empty
    // The legend's rectangle on its page, from the top-left corner of the page's block of legends.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One sheet: a block of whole columns and rows of the area, no group cut in two where the page allows.
struct LegendPage {
    GridRect cells;
    std::vector<Legend> legends;
};

// The keyboard area of a legend sheet: the model's key matrix laid over the top-left cell of `cells`
// (cut to the grid), as the device dialog lays it; `cells` itself without a model.
GridRect LegendArea(const GridRect& cells, const KeyboardModel* model);

// "0,1" as the levels chosen (each 0..3, at least one); nothing when malformed.
std::optional<std::array<bool, kLevelCount>> ParseLegendLevels(std::string_view text);
// The chosen levels written as ParseLegendLevels reads them ("0,1"); empty when none is chosen.
std::string LegendLevelsText(const std::array<bool, kLevelCount>& levels);

// The text of a key's legend: its key note; without one, the notes of the chosen levels (one line
// each); without those, what the grid shows of the chosen levels: the codes ("press^release") of a
// macro, an arrow and the level number of a level switch.
std::string LegendText(const TVM2Document& document, int column, int row, const std::array<bool, kLevelCount>& levels);

// One legend per key of the area, column-major; a group is one legend of its rectangle's size, made
// where its master lies in the area (its rectangle cut to the area).
std::vector<Legend> LayoutLegends(const TVM2Document& document, const LegendOptions& options);

// The legends on pages whose block of legends is at most width x height (tenths of a millimetre):
// pages go across the columns first, then down the rows. A band ends before a group that would
// reach past the page; only a group wider (or taller) than a whole page reaches past its edge.
std::vector<LegendPage> PaginateLegends(const std::vector<Legend>& legends, const LegendOptions& options, int width,
                                        int height);

} // namespace vm
