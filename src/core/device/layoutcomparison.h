#pragma once

// Where two layouts read from keyboard images differ: what the layout would put into the keyboard against
// what the keyboard holds, key by key and level by level, and the card reader's record.
#include "core/device/deviceimage.h"
#include "core/device/gridrect.h"

#include <string>
#include <string_view>
#include <vector>

namespace vm {

class KbDesc;
class TVM2Document;

struct LayoutDifference {
    int Column = 0;   // 0 for the card reader and the level count
    int Row = 0;
    int Level = -1;   // the level, or the card track (0..3); -1 when it concerns no single one
    std::vector<std::string> Fields;   // "функция", "нажатие", "отжатие", "автоповтор", "клик", ...

    bool operator==(const LayoutDifference&) const = default;
};

// Compares `expected` with `actual` over the cells of `area`, levels 0..3, and the card record and tracks.
std::vector<LayoutDifference> CompareLayouts(const TVM2Document& expected, const TVM2Document& actual,
                                             const GridRect& area);

// The layout an image (CRC included) reads back as, at `selection`, as the upload makes it with the card;
// an image whose CRC fails leaves `into` as it is.
void ReadImageIntoLayout(const DeviceImage& image, TVM2Document& into, const KbDesc& models, std::string_view model,
                         const GridRect& selection);

// Both images (CRC included) read back into layouts at `selection` as the upload does, then compared.
std::vector<LayoutDifference> CompareImages(const DeviceImage& expected, const DeviceImage& actual,
                                            const KbDesc& models, std::string_view model, const GridRect& selection);

// "Клавиша (3:2), уровень 1: нажатие, клик" / "Считыватель, дорожка 2: заголовок" / "Число уровней"
std::string DifferenceText(const LayoutDifference& difference);

} // namespace vm
