/*
 * Checks MemoryMeter against a model memory: the usable part is 32 bytes less, 2016 of 2048, and a
 * layout fits only when smaller, so 2015 fits and 2016 does not. The expected percentages round up
 * (1 of 2016 shows 1%, 3000 shows 149%), and a 32-byte memory leaves 0 usable bytes and reads
 * 100%.
 */
#include "core/device/memorymeter.h"

#include <gtest/gtest.h>

using vm::MemoryMeter;

TEST(MemoryMeter, SizeAgainstTheUsableMemory)
{
    struct Case {
        std::size_t Size;
        std::uint16_t Memory;
        bool Fits;
        const char* Text;
    };
    const Case cases[] = {
        {135, 2048, true, "Объем раскладки: 135 из 2016 байт (7%)"},
        {1, 2048, true, "Объем раскладки: 1 из 2016 байт (1%)"},
        {2015, 2048, true, "Объем раскладки: 2015 из 2016 байт (100%)"},
        {2016, 2048, false, "Объем раскладки: 2016 из 2016 байт (100%)"},
        {3000, 2048, false, "Объем раскладки: 3000 из 2016 байт (149%)"},
        {13, 32, false, "Объем раскладки: 13 из 0 байт (100%)"},
    };
    for (const Case& c : cases) {
        const MemoryMeter meter = MemoryMeter::Of(c.Size, c.Memory);
        EXPECT_EQ(meter.Fits, c.Fits) << c.Text;
        EXPECT_EQ(meter.Text(), c.Text);
    }
}
