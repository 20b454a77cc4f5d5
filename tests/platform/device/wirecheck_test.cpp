/*
 * Tests the frame checks in wire: type 0 appends the complement of the byte sum as two bytes, low
 * byte first, and type 1 appends one byte that brings the sum to zero modulo 256. Each known frame
 * must verify under its own type, fail under the other, and fail after any single bit flip. Type 2
 * is refused without touching the frame, and frames that hold no body fail. The information answer
 * has its own check byte.
 */
#include "platform/device/wirecheck.h"

#include <gtest/gtest.h>

using namespace vm;

TEST(WireCheck, KnownChecksAndEverySingleBitFlipIsCaught)
{
    struct Case { std::uint8_t type; DeviceBytes body; DeviceBytes check; };
    const Case cases[] = {
        // ~(0xE4 + 0x01 + 0x02) = ~0x00E7 = 0xFF18, low byte first
        {0, {0xE4, 0x01, 0x02}, {0x18, 0xFF}},
        // 0x100 - (0xE4 + 0x01 + 0x02) mod 256 = 0x19
        {1, {0xE4, 0x01, 0x02}, {0x19}},
    };
    for (const Case& c : cases) {
        DeviceBytes frame = c.body;
        ASSERT_TRUE(wire::appendCheck(frame, c.type));
        // The bodies are 3 bytes, so whatever appendCheck added starts at offset 3.
        EXPECT_EQ(DeviceBytes(frame.begin() + 3, frame.end()), c.check) << int(c.type);
        EXPECT_TRUE(wire::checkIntact(frame, c.type));
        EXPECT_FALSE(wire::checkIntact(frame, c.type == 0 ? 1 : 0)) << "the other type's check";
        // Every bit of the frame is flipped in turn, check bytes included.
        for (std::size_t bit = 0; bit < frame.size() * 8; ++bit) {
            DeviceBytes damaged = frame;
            damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
            EXPECT_FALSE(wire::checkIntact(damaged, c.type)) << int(c.type) << " bit " << bit;
        }
    }
}

TEST(WireCheck, UnsupportedTypesAndShortFramesFail)
{
    DeviceBytes frame{1, 2, 3};
    EXPECT_FALSE(wire::appendCheck(frame, 2));
    // A refused append leaves the frame as it was.
    EXPECT_EQ(frame.size(), 3u);
    EXPECT_FALSE(wire::checkIntact(frame, 2));
    EXPECT_FALSE(wire::checkIntact(DeviceBytes{0xFF, 0xFF}, 0)) << "a check alone is no frame";
    EXPECT_FALSE(wire::checkIntact(DeviceBytes{}, 1));
}

TEST(WireCheck, InformationAnswerAddsUpToItsTotal)
{
    // Seven answer bytes; infoCheckByte derives the eighth from them.
    DeviceBytes answer{0x65, 0x00, 0xD2, 0x04, 0x01, 0x00, 0x03};
    answer.push_back(wire::infoCheckByte(answer));
    EXPECT_TRUE(wire::infoCheckIntact(answer));
    answer[2] ^= 0x10;
    EXPECT_FALSE(wire::infoCheckIntact(answer));
    // Seven zero bytes are refused.
    EXPECT_FALSE(wire::infoCheckIntact(DeviceBytes(7, 0)));
}
