/*
 * Checks a layout's level use before download and keeps each finding as a numbered remark line. A
 * single pass over the chosen cells reports per-key problems at once: data above the highest
 * downloaded level, and switches to such levels. The same pass gathers, per level, whether any key
 * switches to it and whether any key holds data for it. After the pass, the downloaded levels are
 * compared: data without a way to reach it, or a reachable level without data. Remarks about a key
 * start with "[n] (column:row) ", which CellOfRemark reads back for SelectedCell.
 */
#include "core/device/tvm2check.h"

#include "core/model/tdocument.h"
#include "core/shell/busycursor.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace vm {

namespace {

// Permanent switches to levels 0..3 are functions 3..6, temporary ones 7..10.
constexpr int kFirstPermanentSwitch = 3;
// Temporary switches occupy the functions from 7 up to kFuncLastSwitch. Each one's level is its
// function less 7.
constexpr int kFirstTemporarySwitch = 7;
constexpr int kLevelUp = 1;
constexpr int kLevelDown = 2;

// Gives "[3] (5:2) ". The cell reference comes first, so it is the first parenthesis that
// CellOfRemark finds, ahead of any "(2, 3)" later in the line.
std::string cellPrefix(int number, int column, int row)
{
    return "[" + std::to_string(number) + "] (" + std::to_string(column) + ":" + std::to_string(row) + ") ";
}

// Only a whole, non-empty run of digits is accepted. Trailing text makes the result nothing.
std::optional<int> decimal(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

TVM2Check::TVM2Check(const TDocument& document)
    : mDocument(document)
{
}

int TVM2Check::Run()
{
    // The whole grid, 1 to kGridSize on both axes.
    return Run(1, 1, kGridSize, kGridSize);
}

int TVM2Check::Run(int left, int top, int right, int bottom)
{
    BusyCursorGuard busy(mDocument.GetBusyCursor());
    mLines.clear();
    mItemIndex = -1;

    // A damaged file may claim more levels than a key has; never look past level 3.
    const int maxLevel = std::min<int>(mDocument.MaxLevel(), kLevelCount - 1);
    // Level 0 starts as reached and with data, so it never draws a level remark.
    std::array<bool, kLevelCount> reached{true, false, false, false};
    std::array<bool, kLevelCount> hasData{true, false, false, false};
    // Any key with a level up or down function counts as a way to every level. It silences only
    // the remark about data that no key reaches.
    bool upDown = false;

    mDocument.Cells().ForEachIn(left, top, right, bottom, [&](int column, int row, const TMacroButton& key) {
        std::string unloaded;
        // Only the levels above maxLevel are inspected here. With maxLevel 1, data on levels 2 and
        // 3 gives "(2, 3)".
        for (int level = maxLevel + 1; level < kLevelCount; ++level) {
            if (IsLevelEmpty(key.Levels[level]))
                continue;
            if (!unloaded.empty())
                unloaded += ", ";
            unloaded += std::to_string(level);
        }
        if (!unloaded.empty())
            mLines.push_back(cellPrefix(static_cast<int>(mLines.size()) + 1, column, row)
                             + "Содержится информация в незагружаемых уровнях (" + unloaded + ")");

        const int func = key.Func;
        int target = -1;
        // With maxLevel 1, function 5 is greater than 4 and targets level 2, and function 9 is
        // greater than 8 and also targets level 2. Switches to downloaded levels leave the target
        // at -1.
        if (func >= kFirstPermanentSwitch && func < kFirstTemporarySwitch && func > maxLevel + kFirstPermanentSwitch)
            target = func - kFirstPermanentSwitch;
        else if (func >= kFirstTemporarySwitch && func <= kFuncLastSwitch && func > maxLevel + kFirstTemporarySwitch)
            target = func - kFirstTemporarySwitch;
        if (target >= 0)
            mLines.push_back(cellPrefix(static_cast<int>(mLines.size()) + 1, column, row)
                             + "Ссылка на незагружаемые уровни (" + std::to_string(target) + ")");

        // A switch is recorded even to a level above maxLevel, but only levels up to maxLevel are
        // compared afterwards.
        if (func == kLevelUp || func == kLevelDown)
            upDown = true;
        else if (func >= kFirstPermanentSwitch && func < kFirstTemporarySwitch)
            reached[func - kFirstPermanentSwitch] = true;
        else if (func >= kFirstTemporarySwitch && func <= kFuncLastSwitch)
            reached[func - kFirstTemporarySwitch] = true;

        // Data is gathered for every level, and the comparison below uses only those up to
        // maxLevel.
        for (int level = 0; level < kLevelCount; ++level)
            if (!IsLevelEmpty(key.Levels[level]))
                hasData[level] = true;
    });

    for (int level = 0; level <= maxLevel; ++level) {
        // The two conditions exclude each other, so at most one remark takes this number. Level
        // remarks carry no cell and give no cell from CellOfRemark.
        const std::string number = "[" + std::to_string(mLines.size() + 1) + "] ";
        if (!reached[level] && hasData[level] && !upDown)
            mLines.push_back(number + "Уровень " + std::to_string(level)
                             + " содержит данные, но раскладка не имеет клавиши перехода на этот уровень");
        if (reached[level] && !hasData[level])
            mLines.push_back(number + "Раскладка содержит переход на уровень " + std::to_string(level)
                             + ", но уровень не имеет запрограммированных макросов");
    }

    // A run with findings selects its first line, and one without leaves the index at -1.
    if (!mLines.empty())
        mItemIndex = 0;
    return static_cast<int>(mLines.size());
}

void TVM2Check::SetItemIndex(int index)
{
    // Any index outside the lines clears the selection to -1.
    mItemIndex = index >= 0 && index < static_cast<int>(mLines.size()) ? index : -1;
}

std::optional<RemarkCell> TVM2Check::SelectedCell() const
{
    if (mItemIndex < 0)
        return std::nullopt;
    return CellOfRemark(mLines[static_cast<std::size_t>(mItemIndex)]);
}

std::optional<RemarkCell> TVM2Check::CellOfRemark(std::string_view line)
{
    const std::size_t open = line.find('(');
    const std::size_t close = line.find(')');
    // A line without "(", without ")", or with ")" before "(" names no cell.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::nullopt;
    const std::string_view inside = line.substr(open + 1, close - open - 1);
    const std::size_t colon = inside.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto column = decimal(inside.substr(0, colon));
    const auto row = decimal(inside.substr(colon + 1));
    // A reference that does not parse, or that falls outside the grid, names no cell.
    if (!column || !row || !IsInsideGrid(*column, *row))
        return std::nullopt;
    return RemarkCell{*column, *row};
}

} // namespace vm
