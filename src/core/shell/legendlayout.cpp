/*
 * Turns a layout document into printable key legends: LegendText picks what one key shows,
 * LayoutLegends makes one legend per key or group of the area, placed from the area's top-left
 * cell, and PaginateLegends cuts the area into page-sized bands of whole columns and rows and
 * re-places each legend from its page's corner. ParseLegendLevels and LegendLevelsText convert the
 * chosen levels to and from their "0,1" text. All places are whole tenths of a millimetre, a cell
 * count times the key pitch.
 */
#include "core/shell/legendlayout.h"

#include "core/editor/codestotext.h"
#include "core/model/tcelltable.h"
#include "core/model/tcellgroup.h"
#include "core/model/tvm2document.h"
#include "core/text/cp1251.h"

#include <algorithm>

namespace vm {

namespace {

// What the grid paints for a level switch, as text: up, down, go to level n, level n while held.
std::string switchText(int func)
{
    if (func == 1)
        return "\xE2\x96\xB2";  // ▲
    if (func == 2)
        return "\xE2\x96\xBC";  // ▼
    if (func >= 3 && func <= 6)
        return "\xE2\x86\x92 " + std::to_string(func - 3);  // → n
    if (func >= 7 && func <= 10)
        return "\xE2\x87\x84 " + std::to_string(func - 7);  // ⇄ n
    return {};
}

void appendLine(std::string& text, const std::string& line)
{
    if (line.empty())
        return;
    if (!text.empty())
        text += '\n';
    text += line;
}

// Columns (or rows) of one band starting at `first`: as many as fit in `space`, fewer when a
// legend starting in the band would reach past it, at least one.
int bandSize(const std::vector<Legend>& legends, bool columns, int first, int last, int pitch, int space)
{
    // Starts from how many pitches fit, never fewer than one and never past last: space 1000 with
    // pitch 140 gives 7; the max keeps a zero pitch from dividing by zero.
    int count = std::clamp(space / std::max(pitch, 1), 1, last - first + 1);
    auto start = [columns](const Legend& l) { return columns ? l.cells.Left : l.cells.Top; };
    auto end = [columns](const Legend& l) { return columns ? l.cells.Right : l.cells.Bottom; };
    // Shrinks the band while a legend starting inside it ends beyond it: with first 0 and count 7
    // (end 6), a legend over columns 5..7 is cut, so count drops to 6, then 5 (end 4), and that
    // legend moves whole to the next band. Stopping at one lets a legend wider than a page spill
    // over instead of looping forever.
    while (count > 1) {
        const int bandEnd = first + count - 1;
        const bool cut = std::any_of(legends.begin(), legends.end(), [&](const Legend& l) {
            return start(l) >= first && start(l) <= bandEnd && end(l) > bandEnd;
        });
        if (!cut)
            break;
        --count;
    }
    return count;
}

std::vector<std::pair<int, int>> bands(const std::vector<Legend>& legends, bool columns, int first, int last,
                                       int pitch, int space)
{
    std::vector<std::pair<int, int>> result;
    // Each band holds at least one column, so start always advances; when first is past last there
    // are no bands and so no pages.
    for (int start = first; start <= last;) {
        const int count = bandSize(legends, columns, start, last, pitch, space);
        const int bandEnd = start + count - 1;
        result.emplace_back(start, bandEnd);
        start = bandEnd + 1;
    }
    return result;
}

} // namespace

GridRect LegendArea(const GridRect& cells, const KeyboardModel* model)
{
    if (model == nullptr || model->columns < 1 || model->rows < 1)
        return cells;
    // Only the top-left corner of cells is used: Left 3 with a 10-column model gives Right 12,
    // unless that passes kGridSize.
    return {cells.Left, cells.Top, std::min(kGridSize, cells.Left + model->columns - 1),
            std::min(kGridSize, cells.Top + model->rows - 1)};
}

std::optional<std::array<bool, kLevelCount>> ParseLegendLevels(std::string_view text)
{
    std::array<bool, kLevelCount> levels{};
    bool any = false;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // Each item must be one digit below kLevelCount, so an empty text, a trailing comma ("0,")
        // or a space fails the whole text, while a repeated digit ("1,1") is accepted.
        if (item.size() != 1 || item[0] < '0' || item[0] >= '0' + kLevelCount)
            return std::nullopt;
        levels[static_cast<std::size_t>(item[0] - '0')] = true;
        any = true;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    if (!any)
        return std::nullopt;
    return levels;
}

std::string LegendLevelsText(const std::array<bool, kLevelCount>& levels)
{
    std::string text;
    for (int level = 0; level < kLevelCount; ++level) {
        if (!levels[static_cast<std::size_t>(level)])
            continue;
        if (!text.empty())
            text += ',';
        text += static_cast<char>('0' + level);
    }
    return text;
}

std::string LegendText(const TVM2Document& document, int column, int row, const std::array<bool, kLevelCount>& levels)
{
    // A key note wins over everything, even on a cell without a key.
    if (const TCellNote* note = document.GetNote(column, row); note != nullptr && !note->Note.empty())
        return cp1251ToUtf8(note->Note);
    const TMacroButton* key = document.GetKey(column, row);
    if (key == nullptr)
        return {};
    std::string text;
    for (int level = 0; level < kLevelCount; ++level)
        if (levels[static_cast<std::size_t>(level)])
            appendLine(text, cp1251ToUtf8(key->Levels[static_cast<std::size_t>(level)].Note));
    if (!text.empty())
        return text;
    // Level notes win over the function, so a switch key shows its symbol only when none of the
    // chosen levels has a note, and then whatever levels are chosen.
    if (key->Func != kFuncMacro)
        return switchText(key->Func);
    for (int level = 0; level < kLevelCount; ++level) {
        const TMacros& macros = key->Levels[static_cast<std::size_t>(level)];
        // A chosen level without codes adds no line; the release text, after ^, is added only when
        // there is a release list.
        if (!levels[static_cast<std::size_t>(level)] || (macros.Codes[0].empty() && macros.Codes[1].empty()))
            continue;
        std::string line = cp1251ToUtf8(CodesToText(macros.Codes[0], document.Language()));
        if (!macros.Codes[1].empty())
            line += "^" + cp1251ToUtf8(CodesToText(macros.Codes[1], document.Language()));
        appendLine(text, line);
    }
    return text;
}

std::vector<Legend> LayoutLegends(const TVM2Document& document, const LegendOptions& options)
{
    const GridRect& area = options.area;
    const int w = options.keySize.width;
    const int h = options.keySize.height;
    std::vector<Legend> legends;
    for (int column = area.Left; column <= area.Right; ++column) {
        for (int row = area.Top; row <= area.Bottom; ++row) {
            Legend legend;
            legend.column = column;
            legend.row = row;
            legend.cells = {column, row, column, row};
            const TCellGroup group = document.GetGroup(column, row);
            if (!group.IsZero()) {
                // The group is drawn once, from its master; its other cells have no legend of their own.
                if (group.MasterColumn != column || group.MasterRow != row)
                    continue;
                // A group whose master lies outside the area gets no legend, since its cells
                // inside are all skipped; one whose master is inside is clipped, so no legend
                // reaches past the area.
                legend.cells = {std::max<int>(group.Left, area.Left), std::max<int>(group.Top, area.Top),
                                std::min<int>(group.Right, area.Right), std::min<int>(group.Bottom, area.Bottom)};
            }
            legend.text = LegendText(document, column, row, options.levels);
            // Places count cells from the area's corner at the key pitch: with w 140 a legend at
            // column area.Left + 2 starts at x 280.
            legend.x = (legend.cells.Left - area.Left) * w;
            legend.y = (legend.cells.Top - area.Top) * h;
            legend.width = legend.cells.Columns() * w;
            legend.height = legend.cells.Rows() * h;
            legends.push_back(std::move(legend));
        }
    }
    return legends;
}

std::vector<LegendPage> PaginateLegends(const std::vector<Legend>& legends, const LegendOptions& options, int width,
                                        int height)
{
    const GridRect& area = options.area;
    const auto columnBands = bands(legends, true, area.Left, area.Right, options.keySize.width, width);
    const auto rowBands = bands(legends, false, area.Top, area.Bottom, options.keySize.height, height);
    std::vector<LegendPage> pages;
    for (const auto& [top, bottom] : rowBands) {
        for (const auto& [left, right] : columnBands) {
            LegendPage page;
            page.cells = {left, top, right, bottom};
            // A legend goes on the one page holding its top-left cell, keeping its full width and
            // height, so only a legend longer than a band reaches past its page.
            for (const Legend& l : legends) {
                if (l.cells.Left < left || l.cells.Left > right || l.cells.Top < top || l.cells.Top > bottom)
                    continue;
                Legend placed = l;
                // Re-measured from the page's first column and row, where LayoutLegends measured
                // from the area's.
                placed.x = (l.cells.Left - left) * options.keySize.width;
                placed.y = (l.cells.Top - top) * options.keySize.height;
                page.legends.push_back(std::move(placed));
            }
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

} // namespace vm
