/*
 * Checks that the 14-byte device data record round-trips between its fields and bytes: toBytes
 * writes the fields in declaration order, with DataSize little-endian, and fromBytes reads them
 * back and accepts only exactly 14 bytes.
 */
#include "core/device/devicedatainfo.h"

#include <gtest/gtest.h>

using namespace vm;

TEST(DeviceDataInfo, FieldsSitAtTheirOffsetsLittleEndian)
{
    DeviceDataInfo info;
    info.DataSize = 0x1234;
    info.Reserved = 0x01;
    info.Language = 2;
    info.LockCorrection = 1;
    info.CodeInterval = 3;
    info.ProgrammerMinor = 5;
    info.ProgrammerMajor = 2;
    info.ControllerMinor = 7;
    info.ControllerMajor = 1;
    info.Buffered = 1;
    info.ProgrammerKind = 0;
    info.Further = {0xAB, 0xCD};
    // DataSize 0x1234 is stored low byte first as 34 12, and every other field takes one byte in
    // order.
    const std::array<std::uint8_t, 14> expected = {0x34, 0x12, 0x01, 2, 1, 3, 5, 2, 7, 1, 1, 0, 0xAB, 0xCD};
    EXPECT_EQ(info.toBytes(), expected);
    EXPECT_EQ(DeviceDataInfo::fromBytes(expected), info);
}

TEST(DeviceDataInfo, OnlyFourteenBytesMakeARecord)
{
    // One byte short or one byte long both give an empty optional.
    const std::vector<std::uint8_t> shortRecord(13, 0), longRecord(15, 0);
    EXPECT_FALSE(DeviceDataInfo::fromBytes(shortRecord).has_value());
    EXPECT_FALSE(DeviceDataInfo::fromBytes(longRecord).has_value());
}
