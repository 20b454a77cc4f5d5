#pragma once

#include <cstdint>
#include <string>

namespace vm {

// One keyboard model as the model list describes it. Texts are UTF-8.
struct KeyboardModel {
    std::string id;              // model number in decimal, without leading zeros
    std::string title;
    std::string about;
    std::string text;
    int numeration = 0;          // how the device number is written
    int keyCount = 0;            // physical keys (a double key counts once)
    int columns = 0;             // key matrix: columns and rows
    int rows = 0;
    std::uint16_t size = 0;      // device memory in bytes
    int checkType = 0;           // 0 or 1, handed to the device library
    std::string translateFile;   // bare file name of the decoding table; empty: not supported
    // Size of a key's legend in tenths of a millimetre; 0 when the list gives none (KeySizeOf).
    int keyWidthTenths = 0;
    int keyHeightTenths = 0;
};

// A key's legend size in tenths of a millimetre: the model's, or kDefaultKeySize for a model
// without one (and for no model at all).
struct KeySizeTenths {
    int width = 0;
    int height = 0;
    bool operator==(const KeySizeTenths&) const = default;
};
inline constexpr KeySizeTenths kDefaultKeySize{140, 140};
inline KeySizeTenths KeySizeOf(const KeyboardModel* model)
{
    if (model == nullptr || model->keyWidthTenths == 0 || model->keyHeightTenths == 0)
        return kDefaultKeySize;
    return {model->keyWidthTenths, model->keyHeightTenths};
}

// The canonical form of a model identifier (decimal digits, leading zeros
// dropped); empty when the text is not one.
std::string canonicalModelId(std::string_view id);

} // namespace vm
