/*
 * Measures an image against a keyboard's memory: Of fills the whole meter once from the two sizes,
 * and Text renders the filled meter for display.
 */
#include "core/device/memorymeter.h"

#include "core/device/deviceimage.h"

namespace vm {

MemoryMeter MemoryMeter::Of(std::size_t imageSize, std::uint16_t memorySize)
{
    MemoryMeter meter;
    meter.Used = imageSize;
    meter.Usable = static_cast<long>(memorySize) - kMemoryReserve;
    meter.Fits = ImageFits(imageSize, memorySize);
    // Ceiling division: 145 bytes of 2016 usable gives (14500 + 2015) / 2016 = 8, and 1 byte gives
    // 1. A model no larger than the reserve shows 100 for any image and 0 for none.
    if (meter.Usable > 0)
        meter.Percent = static_cast<int>((static_cast<long>(imageSize) * 100 + meter.Usable - 1) / meter.Usable);
    else
        meter.Percent = imageSize > 0 ? 100 : 0;
    return meter;
}

std::string MemoryMeter::Text() const
{
    // A negative usable size is shown as 0 bytes.
    return "Объем раскладки: " + std::to_string(Used) + " из " + std::to_string(Usable < 0 ? 0 : Usable) + " байт ("
        + std::to_string(Percent) + "%)";
}

} // namespace vm
