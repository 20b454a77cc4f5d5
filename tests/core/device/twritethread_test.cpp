/*
 * Tests the download side of the device code. BuildBlockPacket splits an image into device
 * packets. TWriteThread builds the image from a document, sends it block by block with retries,
 * writes the data record and resets the keyboard. WriteFixture gives the worker a configuration,
 * device info, options and a one-key document, all before Execute. The fake library logs each
 * call, so the tests can check their order. The failure, cancel and clear-mode cases check which
 * prompts appear, whether the memory is cleared afterwards, and that Close comes last.
 */
#include "core/device/twritethread.h"

#include "core/device/blockpacket.h"
#include "core/device/devicemessages.h"
#include "core/model/tvm2document.h"
#include "fakedevicelibrary.h"
#include "fakekbdesc.h"
#include "recordingview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace vm;
using namespace vm::test;

namespace {

struct WriteFixture {
    // size is the device memory in bytes for both fakes. mode goes to LoadReadWriteMode: 0 sends
    // 16-byte packets, while 1 sends 8-byte blocks and uses WriteTetraDataSize.
    explicit WriteFixture(int checkType = 0, std::uint16_t size = 4096, int mode = 0)
        : models(1, 1, size, checkType), library(size, checkType), worker(library, models, &prompter, &view)
    {
        TKeyboardConfiguration c;
        c.DeviceModel = "7";
        // 0x0102 is 258, the number the ClearMemory log line carries. In check type 0, the packet
        // head holds it as 0x02 then 0x01.
        c.DeviceId = 0x0102;
        worker.SetConfiguration(c);
        // This info stands for what the device reported. A download keeps Further and the
        // controller version from it, and takes Language from the document except in clear mode,
        // where Language 2 is kept.
        DeviceDataInfo info;
        info.ControllerMajor = 3;
        info.ControllerMinor = 4;
        info.Language = 2;
        info.Further = {9, 8};
        worker.SetInfo(info);
        DeviceOptions options;
        options.LoadReadWriteMode = mode;
        worker.SetOptions(options);
        // Language 1, code interval 6 and lock correction are the settings the download must write
        // into the data record.
        document.SetLanguage(1);
        document.SetCodeInterval(6);
        document.SetLockCorrection(true);
        KeyPtr key = NewKey();
        key->Func = kFuncMacro;
        key->Levels[0].Codes[0] = "\x1C";
        document.PutKey(1, 1, std::move(key));
        worker.SetDocument(&document);
    }

    FakeKbDesc models;
    FakeDeviceLibrary library;
    RecordingView view;
    ScriptedPrompter prompter;
    TVM2Document document;
    TWriteThread worker;
};

DeviceImage countingImage(std::size_t size)
{
    // Bytes 1, 2, 3 and so on, wrapping after 255, so every byte's place in a packet can be told
    // apart.
    DeviceImage image(size);
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<std::uint8_t>(i + 1);
    return image;
}

} // namespace

TEST(BlockPacket, ThirtyThreeBytesInBothModes)
{
    const DeviceImage image = countingImage(33);
    // Normal mode: three full packets at 0, 16, 32; the last with 1 image byte and 15 zero bytes.
    struct Case { int checkType; DeviceBytes head; };
    // Check type 0 puts three head bytes before the address, and type 1 puts only 0xE4. Both then
    // add the address as one byte, a zero and 16 data bytes.
    for (const Case& c : {Case{0, {0xE4, 0x02, 0x01}}, Case{1, {0xE4}}}) {
        std::size_t position = 0;
        for (std::uint16_t address : {0, 16, 32}) {
            const BlockPacket packet = BuildBlockPacket(image, position, address, 0x0102, c.checkType, false);
            DeviceBytes expected = c.head;
            expected.insert(expected.end(), {static_cast<std::uint8_t>(address), 0});
            for (std::size_t i = position; i < position + 16; ++i)
                expected.push_back(i < 33 ? image[i] : 0);
            EXPECT_EQ(packet.Bytes, expected) << c.checkType << " at " << address;
            // Taken counts image bytes consumed: 16 for a full packet, and 1 at address 32 because
            // only byte 32 of 33 remains. The zero padding is not counted.
            EXPECT_EQ(packet.Taken, address == 32 ? 1u : 16u);
            position += packet.Taken;
        }
    }
    // Protected mode: 8, 8, 8, 8 and 1 bytes, nothing else.
    std::size_t position = 0;
    for (std::size_t expected : {8u, 8u, 8u, 8u, 1u}) {
        // Protected packets carry only raw image bytes, with no head or address, and stop at the
        // image's end: 33 = 4 × 8 + 1.
        const BlockPacket packet = BuildBlockPacket(image, position, 0, 0x0102, 0, true);
        EXPECT_EQ(packet.Bytes, DeviceBytes(image.begin() + position, image.begin() + position + expected));
        position += packet.Taken;
    }
    EXPECT_EQ(position, 33u);
}

TEST(TWriteThread, DownloadSendsTheImageAndTheRecordInBothModes)
{
    struct Case { int mode; int checkType; std::size_t block; const char* sizeCall; };
    // The 5 and 2 after the size match the programmer minor and major that the record checks below
    // expect.
    for (const Case c : {Case{0, 0, 16, "WriteDataSize 4064 5 2"}, Case{0, 1, 16, "WriteDataSize 4064 5 2"},
                         Case{1, 0, 8, "WriteTetraDataSize 4064 5 2"}}) {
        WriteFixture f(c.checkType, 4096, c.mode);
        f.worker.Execute();
        EXPECT_EQ(f.worker.Outcome(), DeviceOutcome::Done);
        const DeviceImage& image = f.worker.Image();
        ASSERT_GT(image.size(), 16u);
        EXPECT_EQ(DeviceImage(f.library.memory.begin(), f.library.memory.begin() + image.size()), image);
        // The packet count is the image size rounded up to whole blocks: 40 bytes in 16-byte
        // blocks, for example, take (40 + 15) / 16 = 3.
        EXPECT_EQ(f.library.packets.size(), (image.size() + c.block - 1) / c.block);
        if (c.mode == 1) {
            // In protected mode the addresses start at 0 and step by 8 per packet.
            for (std::size_t i = 0; i < f.library.addresses.size(); ++i)
                EXPECT_EQ(f.library.addresses[i], i * 8);
        }
        EXPECT_TRUE(f.library.logged(c.sizeCall));
        const DeviceDataInfo& info = f.library.info;
        EXPECT_EQ(info.DataSize, image.size());
        EXPECT_EQ(info.Language, 1);
        EXPECT_EQ(info.CodeInterval, 6);
        EXPECT_EQ(info.LockCorrection, 1);
        EXPECT_EQ(info.Buffered, 1);
        EXPECT_EQ(info.ProgrammerMinor, 5);
        EXPECT_EQ(info.ProgrammerMajor, 2);
        EXPECT_EQ(info.ControllerMajor, 3);
        EXPECT_EQ(info.Further, (std::array<std::uint8_t, 2>{9, 8}));
        EXPECT_TRUE(f.library.logged("ReadInformationString 6 0"));
        EXPECT_EQ(f.library.log.back(), "Close");
        // A successful download ends with OutByteFF followed by Close.
        EXPECT_EQ(f.library.log[f.library.log.size() - 2], "OutByteFF");
        EXPECT_FALSE(f.library.cleared());
        EXPECT_TRUE(f.prompter.prompts.empty());
        EXPECT_EQ(f.view.closed, 1);
        // Progress runs from the image-building step to the reset, and from 0 to 100 percent.
        EXPECT_EQ(f.view.steps.front(), devicetext::kStepBuildImage);
        EXPECT_EQ(f.view.steps.back(), devicetext::kStepReset);
        EXPECT_EQ(f.view.percents.front(), 0);
        EXPECT_EQ(f.view.percents.back(), 100);
    }
}

TEST(TWriteThread, ABlockAcceptedOnItsEleventhSendCountsAsWritten)
{
    WriteFixture f;
    // Block 16 is refused ten times and accepted on its eleventh send. The ten retry steps count
    // sends, so they are numbered 2 to 11.
    f.library.sendFailures[16] = 10;
    f.worker.Execute();
    EXPECT_EQ(f.worker.Outcome(), DeviceOutcome::Done);
    std::vector<std::string> retries;
    for (const std::string& s : f.view.steps)
        if (s.find("повтор") != std::string::npos)
            retries.push_back(s);
    ASSERT_EQ(retries.size(), 10u);
    EXPECT_EQ(retries.front(), "2-й повтор записи данных");
    EXPECT_EQ(retries.back(), "11-й повтор записи данных");
}

TEST(TWriteThread, FailuresStopThroughTheErrorRoutine)
{
    struct Case {
        const char* name;
        int mode;
        std::uint16_t size;
        int sendFailures;        // of block 16
        int sizeFailures;
        DeviceOutcome outcome;
        std::string message;
        bool cleared;
    };
    // A failure count of -1 makes the fake refuse every time, while 10 lets the eleventh try
    // succeed. A 64-byte device cannot hold the layout, so the run stops before sending and
    // nothing is cleared.
    const Case cases[] = {
        {"memory", 0, 64, 0, 0, DeviceOutcome::MemoryTooSmall, "", false},
        {"block normal", 0, 4096, -1, 0, DeviceOutcome::WriteError, devicetext::kWriteErrorNormal, true},
        {"block protected", 1, 4096, -1, 0, DeviceOutcome::WriteError, devicetext::kWriteErrorProtected, true},
        {"record", 0, 4096, 0, -1, DeviceOutcome::PrepareError, devicetext::kPrepareError, true},
        {"record on the eleventh", 0, 4096, 0, 10, DeviceOutcome::Done, "", false},
    };
    for (const Case& c : cases) {
        WriteFixture f(0, c.size, c.mode);
        f.library.sendFailures[16] = c.sendFailures;
        f.library.sizeWriteFailures = c.sizeFailures;
        const std::vector<std::uint8_t> before = f.library.memory;
        f.worker.Execute();
        EXPECT_EQ(f.worker.Outcome(), c.outcome) << c.name;
        std::string message = c.message;
        // The too-small message depends on both the built image's size and the device size, so it
        // is computed here instead of being fixed in the table.
        if (c.outcome == DeviceOutcome::MemoryTooSmall)
            message = MemoryMessage(f.worker.Image().size(), c.size);
        if (message.empty()) {
            EXPECT_TRUE(f.prompter.prompts.empty()) << c.name;
        } else {
            // Shown before the keyboard is reset and once more after.
            ASSERT_EQ(f.prompter.prompts.size(), 2u) << c.name;
            for (const Prompt& p : f.prompter.prompts) {
                EXPECT_EQ(p.text, message) << c.name;
                EXPECT_EQ(p.caption, kCaptionWarning);
                EXPECT_EQ(p.icon, PromptIcon::Warning);
            }
        }
        EXPECT_EQ(f.library.cleared(), c.cleared) << c.name;
        if (c.cleared) {
            // The clear call must carry device id 258, the programmer version 5 2 and the
            // controller version 3 4.
            EXPECT_TRUE(f.library.logged("ClearMemory 258 4064 0 5 2 3 4")) << c.name;
            EXPECT_NE(std::find(f.view.steps.begin(), f.view.steps.end(), devicetext::kStepClearAfterError),
                      f.view.steps.end());
        }
        if (c.outcome == DeviceOutcome::MemoryTooSmall) {
            EXPECT_EQ(f.library.memory, before) << "old contents kept";
            EXPECT_TRUE(f.library.packets.empty());
            EXPECT_TRUE(f.library.logged("OutByteFF"));
        }
        // Every run that does not end in Done unhooks the keyboard just before closing.
        if (c.outcome != DeviceOutcome::Done) {
            EXPECT_EQ(f.library.log[f.library.log.size() - 2], "UnHookKeyboard") << c.name;
            EXPECT_EQ(f.library.log.back(), "Close") << c.name;
        }
        EXPECT_EQ(f.view.closed, 1) << c.name;
    }
}

TEST(TWriteThread, ClearModeSkipsTheSizeCheckAndKeepsTheSettingsBytes)
{
    // Clear mode without a document sends a blank image, which fits even 64 bytes. It writes
    // DataSize 0 and CodeInterval 0, keeps the device's Language, and skips the extra-info step.
    WriteFixture f(0, 64);   // the layout would not fit; a blank image does
    f.worker.SetClearMode(true);
    f.worker.SetDocument(nullptr);
    f.worker.Execute();
    EXPECT_EQ(f.worker.Outcome(), DeviceOutcome::Done);
    EXPECT_EQ(f.library.info.DataSize, 0);
    EXPECT_EQ(f.library.info.Language, 2) << "as read from the device";
    EXPECT_EQ(f.library.info.CodeInterval, 0);
    EXPECT_EQ(f.library.info.ProgrammerMajor, 2);
    EXPECT_FALSE(f.library.logged("ReadInformationString 0 0"));
    EXPECT_NE(std::find(f.view.steps.begin(), f.view.steps.end(), devicetext::kStepClearing), f.view.steps.end());
    EXPECT_EQ(std::find(f.view.steps.begin(), f.view.steps.end(), devicetext::kStepExtraInfo), f.view.steps.end());
}

TEST(TWriteThread, CancellingBetweenBlocksClearsWithoutAMessage)
{
    WriteFixture f;
    // Terminate before Execute stops before the first block: nothing is sent, the memory is
    // cleared and no prompt is shown.
    f.worker.Terminate();
    f.worker.Execute();
    EXPECT_EQ(f.worker.Outcome(), DeviceOutcome::Cancelled);
    EXPECT_TRUE(f.library.packets.empty());
    EXPECT_TRUE(f.library.cleared());
    EXPECT_TRUE(f.prompter.prompts.empty());
    EXPECT_EQ(f.view.closed, 1);
}

TEST(TWriteThread, SuspendedWorkerWaitsAtTheGateAndTerminatesThere)
{
    WriteFixture f;
    f.worker.Suspend();
    // Start runs the suspended worker, which waits at its gate. Terminate followed by Resume lets
    // it find the stop there, and WaitFor waits for it to finish.
    f.worker.Start();
    // However long it runs, a suspended worker sends nothing before it is resumed.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    f.worker.Terminate();
    f.worker.Resume();
    f.worker.WaitFor();
    EXPECT_EQ(f.worker.Outcome(), DeviceOutcome::Cancelled);
    EXPECT_TRUE(f.library.packets.empty());
    EXPECT_TRUE(f.library.cleared());
}

// A failed or cancelled download whose clearing fails as well says so: the keyboard holds a damaged layout.
TEST(TWriteThread, AClearingThatFailsTooIsReported)
{
    struct Case {
        const char* name;
        int clearFailures;
        bool cancelled;
        bool damaged;
    };
    // -1 refuses every clear order, so the memory stays damaged; 10 lets the eleventh order
    // succeed, and the memory counts as cleared.
    const Case cases[] = {
        {"write error, clearing refused", -1, false, true},
        {"cancelled, clearing refused", -1, true, true},
        {"write error, clearing on its eleventh order", 10, false, false},
    };
    for (const Case& c : cases) {
        WriteFixture f;
        // In the cancelled case every send is accepted and the stop comes from Terminate;
        // otherwise block 16 is always refused.
        f.library.sendFailures[16] = c.cancelled ? 0 : -1;
        f.library.clearFailures = c.clearFailures;
        if (c.cancelled)
            f.worker.Terminate();
        f.worker.Execute();
        EXPECT_EQ(f.worker.MemoryDamaged(), c.damaged) << c.name;
        const bool told = !f.prompter.prompts.empty()
            && f.prompter.prompts.back().text == devicetext::kMemoryNotCleared
            && f.prompter.prompts.back().caption == kCaptionError
            && f.prompter.prompts.back().icon == PromptIcon::Error;
        EXPECT_EQ(told, c.damaged) << c.name;
        // The write error itself is still shown before and after, the damage last.
        EXPECT_EQ(f.prompter.prompts.size(), (c.cancelled ? 0u : 2u) + (c.damaged ? 1u : 0u)) << c.name;
        EXPECT_EQ(f.library.log.back(), "Close") << c.name;
        EXPECT_EQ(f.view.closed, 1) << c.name;
    }
}

// "Отмена" answered No promises a clearing: a stop asked for during the last block or while the data
// record is written still clears; once the record is in, the worker says it can no longer be stopped.
TEST(TWriteThread, AStopInTheLastStepsStillClears)
{
    struct Case {
        const char* name;
        bool duringLastBlock;
    };
    for (const Case& c : {Case{"last block", true}, Case{"data record", false}}) {
        WriteFixture f;
        if (c.duringLastBlock)
            f.library.onPacket = [&f] {
                // (size + 15) / 16 is the number of 16-byte packets, so the stop comes as the last
                // packet is sent.
                if (f.library.packets.size() == (f.worker.Image().size() + 15) / 16)
                    f.worker.Terminate();
            };
        else
            f.library.onWriteSize = [&f] { f.worker.Terminate(); };
        f.worker.Execute();
        EXPECT_EQ(f.worker.Outcome(), DeviceOutcome::Cancelled) << c.name;
        EXPECT_TRUE(f.library.cleared()) << c.name;
        EXPECT_EQ(f.library.info.DataSize, 0) << c.name;
        EXPECT_FALSE(f.library.logged("OutByteFF")) << c.name << ": no plain reset, the memory is cleared";
        EXPECT_TRUE(f.prompter.prompts.empty()) << c.name;
    }

    WriteFixture done;
    // Suspend reports whether a stop still has effect: true on a fresh worker, false once Execute
    // has passed the last gate.
    EXPECT_TRUE(done.worker.Suspend()) << "before the end a stop still counts";
    done.worker.Resume();
    done.worker.Execute();
    EXPECT_EQ(done.worker.Outcome(), DeviceOutcome::Done);
    EXPECT_FALSE(done.worker.Suspend()) << "past the last gate a stop no longer counts";
    // Each Suspend is followed by Resume, so the worker is not left suspended.
    done.worker.Resume();
}
