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
};

// The canonical form of a model identifier (decimal digits, leading zeros
// dropped); empty when the text is not one.
std::string canonicalModelId(std::string_view id);

} // namespace vm
