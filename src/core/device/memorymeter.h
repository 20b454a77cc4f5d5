#pragma once

// How much of the keyboard's memory an image takes: the image size (CRC included) against the usable
// memory, the model's memory less the 32 bytes that never hold image bytes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vm {

struct MemoryMeter {
    std::size_t Used = 0;
    long Usable = 0;
    bool Fits = false;   // as the download decides it (ImageFits)
    int Percent = 0;     // of the usable memory, rounded up so that a used byte never shows as 0; may pass 100

    static MemoryMeter Of(std::size_t imageSize, std::uint16_t memorySize);
    // "Объем раскладки: 145 из 2016 байт (8%)"
    std::string Text() const;
};

} // namespace vm
