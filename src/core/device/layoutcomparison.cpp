/*
 * Reads keyboard images back into TVM2Document layouts through the device-image parser, compares
 * two layouts cell by cell and track by track, and renders each difference as a Russian line.
 * CompareImages chains the two steps. A difference carries the cell, the level or track, and the
 * names of the fields that differ. A function mismatch on a switch key replaces that cell's
 * per-level entries.
 */
#include "core/device/layoutcomparison.h"

#include "core/device/deviceimageparser.h"
#include "core/model/tvm2document.h"

namespace vm {

namespace {

const TMacroButton& orEmpty(const TMacroButton* key)
{
    // A missing key compares as a default-constructed button, so an absent cell equals an empty
    // one.
    static const TMacroButton empty;
    return key ? *key : empty;
}

} // namespace

void ReadImageIntoLayout(const DeviceImage& image, TVM2Document& into, const KbDesc& models, std::string_view model,
               const GridRect& selection)
{
    // An empty image or one failing its CRC leaves `into` untouched. Otherwise the CRC byte is cut
    // off before parsing, and the card record is read as the upload does.
    if (image.empty() || ImageCrc(image) != 0)
        return;
    DeviceImageParseOptions options;
    options.Selection = selection;
    options.UploadInCard = true;
    ParseDeviceImage(std::span(image.data(), image.size() - 1), into, models, model, options);
}

std::vector<LayoutDifference> CompareLayouts(const TVM2Document& expected, const TVM2Document& actual,
                                             const GridRect& area)
{
    std::vector<LayoutDifference> differences;
    // The level count is reported once with column 0 and level −1, which DifferenceText renders as
    // the layout as a whole.
    if (expected.MaxLevel() != actual.MaxLevel())
        differences.push_back({0, 0, -1, {"число уровней"}});
    for (int column = area.Left; column <= area.Right; ++column) {
        for (int row = area.Top; row <= area.Bottom; ++row) {
            const TMacroButton& a = orEmpty(expected.GetKey(column, row));
            const TMacroButton& b = orEmpty(actual.GetKey(column, row));
            // A key with nothing assigned and a macro key with nothing on it send the same: nothing.
            const bool aSwitch = a.Func >= 1 && a.Func <= kFuncLastSwitch;
            const bool bSwitch = b.Func >= 1 && b.Func <= kFuncLastSwitch;
            // When either key is a switch and the functions differ, one "function" entry stands
            // for the whole cell and its levels are not compared.
            if ((aSwitch || bSwitch) && a.Func != b.Func) {
                differences.push_back({column, row, -1, {"функция"}});
                continue;
            }
            // All four levels are compared whatever MaxLevel says, and each level with any
            // differing field gives one entry listing those fields.
            for (int level = 0; level < 4; ++level) {
                const TMacros& x = a.Levels[level];
                const TMacros& y = b.Levels[level];
                LayoutDifference d{column, row, level, {}};
                if (x.Codes[0] != y.Codes[0])
                    d.Fields.push_back("нажатие");
                if (x.Codes[1] != y.Codes[1])
                    d.Fields.push_back("отжатие");
                if (x.Repeat != y.Repeat)
                    d.Fields.push_back("автоповтор");
                if (x.Click != y.Click)
                    d.Fields.push_back("клик");
                if (!d.Fields.empty())
                    differences.push_back(std::move(d));
            }
        }
    }
    if (expected.CardTracks() != actual.CardTracks())
        differences.push_back({0, 0, -1, {"дорожки считывателя"}});
    for (int track = 0; track < 4; ++track) {
        // Card tracks use the level slots of Card(), and the Click field there holds the sentinel
        // and LRC flags.
        const TMacros& x = expected.Card().Levels[track];
        const TMacros& y = actual.Card().Levels[track];
        LayoutDifference d{0, 0, track, {}};
        if (x.Codes[0] != y.Codes[0])
            d.Fields.push_back("заголовок");
        if (x.Codes[1] != y.Codes[1])
            d.Fields.push_back("терминатор");
        if (x.Click != y.Click)
            d.Fields.push_back("старт-стоп символы и LRC");
        if (!d.Fields.empty())
            differences.push_back(std::move(d));
    }
    return differences;
}

std::vector<LayoutDifference> CompareImages(const DeviceImage& expected, const DeviceImage& actual,
                                            const KbDesc& models, std::string_view model, const GridRect& selection)
{
    TVM2Document a, b;
    // Both documents start empty, so an image that fails its CRC compares as an empty layout.
    ReadImageIntoLayout(expected, a, models, model, selection);
    ReadImageIntoLayout(actual, b, models, model, selection);
    return CompareLayouts(a, b, selection);
}

std::string DifferenceText(const LayoutDifference& difference)
{
    std::string text;
    // A positive column marks a key. Column 0 with a level marks a card track, shown 1-based, and
    // otherwise the layout as a whole.
    if (difference.Column > 0) {
        // The cell in parentheses, as the remark list finds it.
        text = "Клавиша (" + std::to_string(difference.Column) + ":" + std::to_string(difference.Row) + ")";
        if (difference.Level >= 0)
            text += ", уровень " + std::to_string(difference.Level);
    } else {
        text = difference.Level >= 0 ? "Считыватель, дорожка " + std::to_string(difference.Level + 1) : "Раскладка";
    }
    text += ": ";
    for (std::size_t i = 0; i < difference.Fields.size(); ++i)
        text += (i ? ", " : "") + difference.Fields[i];
    return text;
}

} // namespace vm
