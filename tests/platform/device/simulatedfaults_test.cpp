/*
 * Tests the fault-text parser and the random source that applies fault rates.
 * SimulatedFaults::parse turns a comma list into fields or gives an error that names the bad item,
 * and toString writes text that parses back to equal faults. FaultInjector takes those faults and
 * decides on each call whether to lose or corrupt, and a seed makes its draws repeat.
 */
#include "platform/device/simulatedfaults.h"
#include "platform/device/faultinjector.h"

#include <gtest/gtest.h>

using namespace vm;

// Items may have spaces around them. Rates take a fraction or a percent (5% is 0.05). Block
// numbers take decimal or 0x hex (0x40 is 64). Repeated refuse-block items are collected in order,
// and flags take no value.
TEST(SimulatedFaults, ParsesEveryItem)
{
    std::string error;
    const auto faults = SimulatedFaults::parse(
        " absent, loss=0.25 ,corrupt=5%,refuse=1,refuse-block=0x40,refuse-block=32,unreadable-block=8,"
        "size-never-stores,size-unreadable,seed=42",
        error);
    ASSERT_TRUE(faults.has_value()) << error;
    EXPECT_TRUE(faults->Absent);
    EXPECT_DOUBLE_EQ(faults->Loss, 0.25);
    EXPECT_DOUBLE_EQ(faults->Corrupt, 0.05);
    EXPECT_DOUBLE_EQ(faults->Refuse, 1.0);
    EXPECT_EQ(faults->RefusedBlocks, (std::vector<std::uint16_t>{64, 32}));
    EXPECT_EQ(faults->UnreadableBlocks, (std::vector<std::uint16_t>{8}));
    EXPECT_TRUE(faults->SizeNeverStores);
    EXPECT_TRUE(faults->SizeUnreadable);
    EXPECT_EQ(faults->Seed, 42u);

    // Text written by toString must parse back to faults equal to the original.
    const auto again = SimulatedFaults::parse(faults->toString(), error);
    ASSERT_TRUE(again.has_value()) << faults->toString();
    EXPECT_EQ(*again, *faults);

    // An empty text parses to faults with nothing set.
    const auto none = SimulatedFaults::parse("", error);
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->any());
}

TEST(SimulatedFaults, RejectsBadItemsNamingThem)
{
    // The bad items are an unknown name, rates above 1 or 100%, a negative rate, missing values, a
    // non-number, block 65536 (past 16 bits), a negative seed and a value on a flag.
    const char* bad[] = {"lost=0.1", "loss=1.5", "loss=-0.1", "loss=", "loss", "corrupt=abc", "refuse=101%",
                         "refuse-block=65536", "refuse-block=", "unreadable-block=x1", "seed=-1", "absent=1"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(SimulatedFaults::parse(text, error).has_value()) << text;
        EXPECT_NE(error.find(text), std::string::npos) << error;
    }
}

TEST(FaultInjector, SharesStrikeAboutAsOftenAsAskedAndRepeatWithTheSeed)
{
    SimulatedFaults faults;
    faults.Loss = 0.3;
    faults.Seed = 9;
    FaultInjector a, b;
    a.setFaults(faults);
    b.setFaults(faults);
    int lost = 0;
    for (int i = 0; i < 10000; ++i) {
        const bool la = a.loseNow();
        ASSERT_EQ(la, b.loseNow()) << "same seed, same faults";
        lost += la;
    }
    // 10000 draws at 0.3 give about 3000 losses; 200 leaves room for chance.
    EXPECT_NEAR(lost, 3000, 200);

    faults.Loss = 0.0;
    faults.Corrupt = 1.0;
    a.setFaults(faults);
    EXPECT_FALSE(a.loseNow());
    DeviceBytes frame(4, 0);
    // At a corruption rate of 1.0 every call corrupts. In an all-zero frame one flipped bit leaves
    // exactly one set bit, which the count below checks.
    EXPECT_TRUE(a.corruptNow(frame));
    int bitsSet = 0;
    for (std::uint8_t byte : frame)
        bitsSet += __builtin_popcount(byte);
    EXPECT_EQ(bitsSet, 1) << "exactly one bit flipped";
}
