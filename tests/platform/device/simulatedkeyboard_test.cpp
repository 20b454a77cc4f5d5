/*
 * Tests SimulatedKeyboard directly through its RAZE_ calls: connection, the information answer,
 * packet writes and reads in both check types, the data size record, clearing, faults, scan code
 * delivery, lights and the saved state file. Each test uses a state file in a temporary directory.
 * setState writes a state, RAZE_Init opens a connection in mode 0 or 1, and RAZE_Close ends it and
 * saves the state for a later SimulatedKeyboard over the same path. Packets built by normalPacket
 * follow the keyboard's framing, and state() lets tests check memory byte by byte.
 */
#include "platform/device/simulatedkeyboard.h"

#include "core/device/scancodereceiver.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>

using namespace vm;

namespace {

// kId is the device id makeState gives the keyboard, so calls that carry it are accepted; kId + 1
// stands for another device.
constexpr std::uint16_t kId = 1234;

// Layout: 0xE4, the id low byte first (check type 0 only), the address low byte first, then 16
// data bytes fill, fill+1 … That makes 21 bytes for type 0 and 19 for type 1; address 16 is
// written as 0x10 0x00.
DeviceBytes normalPacket(std::uint8_t checkType, std::uint16_t address, std::uint8_t fill)
{
    DeviceBytes p{0xE4};
    if (checkType == 0)
        p.insert(p.end(), {kId & 0xFF, kId >> 8});
    p.insert(p.end(), {static_cast<std::uint8_t>(address & 0xFF), static_cast<std::uint8_t>(address >> 8)});
    for (int i = 0; i < 16; ++i)
        p.push_back(static_cast<std::uint8_t>(fill + i));
    return p;
}

std::vector<std::uint8_t> memoryOf(const SimulatedKeyboard& k)
{
    return k.state()->Memory;
}

class Recorder : public ScanCodeReceiver {
public:
    void scanCodeReceived(std::uint8_t code) override { codes.push_back(code); }
    std::vector<std::uint8_t> codes;
};

class SimulatedKeyboardTest : public ::testing::Test {
protected:
    QString path() const { return mDir.filePath("kbd.state"); }

    // The card reader, external keyboard and use count 4711 are set so the information and card
    // tests have values to see.
    SimulatedKeyboardState makeState(std::uint8_t checkType = 0, std::uint16_t size = 256) const
    {
        SimulatedKeyboardState s = SimulatedKeyboardState::fresh(101, kId, size, checkType, 3, 7);
        s.CardReader = true;
        s.ExternalKeyboard = true;
        s.CardUseCount = 4711;
        return s;
    }

    // A connected keyboard, opened in `mode` with the keyboard's own check type selected.
    std::unique_ptr<SimulatedKeyboard> open(std::uint8_t checkType, std::uint8_t mode = 0,
                                            const char* faults = nullptr)
    {
        auto k = std::make_unique<SimulatedKeyboard>(path());
        EXPECT_EQ(k->setState(makeState(checkType)), "");
        if (faults) {
            std::string error;
            k->setFaults(*SimulatedFaults::parse(faults, error));
        }
        // Opening must succeed; the check mode selected then matches the keyboard's own type
        // unless a test changes it.
        EXPECT_TRUE(k->RAZE_Init(mode));
        k->RAZE_SetCheckMode(checkType);
        return k;
    }

    QTemporaryDir mDir;
};

} // namespace

TEST_F(SimulatedKeyboardTest, NoStateFileMeansNoKeyboard)
{
    SimulatedKeyboard k(path());
    EXPECT_FALSE(k.state().has_value());
    EXPECT_EQ(k.lastError(), "");
    // With no state file, Init still succeeds, but the information answer comes back empty and the
    // data size read returns 0.
    ASSERT_TRUE(k.RAZE_Init(0));
    // The answer starts filled, so the check shows the call empties it.
    DeviceBytes answer{1, 2, 3};
    k.RAZE_ReadInformationString(kInformationCode, kInformationFlag, answer);
    EXPECT_TRUE(answer.empty());
    DeviceDataInfo info;
    EXPECT_EQ(k.RAZE_ReadDataSize(kId, 224, info), 0);
    k.RAZE_Close();
    EXPECT_FALSE(QFile::exists(path())) << "closing an absent keyboard writes nothing";
}

TEST_F(SimulatedKeyboardTest, InformationAnswerDescribesTheKeyboard)
{
    auto k = open(0);
    DeviceBytes answer;
    k->RAZE_ReadInformationString(kInformationCode, kInformationFlag, answer);
    ASSERT_EQ(answer.size(), kInformationAnswerLength);
    EXPECT_EQ(k->RAZE_CheckSummForInfo(answer), 1);
    TKeyboardConfiguration c;
    k->RAZE_ConvertConfiguration(c, answer);
    EXPECT_EQ(c.DeviceModel, "101");
    EXPECT_EQ(c.DeviceId, kId);
    EXPECT_EQ(c.CardReader, 1);
    EXPECT_EQ(c.SmartCardReader, 0);
    EXPECT_EQ(c.ExternalKeyboard, 1);

    // Flipping one bit of byte 1 must make the information checksum fail.
    answer[1] ^= 0x01;
    EXPECT_EQ(k->RAZE_CheckSummForInfo(answer), 0);
    EXPECT_FALSE(k->RAZE_Init(0)) << "one connection at a time";
    // This path has no state file, but mode 2 is refused in any case.
    EXPECT_FALSE(SimulatedKeyboard(mDir.filePath("other")).RAZE_Init(2)) << "modes are 0 and 1";
}

TEST_F(SimulatedKeyboardTest, IntervalCodesSetTheDelayAndAnswerTheInformation)
{
    auto k = open(1);
    // Information codes 15 and 4 each set the interval and get a full answer. Code 16 gets no full
    // answer and leaves the interval at 4.
    for (std::uint8_t code : {std::uint8_t(15), std::uint8_t(4)}) {
        DeviceBytes answer;
        k->RAZE_ReadInformationString(code, 0, answer);
        EXPECT_EQ(answer.size(), kInformationAnswerLength);
        EXPECT_EQ(k->state()->Interval, code);
    }
    DeviceBytes answer;
    k->RAZE_ReadInformationString(16, 0, answer);
    EXPECT_NE(answer.size(), kInformationAnswerLength) << "no interval 16";
    EXPECT_EQ(k->state()->Interval, 4);
}

TEST_F(SimulatedKeyboardTest, NormalPacketsLandAtTheirAddressesAndReadBackInBothCheckTypes)
{
    struct Case { std::uint8_t type; std::size_t answerLength; std::size_t dataAt; };
    // A type 0 read answer is 15 bytes with data from index 5; a type 1 answer is 13 bytes with
    // data from index 3. Both carry 8 data bytes.
    for (const Case c : {Case{0, 15, 5}, Case{1, 13, 3}}) {
        auto k = open(c.type);
        for (std::uint16_t a : {0, 16, 32})
            EXPECT_EQ(k->RAZE_OutCscStringWithResult(normalPacket(c.type, a, static_cast<std::uint8_t>(a))), 1);
        const std::vector<std::uint8_t> memory = k->state()->Memory;
        for (int i = 0; i < 48; ++i)
            ASSERT_EQ(memory[i], i) << int(c.type) << " byte " << i;
        EXPECT_EQ(memory[48], SimulatedKeyboardState::kErased);
        EXPECT_EQ(k->RAZE_OutTetraCscStringWithResult(DeviceBytes{1}, 0), 0) << "tetra packets are protected mode's";

        // Reading at 40 returns bytes 40 to 47; any address past 47 would read as 0xFF.
        for (std::uint16_t a : {0, 8, 40}) {
            DeviceBytes answer;
            k->RAZE_ReadDataFromKeyboard(kId, a, answer);
            ASSERT_EQ(answer.size(), c.answerLength);
            EXPECT_EQ(k->RAZE_CheckSumm(answer), 1);
            for (std::size_t i = 0; i < 8; ++i)
                EXPECT_EQ(answer[c.dataAt + i], a + i < 48 ? a + i : 0xFF) << int(c.type) << " at " << a;
            // Flipping the high bit of the first data byte must make the answer's checksum fail.
            answer[c.dataAt] ^= 0x80;
            EXPECT_EQ(k->RAZE_CheckSumm(answer), 0);
        }
    }
}

TEST_F(SimulatedKeyboardTest, ProtectedModeTakesShortFramesOnly)
{
    // Mode 1: tetra frames of 1 to 8 bytes land at their address. Frames of 9 bytes or none are
    // refused, and so are normal packets. Bytes 0 to 7 hold 0x11, 8 to 15 hold 0x22, 16 holds
    // 0x33, and 17, 24 and 32 stay erased.
    auto k = open(0, 1);
    EXPECT_EQ(k->RAZE_OutTetraCscStringWithResult(DeviceBytes(8, 0x11), 0), 1);
    EXPECT_EQ(k->RAZE_OutTetraCscStringWithResult(DeviceBytes(8, 0x22), 8), 1);
    EXPECT_EQ(k->RAZE_OutTetraCscStringWithResult(DeviceBytes{0x33}, 16), 1);
    EXPECT_EQ(k->RAZE_OutTetraCscStringWithResult(DeviceBytes(9, 0x44), 24), 0);
    EXPECT_EQ(k->RAZE_OutTetraCscStringWithResult(DeviceBytes{}, 24), 0);
    EXPECT_EQ(k->RAZE_OutCscStringWithResult(normalPacket(0, 32, 0)), 0);
    const std::vector<std::uint8_t> memory = k->state()->Memory;
    EXPECT_EQ(DeviceBytes(memory.begin(), memory.begin() + 18),
              DeviceBytes({0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22,
                           0x22, 0x33, 0xFF}));
    EXPECT_EQ(memory[24], 0xFF);
    EXPECT_EQ(memory[32], 0xFF);
}

TEST_F(SimulatedKeyboardTest, PacketsTheKeyboardCannotTakeAreRefusedAndNotStored)
{
    auto k = open(0);
    DeviceBytes otherDevice = normalPacket(0, 0, 1);
    otherDevice[1] ^= 1;
    DeviceBytes shortPacket = normalPacket(0, 0, 1);
    shortPacket.pop_back();
    // The cases are: the id's low byte flipped, one data byte short, address 241 (its 16 bytes
    // would run past the 256-byte memory), a type 1 packet to a type 0 keyboard, and a packet of
    // 256 bytes.
    const DeviceBytes cases[] = {
        otherDevice,
        shortPacket,
        normalPacket(0, 256 - 15, 1),   // past the end of the memory
        normalPacket(1, 0, 1),          // the other check type's packet
        DeviceBytes(256, 0xE4),         // longer than the library passes
    };
    for (const DeviceBytes& p : cases)
        EXPECT_EQ(k->RAZE_OutCscStringWithResult(p), 0);
    // Selecting check mode 1 does not open type 1 packets, because the keyboard itself is type 0.
    // Mode 2 refuses even type 0 packets.
    k->RAZE_SetCheckMode(1);
    EXPECT_EQ(k->RAZE_OutCscStringWithResult(normalPacket(1, 0, 1)), 0) << "keyboard wants check type 0";
    k->RAZE_SetCheckMode(2);
    EXPECT_EQ(k->RAZE_OutCscStringWithResult(normalPacket(0, 0, 1)), 0) << "no frames for check type 2";
    for (std::uint8_t b : memoryOf(*k))
        ASSERT_EQ(b, 0xFF);
}

// In each mode only that mode's writer is accepted. The limit given is 224, so 225 is refused, and
// both writers refuse another device's id (their sum is 0).
TEST_F(SimulatedKeyboardTest, DataSizeRecordRoundTripKeepsTheControllersVersion)
{
    for (std::uint8_t mode : {0, 1}) {
        auto k = open(1, mode);
        DeviceDataInfo info;
        ASSERT_EQ(k->RAZE_ReadDataSize(kId, 224, info), 1);
        EXPECT_EQ(info.ControllerMajor, 3);
        EXPECT_EQ(info.ControllerMinor, 7);
        EXPECT_EQ(info.DataSize, 0);

        info.DataSize = 200;
        info.Language = 1;
        info.ControllerMajor = 9; // the controller knows better
        info.Further = {1, 2};
        const auto write = [&](const DeviceDataInfo& i) {
            return mode == 0 ? k->RAZE_WriteDataSize(kId, 224, 5, 2, i) : k->RAZE_WriteTetraDataSize(kId, 224, 5, 2, i);
        };
        const auto otherModeWrite = [&](const DeviceDataInfo& i) {
            return mode == 1 ? k->RAZE_WriteDataSize(kId, 224, 5, 2, i) : k->RAZE_WriteTetraDataSize(kId, 224, 5, 2, i);
        };
        EXPECT_EQ(otherModeWrite(info), 0);
        EXPECT_NE(write(info), 0);
        DeviceDataInfo tooBig = info;
        tooBig.DataSize = 225;
        EXPECT_EQ(write(tooBig), 0) << "more data than the limit";
        EXPECT_EQ(k->RAZE_WriteDataSize(kId + 1, 224, 5, 2, info) + k->RAZE_WriteTetraDataSize(kId + 1, 224, 5, 2, info), 0);

        DeviceDataInfo back;
        ASSERT_EQ(k->RAZE_ReadDataSize(kId, 224, back), 1);
        // The record reads back as written, except ControllerMajor, which stays at the 3 the
        // keyboard first reported.
        DeviceDataInfo expected = info;
        expected.ControllerMajor = 3;
        EXPECT_EQ(back, expected);
        EXPECT_EQ(k->RAZE_ReadDataSize(kId + 1, 224, back), 0);
    }
}

TEST_F(SimulatedKeyboardTest, ClearingErasesMemoryAndEmptiesTheRecord)
{
    auto k = open(0);
    ASSERT_EQ(k->RAZE_OutCscStringWithResult(normalPacket(0, 0, 1)), 1);
    DeviceDataInfo info;
    info.DataSize = 17;
    info.Language = 2;
    ASSERT_NE(k->RAZE_WriteDataSize(kId, 224, 5, 2, info), 0);
    // Clearing must erase all memory and zero DataSize but keep the other record bytes. The 5 and
    // 2 arguments come back as the programmer minor and major.
    EXPECT_EQ(k->RAZE_ClearMemory(kId + 1, 224, 0, 5, 2, 3, 7), 0) << "another device's order";
    EXPECT_EQ(k->RAZE_ClearMemory(kId, 224, 0, 5, 2, 3, 7), 1);
    const SimulatedKeyboardState s = *k->state();
    for (std::uint8_t b : s.Memory)
        ASSERT_EQ(b, 0xFF);
    EXPECT_EQ(s.Info.DataSize, 0);
    EXPECT_EQ(s.Info.Language, 2) << "the settings bytes stay";
    EXPECT_EQ(s.Info.ProgrammerMinor, 5);
    EXPECT_EQ(s.Info.ProgrammerMajor, 2);
}

// Each row lists which calls succeed under one fault text. Loss or corruption at full rate fail
// every exchange, the information answer included; refuse=1 leaves only the information answer.
// refuse-block=20 fails only the write at 16, unreadable-block=3 only the read at 0, and each size
// fault only its own record call.
TEST_F(SimulatedKeyboardTest, EveryFaultStrikesWhereItShould)
{
    struct Case {
        const char* faults;
        bool info, write0, write16, read0, read16, sizeRead, sizeWrite;
    };
    const Case cases[] = {
        {"", true, true, true, true, true, true, true},
        {"absent", false, false, false, false, false, false, false},
        {"loss=1", false, false, false, false, false, false, false},
        {"corrupt=100%", false, false, false, false, false, false, false},
        {"refuse=1", true, false, false, false, false, false, false},
        {"refuse-block=20", true, true, false, true, true, true, true},
        {"unreadable-block=3", true, true, true, false, true, true, true},
        {"size-never-stores", true, true, true, true, true, true, false},
        {"size-unreadable", true, true, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        auto k = open(0, 0, c.faults);
        DeviceBytes answer;
        k->RAZE_ReadInformationString(kInformationCode, kInformationFlag, answer);
        // The information answer counts only if it is 8 bytes long and its checksum passes.
        EXPECT_EQ(answer.size() == 8 && k->RAZE_CheckSummForInfo(answer) == 1, c.info) << c.faults;
        EXPECT_EQ(k->RAZE_OutCscStringWithResult(normalPacket(0, 0, 0)) == 1, c.write0) << c.faults;
        EXPECT_EQ(k->RAZE_OutCscStringWithResult(normalPacket(0, 16, 0)) == 1, c.write16) << c.faults;
        for (auto [address, expected] : {std::pair{0, c.read0}, std::pair{16, c.read16}}) {
            k->RAZE_ReadDataFromKeyboard(kId, static_cast<std::uint16_t>(address), answer);
            EXPECT_EQ(k->RAZE_CheckSumm(answer) == 1, expected) << c.faults << " read " << address;
        }
        DeviceDataInfo info;
        EXPECT_EQ(k->RAZE_ReadDataSize(kId, 224, info) == 1, c.sizeRead) << c.faults;
        EXPECT_EQ(k->RAZE_WriteDataSize(kId, 224, 5, 2, info) != 0, c.sizeWrite) << c.faults;
        // When both writes failed, no byte of memory may have changed from erased.
        if (!c.write0 && !c.write16) {
            for (std::uint8_t b : memoryOf(*k))
                ASSERT_EQ(b, 0xFF) << c.faults << ": a refused or damaged packet was stored";
        }
        k->RAZE_Close();
    }
}

// With corruption, loss and refusal all active, each block is resent until it is accepted. This
// run happens twice with the same seed.
TEST_F(SimulatedKeyboardTest, DamagedFramesNeverReachMemoryAndSeedsRepeat)
{
    std::vector<int> firstPattern;
    for (int run = 0; run < 2; ++run) {
        auto k = open(0, 0, "corrupt=0.3,loss=0.1,refuse=0.1,seed=77");
        std::vector<int> pattern;
        // Every block is resent until accepted; the memory must then hold exactly what was meant.
        for (std::uint16_t a = 0; a < 224; a += 16) {
            int sends = 0;
            // sends counts failed attempts per block; the 1000 cap stops the loop if a block is
            // never accepted.
            while (k->RAZE_OutCscStringWithResult(normalPacket(0, a, static_cast<std::uint8_t>(a))) != 1)
                ASSERT_LT(++sends, 1000);
            pattern.push_back(sends);
        }
        const std::vector<std::uint8_t> memory = k->state()->Memory;
        // Fill equals address, so byte i must hold i; any damaged frame that got stored would show
        // here.
        for (int i = 0; i < 224; ++i)
            ASSERT_EQ(memory[i], static_cast<std::uint8_t>(i)) << "byte " << i;
        // The second run must fail at exactly the same attempts as the first.
        if (run == 0)
            firstPattern = pattern;
        else
            EXPECT_EQ(pattern, firstPattern) << "the same seed gives the same faults";
        EXPECT_GT(std::accumulate(pattern.begin(), pattern.end(), 0), 0) << "some sends failed";
    }
}

TEST_F(SimulatedKeyboardTest, KeyboardKeepsItsProgrammingBetweenRuns)
{
    {
        auto k = open(0);
        ASSERT_EQ(k->RAZE_OutCscStringWithResult(normalPacket(0, 32, 0x40)), 1);
        DeviceBytes answer;
        // Information code 9 sets the interval to 9, as the interval test shows.
        k->RAZE_ReadInformationString(9, 0, answer);
        DeviceDataInfo info;
        info.DataSize = 48;
        info.CodeInterval = 9;
        ASSERT_NE(k->RAZE_WriteDataSize(kId, 224, 5, 2, info), 0);
        // kSetLights followed by a mask byte sets the lights.
        k->RAZE_OutByte(kSetLights);
        k->RAZE_OutByte(kLightCapsLock);
        // Closing saves the state, which the new keyboard below reads back.
        k->RAZE_Close();
    }
    SimulatedKeyboard again(path());
    ASSERT_TRUE(again.state().has_value()) << again.lastError();
    const SimulatedKeyboardState s = *again.state();
    EXPECT_EQ(s.Memory[32], 0x40);
    // The packet at 32 with fill 0x40 puts 0x40 + 15 = 0x4F at byte 47, and byte 48 stays erased.
    EXPECT_EQ(s.Memory[47], 0x4F);
    EXPECT_EQ(s.Memory[48], 0xFF);
    EXPECT_EQ(s.Info.DataSize, 48);
    EXPECT_EQ(s.Info.CodeInterval, 9);
    EXPECT_EQ(s.Interval, 9);
    EXPECT_EQ(s.Lights, kLightCapsLock);
    EXPECT_EQ(s.CardUseCount, 4711u);
    EXPECT_EQ(s.Model, 101);

    // A change made by another program between two connections is seen at the next one.
    SimulatedKeyboardState changed = s;
    changed.DeviceId = 77;
    // A temporary keyboard writes the changed id to the same file while again is not connected;
    // again reads the file anew at RAZE_Init.
    ASSERT_EQ(SimulatedKeyboard(path()).setState(changed), "");
    ASSERT_TRUE(again.RAZE_Init(0));
    DeviceBytes answer;
    again.RAZE_ReadInformationString(kInformationCode, kInformationFlag, answer);
    TKeyboardConfiguration c;
    again.RAZE_ConvertConfiguration(c, answer);
    EXPECT_EQ(c.DeviceId, 77);
}

TEST_F(SimulatedKeyboardTest, StateFileRoundTripsAndBrokenFilesAreReportedNotUsed)
{
    SimulatedKeyboardState s = makeState(1, 300);
    s.Memory[0] = 0;
    s.Memory[299] = 0x12;
    s.Info.DataSize = 99;
    // The fault text is saved in the state file and must come back unchanged.
    s.Faults = "loss=0.5,seed=3";
    ASSERT_EQ(writeSimulatedKeyboardState(path(), s), "");
    const SimulatedKeyboardStateRead read = readSimulatedKeyboardState(path());
    ASSERT_TRUE(read.state.has_value()) << read.error;
    EXPECT_EQ(*read.state, s);

    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    // Each case replaces one fragment of a good file and expects loading to fail with an error
    // that contains the case's text. The fragment must be found first, so a change in the file's
    // format fails loudly.
    struct Case { QByteArray from, to; const char* error; };
    const Case cases[] = {
        {"vormatic-simulated-keyboard 1", "something else", "строка 1"},
        {"interval 1\n", "interval 16\n", "неверное значение"},
        {"interval 1\n", "interval 0\n", "неверное значение"},
        {"model 101\n", "", "нет ключа \"model\""},
        {"lights 0\n", "lights 0\nlights 0\n", "повторяется"},
        {"lights 0\n", "lights 0\ncolour 3\n", "неизвестный ключ"},
        {"memory-size 300\n", "memory-size 20\n", "слишком мало памяти"},
        {"memory 0000 00", "memory 0000 0", "неверная строка памяти"},
        {"memory 0120 ", "memory 0128 ", "за пределами памяти"},
        {"memory 0000 ", "memory 0120 FFFF\nmemory 0000 ", "дважды"},
        {"controller 3.7", "controller 3", "версия контроллера"},
        {"faults loss=0.5", "faults loss=2", "Неверная неисправность"},
        {"info 6300", "info 63", "14 байт"},
    };
    for (const Case& c : cases) {
        QByteArray text = good;
        ASSERT_TRUE(text.contains(c.from)) << c.from.constData();
        text.replace(c.from, c.to);
        QFile out(path());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
        out.close();
        SimulatedKeyboard k(path());
        EXPECT_FALSE(k.state().has_value()) << c.error;
        EXPECT_NE(k.lastError().find(c.error), std::string::npos) << k.lastError();
        // Opening and closing a keyboard whose file is broken must leave the file byte for byte as
        // written.
        k.RAZE_Init(0);
        k.RAZE_Close();
        QFile check(path());
        ASSERT_TRUE(check.open(QIODevice::ReadOnly));
        EXPECT_EQ(check.readAll(), text) << "a broken file is left for the user to look at";
    }
}

TEST_F(SimulatedKeyboardTest, HookDeliversWhileHookedAndScanning)
{
    // Codes reach the receiver only while the keyboard is open, hooked and scanning.
    // kDisableScanning stops scanning and RAZE_OutByteFF restarts it, as the 0x9E delivered after
    // it shows.
    auto k = open(0);
    Recorder r;
    k->RAZE_SetControlHandle(&r);
    k->deliverScanCode(0x01);           // not hooked yet
    k->RAZE_HookKeyboard(kHookScanCodeSet1);
    k->deliverScanCode(0x1E);
    k->RAZE_OutByte(kDisableScanning);
    k->deliverScanCode(0x02);           // scanning off
    k->RAZE_OutByteFF();
    k->deliverScanCode(0x9E);
    k->RAZE_UnHookKeyboard();
    k->deliverScanCode(0x03);
    k->RAZE_HookKeyboard(kHookScanCodeSet1);
    k->RAZE_Close();
    k->deliverScanCode(0x04);           // closed
    // Of the six codes sent, only those sent while all three held arrive.
    EXPECT_EQ(r.codes, (std::vector<std::uint8_t>{0x1E, 0x9E}));
}

// A keyboard that is not there (no state file, or told to be absent) sends nothing and is never hooked.
TEST_F(SimulatedKeyboardTest, ADisconnectedKeyboardSendsNothing)
{
    // A null fault text stands for the case with no state file.
    for (const char* faults : {static_cast<const char*>(nullptr), "absent"}) {
        SCOPED_TRACE(faults ? faults : "no state file");
        std::unique_ptr<SimulatedKeyboard> k;
        if (faults) {
            k = open(0, 0, faults);
        } else {
            // The file is removed so the keyboard truly has no state.
            QFile::remove(path());
            k = std::make_unique<SimulatedKeyboard>(path());
            ASSERT_TRUE(k->RAZE_Init(0));
        }
        Recorder r;
        k->RAZE_SetControlHandle(&r);
        k->RAZE_HookKeyboard(kHookScanCodeSet1);
        EXPECT_FALSE(k->isHooked()) << "the program's windows keep their keys";
        k->deliverScanCode(0x1E);
        EXPECT_TRUE(r.codes.empty());
        k->RAZE_Close();
    }
}

TEST_F(SimulatedKeyboardTest, LightsLockStateAndCardUseCount)
{
    auto k = open(0);
    // The lock state set here is what RAZE_GetKeyboardState reports.
    k->setLockState(kStateNumLock | kStateCapsLock);
    EXPECT_EQ(k->RAZE_GetKeyboardState(), kStateNumLock | kStateCapsLock);
    k->RAZE_OutByte(kSetLights);
    k->RAZE_OutByte(kLightNumLock);
    EXPECT_EQ(k->state()->Lights, kLightNumLock);
    k->RAZE_OutByte(kLightCapsLock);    // not after 0xED: not a light mask
    EXPECT_EQ(k->state()->Lights, kLightNumLock);
    DeviceBytes answer;
    k->RAZE_ReadCardUseCount(answer);
    // The card use count comes back as decimal digits in text.
    EXPECT_EQ(std::string(answer.begin(), answer.end()), "4711");

    SimulatedKeyboardState noReader = makeState();
    noReader.CardReader = false;
    // setState on the open keyboard replaces its state; without a card reader the count answer is
    // empty.
    ASSERT_EQ(k->setState(noReader), "");
    k->RAZE_ReadCardUseCount(answer);
    EXPECT_TRUE(answer.empty());
}
