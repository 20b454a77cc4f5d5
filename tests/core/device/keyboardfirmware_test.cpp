/*
 * Runs KeyboardFirmware over memory images and checks what it sends. Images are either written
 * byte by byte by handImage or compiled from a document by BuildDeviceImage. Events reach the
 * firmware through the script parser in run, or directly through Press, Release, Advance,
 * RunUntilIdle and Take. The cases cover level switches, held and repeated keys, clicks and pauses
 * on a timeline, card swipes, and images that are empty, damaged or point outside themselves.
 */
#include "core/device/firmwarescript.h"
#include "core/device/keyboardfirmware.h"

#include "core/model/tvm2document.h"
#include "fakekbdesc.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace vm;
using vm::test::FakeKbDesc;

namespace {

// One key record as put writes it: press count, flag byte, press bytes, release count, release
// bytes.
struct Rec {
    int Flags = 0;
    std::vector<int> Press;
    std::vector<int> Release;
};

// An image made by hand: `records` by (level, key index); keys without a record point at the empty record.
DeviceImage handImage(int keys, int maxLevel, int tracks, const std::map<std::pair<int, int>, Rec>& records,
                      const std::array<Rec, 4>& card = {})
{
    // Header: 01, 00, key count, then 0x40 + maxLevel * 16 + tracks, e.g. 0x70 for maxLevel 3 and
    // no tracks; the offset tables start right after it at byte 4.
    DeviceImage image{0x01, 0x00, static_cast<std::uint8_t>(keys), static_cast<std::uint8_t>(0x40 + maxLevel * 16 + tracks)};
    const std::size_t tables = image.size();
    // Room for one two-byte offset per key per level plus the four card-track offsets: 4 header
    // bytes + 8 = 12.
    image.resize(12 + 2 * static_cast<std::size_t>(keys) * (maxLevel + 1), 0);
    // Offsets are stored little-endian.
    const auto setWord = [&](std::size_t at, std::size_t value) {
        image[at] = static_cast<std::uint8_t>(value & 0xFF);
        image[at + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    const auto put = [&](const Rec& r) {
        image.push_back(static_cast<std::uint8_t>(r.Press.size()));
        image.push_back(static_cast<std::uint8_t>(r.Flags));
        for (int b : r.Press)
            image.push_back(static_cast<std::uint8_t>(b));
        image.push_back(static_cast<std::uint8_t>(r.Release.size()));
        for (int b : r.Release)
            image.push_back(static_cast<std::uint8_t>(b));
    };
    image.push_back(0xFF);
    image.push_back(0xFF);
    // Every key without a record points at the first of the maxLevel + 1 empty records written
    // here.
    const std::size_t empty = image.size();
    for (int l = 0; l <= maxLevel; ++l)
        put({});
    for (int l = 0; l <= maxLevel; ++l) {
        for (int k = 0; k < keys; ++k) {
            const auto it = records.find({l, k});
            // A record is appended right after its offset is set, so the offset is the image size
            // at that moment.
            setWord(tables + 2 * (l * keys + k), it == records.end() ? empty : image.size());
            if (it != records.end())
                put(it->second);
        }
    }
    // The four card-track offsets always follow every key's offsets, whatever the track bits.
    for (int t = 0; t < 4; ++t) {
        setWord(tables + 2 * (keys * (maxLevel + 1) + t), image.size());
        put(card[t]);
    }
    // The last byte is ImageCrc over everything before it.
    image.push_back(ImageCrc(image));
    return image;
}

// Every event of `script` (blank-separated) run in turn; the lines "EVENT: OUTPUT" of those that did something.
std::string run(KeyboardFirmware& firmware, const std::string& script)
{
    std::istringstream in(script);
    std::string word;
    std::string lines;
    // Words are read one at a time; a parse or run error ends the run and is appended after the
    // lines already collected.
    while (in >> word) {
        std::string error;
        const std::optional<FirmwareEvent> event = ParseFirmwareEvent(word, error);
        if (!event)
            return lines + "parse error: " + error;
        const std::string out = RunFirmwareEvent(firmware, *event, error);
        if (!error.empty())
            return lines + "error: " + error;
        // Events that output nothing add no line, and lines are joined with newlines.
        if (!out.empty())
            lines += (lines.empty() ? "" : "\n") + word + ": " + out;
    }
    return lines;
}

// A 5 x 2 matrix on four levels (key index = x * 2 + y):
//   (0,0) a different letter on each level    (0,1) one level up     (1,0) one level down
//   (1,1) to level 2 while held               (2,0) to level 3       (2,1) to level 0
//   (3,0) empty                               (3,1) autorepeat       (4,0) click and a pause
//   (4,1) to level 3 while held
DeviceImage keysImage()
{
    // Record index k belongs to key (k / 2, k % 2), so index 3 is (1,1) and 9 is (4,1); indices 1
    // to 5 and 9 get the same record on every level, while index 0 takes a different letter per
    // level.
    std::map<std::pair<int, int>, Rec> records;
    const int letters[4] = {0x1C, 0x32, 0x21, 0x23};
    for (int l = 0; l < 4; ++l) {
        records[{l, 0}] = {0, {letters[l]}, {0xF0, letters[l]}};
        records[{l, 1}] = {0, {0xFF, 0x30}, {}};
        records[{l, 2}] = {0, {0xFF, 0x40}, {}};
        records[{l, 3}] = {0, {0xFF, 0x12}, {0xFF, 0x20}};
        records[{l, 4}] = {0, {0xFF, 0x03}, {}};
        records[{l, 5}] = {0, {0xFF, 0x00}, {}};
        records[{l, 9}] = {0, {0xFF, 0x13}, {0xFF, 0x20}};
    }
    // Keys (3,1) and (4,0) have records on level 0 only; on other levels they point at the empty
    // record, which the no-repeat case relies on.
    records[{0, 7}] = {1, {0x1C}, {0xF0, 0x1C}};
    records[{0, 8}] = {3 * 2, {0x1C, 0xFF, 0x55, 0x32}, {0xF0, 0x1C, 0xF0, 0x32}};
    // Ten keys, levels 0 to 3, no card tracks.
    return handImage(10, 3, 0, records);
}

struct ScriptCase {
    const char* Name;
    const char* Script;
    const char* Expected;
};

} // namespace

// In the autorepeat case the first repeat comes at 500 ms, after wait:499 and wait:1, and the next
// 250 ms hold the repeats at 600 and 700 ms, hence two bytes.
TEST(KeyboardFirmware, KeysAndLevelsAsScripted)
{
    const ScriptCase cases[] = {
        {"press and release", "0,0", "0,0: 1C F0 1C"},
        {"level up takes the next level's record", "0,1 0,0", "0,1: level 1\n0,0: 32 F0 32"},
        {"level up stops at MaxLevel", "0,1 0,1 0,1 0,1 0,0", "0,1: level 1\n0,1: level 2\n0,1: level 3\n0,0: 23 F0 23"},
        {"level down stops at 0", "1,0 0,1 1,0 1,0 0,0", "0,1: level 1\n1,0: level 0\n0,0: 1C F0 1C"},
        {"go to a level", "2,0 0,0 2,1 0,0", "2,0: level 3\n0,0: 23 F0 23\n2,1: level 0\n0,0: 1C F0 1C"},
        {"temporary switch while held", "+1,1 0,0 -1,1 0,0",
         "+1,1: level 2\n0,0: 21 F0 21\n-1,1: level 0\n0,0: 1C F0 1C"},
        {"temporary switch returns to the level before it", "0,1 +1,1 -1,1", "0,1: level 1\n+1,1: level 2\n-1,1: level 1"},
        {"nested temporary switches each return to their own level", "+1,1 +4,1 -4,1 -1,1",
         "+1,1: level 2\n+4,1: level 3\n-4,1: level 2\n-1,1: level 0"},
        {"release sends the record taken at the press", "+0,0 0,1 -0,0", "+0,0: 1C\n0,1: level 1\n-0,0: F0 1C"},
        {"empty key and a key not held send nothing", "3,0 -0,0 +3,0 -3,0", ""},
        {"a second press of a held key does nothing", "+0,0 +0,0 -0,0", "+0,0: 1C\n-0,0: F0 1C"},
        {"click and pause in their places", "4,0", "4,0: click 300 ms 1C (500 ms) 32 F0 1C F0 32"},
        {"autorepeat after 500 ms, then every 100 ms", "+3,1 wait:499 wait:1 wait:250 -3,1",
         "+3,1: 1C\nwait:1: 1C\nwait:250: 1C 1C\n-3,1: F0 1C"},
        {"the key pressed last ends the repeat of the one before", "+3,1 +0,0 wait:1000 -0,0 -3,1",
         "+3,1: 1C\n+0,0: 1C\n-0,0: F0 1C\n-3,1: F0 1C"},
        {"no repeat on other levels' records without the flag", "0,1 +3,1 wait:1000 -3,1", "0,1: level 1"},
        {"a key outside the matrix", "5,0", "error: Клавиши 5,0 на клавиатуре нет."},
        {"a row past the matrix", "0,2", "error: Клавиши 0,2 на клавиатуре нет."},
        {"a word that is no event", "0;0", "parse error: Неверное событие \"0;0\": нужно X,Y, +X,Y, -X,Y, wait:MS или swipe:T1|T2|T3|T4."},
        {"a wait without a number", "wait:x", "parse error: Неверное время \"wait:x\": нужно число миллисекунд от 0 до 3600000."},
    };
    for (const ScriptCase& c : cases) {
        // Each case runs on a new firmware, so levels and held keys never carry over between
        // cases.
        KeyboardFirmware firmware(keysImage(), 2, 0);
        ASSERT_TRUE(firmware.Runs()) << firmware.Error();
        EXPECT_EQ(run(firmware, c.Script), c.Expected) << c.Name;
    }
}

TEST(KeyboardFirmware, BytesLeaveAtTheCodeIntervalAndPausesAsTime)
{
    KeyboardFirmware firmware(keysImage(), 2, 5); // 5 steps = 8 ms
    ASSERT_TRUE(firmware.Press(4, 0));
    // An output holds kind, time in microseconds, byte and milliseconds: the click comes first and
    // the first press byte leaves at time 0.
    EXPECT_EQ(firmware.Take(), (std::vector<FirmwareOutput>{{FirmwareOutput::Kind::Click, 0, 0, 300, 0},
                                                            {FirmwareOutput::Kind::Byte, 0, 0x1C, 0, 0}}));
    firmware.Advance(8'000);
    // The pause starts once the first byte has taken its 8 ms and lasts 500 ms.
    EXPECT_EQ(firmware.Take(), (std::vector<FirmwareOutput>{{FirmwareOutput::Kind::Pause, 8'000, 0, 500, 0}}));
    firmware.Advance(499'999);
    EXPECT_TRUE(firmware.Take().empty());
    firmware.Advance(1);
    // So the next byte leaves at 8,000 + 500,000 = 508,000 µs, not a microsecond earlier.
    EXPECT_EQ(firmware.Take(), (std::vector<FirmwareOutput>{{FirmwareOutput::Kind::Byte, 508'000, 0x32, 0, 0}}));
    // The release queues behind what is still leaving.
    firmware.Release(4, 0);
    firmware.RunUntilIdle();
    std::vector<std::int64_t> times;
    for (const FirmwareOutput& o : firmware.Take())
        times.push_back(o.AtUs);
    // The four release bytes follow 8 ms apart, the first 8 ms after the byte at 508,000.
    EXPECT_EQ(times, (std::vector<std::int64_t>{516'000, 524'000, 532'000, 540'000}));
}

TEST(KeyboardFirmware, ARepeatDueWhileBytesAreLeavingIsDropped)
{
    // 200 bytes at 15 steps (24 ms) take 4.8 s: held for 10 s, the key repeats when its bytes are out, at
    // 4.8 s and 9.6 s, instead of piling up a repeat every 100 ms behind them.
    std::vector<int> longPress(200, 0x1C);
    // Flag 1 as on the repeating key of keysImage; the release record is empty.
    KeyboardFirmware firmware(handImage(1, 0, 0, {{{0, 0}, {1, longPress, {}}}}), 1, 15);
    firmware.Press(0, 0);
    firmware.Advance(10'000'000);
    firmware.Release(0, 0);
    firmware.RunUntilIdle();
    // Three sends of 200 bytes: the press and the repeats at 4.8 s and 9.6 s.
    EXPECT_EQ(firmware.Take().size(), 600u);
}

TEST(KeyboardFirmware, CardSwipes)
{
    // Track 1: header F1, start/stop symbols and LRC; track 2: symbols only; track 3: data alone; track 4
    // is not read. Every terminator is Enter.
    const std::array<Rec, 4> card = {Rec{3, {0x05}, {0x5A}}, Rec{1, {}, {0x5A}}, Rec{0, {}, {0x5A}},
                                     Rec{3, {0x06}, {0x5A}}};
    const ScriptCase cases[] = {
        // % A ? and the LRC of 05 ^ 21 ^ 1F = 3B, the character '['; capitals and '%', '?' need Shift
        {"track 1 with symbols and LRC", "swipe:A",
         "swipe:A: 05 12 2E F0 2E F0 12 12 1C F0 1C F0 12 12 4A F0 4A F0 12 54 F0 54 5A"},
        {"track 2 with symbols", "swipe:|12", "swipe:|12: 4C F0 4C 16 F0 16 1E F0 1E 12 4A F0 4A F0 12 5A"},
        {"track 3 data alone", "swipe:||5=", "swipe:||5=: 2E F0 2E 55 F0 55 5A"},
        {"track 4 is not read", "swipe:||5|9", "swipe:||5|9: 2E F0 2E 5A"},
        {"nothing on the card", "swipe:", ""},
        {"a character track 1 cannot carry", "swipe:a",
         "error: Дорожка 1: символ \"a\" не может быть записан на карту."},
        {"a start symbol inside the data", "swipe:|1;2",
         "error: Дорожка 2: символ \";\" не может быть записан на карту."},
        {"more than four tracks", "swipe:1|2|3|4|5",
         "parse error: Неверная карта \"swipe:1|2|3|4|5\": на карте не больше четырёх дорожек."},
    };
    for (const ScriptCase& c : cases) {
        // Track bits 0x07 with the four card records above; each case starts on a new firmware.
        KeyboardFirmware firmware(handImage(1, 0, 0x07, {}, card), 1, 0);
        EXPECT_EQ(run(firmware, c.Script), c.Expected) << c.Name;
    }
    // The LRC of track 2 (; 1 2 ?): B ^ 1 ^ 2 ^ F = 7.
    KeyboardFirmware lrc(handImage(1, 0, 0x02, {}, {Rec{}, Rec{2, {}, {}}}), 1, 0);
    EXPECT_EQ(run(lrc, "swipe:|12"), "swipe:|12: 16 F0 16 1E F0 1E 3D F0 3D");
}

TEST(KeyboardFirmware, ADamagedOrEmptyMemorySendsNothing)
{
    DeviceImage damaged = keysImage();
    // One bit flipped after the checksum was computed.
    damaged[20] ^= 0x01;
    DeviceImage badOffset = handImage(1, 0, 0, {{{0, 0}, {0, {0x1C}, {}}}});
    badOffset[4] = 0xF0; // the key's entry points past the image
    badOffset.back() = 0;
    // The checksum is recomputed over all but the last byte, so only the bad offset is left to
    // detect.
    badOffset.back() = ImageCrc(std::span(badOffset.data(), badOffset.size() - 1));
    const std::pair<DeviceImage, const char*> cases[] = {
        {{}, "Память клавиатуры не содержит раскладки."},
        {damaged, "Контрольная сумма раскладки в памяти клавиатуры не сходится."},
        {badOffset, "Раскладка в памяти клавиатуры повреждена."},
    };
    // Whatever the fault, a press is refused, a swipe sends nothing and no output is queued.
    for (const auto& [image, message] : cases) {
        KeyboardFirmware firmware(image, 1, 0);
        EXPECT_EQ(firmware.Error(), message);
        EXPECT_FALSE(firmware.Press(0, 0));
        EXPECT_EQ(firmware.Swipe({"1", "1", "1", "1"}), "");
        firmware.RunUntilIdle();
        EXPECT_TRUE(firmware.Take().empty());
    }
}

TEST(KeyboardFirmware, ACompiledLayoutGivesEachKeyItsCodesOnEachLevel)
{
    // 3 x 2 model; (0,0) goes a level up, (0,1) a level down, the other keys hold macros.
    FakeKbDesc models(2, 1, 4096, 0);
    TVM2Document doc;
    // Levels 0 to 3; (0,0) gets function 1 and (0,1) function 2.
    doc.SetMaxLevel(3);
    const auto switchKey = [&](int column, int row, int func) {
        KeyPtr key = NewKey();
        key->Func = static_cast<std::uint8_t>(func);
        doc.PutKey(column, row, std::move(key));
    };
    // Document cells are one higher than matrix positions, so cell (1,1) is key (0,0).
    switchKey(1, 1, 1);
    switchKey(1, 2, 2);
    std::map<std::pair<int, int>, std::array<TMacros, 4>> macros;
    int code = 0x15;
    for (int x = 1; x <= 2; ++x) {
        for (int y = 0; y <= 1; ++y) {
            KeyPtr key = NewKey();
            key->Func = kFuncMacro;
            for (int l = 0; l < 4; ++l) {
                // Sixteen codes from 0x15 on, one per key per level, so every record differs.
                const char c = static_cast<char>(code++);
                // Press is code, pause, code; release is F0 and the code. The check below turns a
                // pause back into 0xFF and 0x50 + Millis / 100, so 0x53 stands for a 300 ms pause.
                key->Levels[l].Codes = {std::string{c, '\xFF', '\x53', c}, std::string{'\xF0', c}};
            }
            macros[{x, y}] = key->Levels;
            doc.PutKey(x + 1, y + 1, std::move(key));
        }
    }
    KeyboardFirmware firmware(BuildDeviceImage(&doc, models, "1", 1, false, GridRect{}, GroupIgnore), 2, 1);
    ASSERT_TRUE(firmware.Runs()) << firmware.Error();
    for (int level = 0; level < 4; ++level) {
        // Each key is pressed, released and run to idle before the next, so its outputs are taken
        // alone.
        for (const auto& [position, levels] : macros) {
            firmware.Press(position.first, position.second);
            firmware.Release(position.first, position.second);
            firmware.RunUntilIdle();
            std::string sent;
            for (const FirmwareOutput& o : firmware.Take()) {
                if (o.What == FirmwareOutput::Kind::Byte)
                    sent.push_back(static_cast<char>(o.Byte));
                else if (o.What == FirmwareOutput::Kind::Pause)
                    sent += std::string{'\xFF', static_cast<char>(0x50 + o.Millis / 100)};
            }
            EXPECT_EQ(sent, levels[level].Codes[0] + levels[level].Codes[1])
                << "key " << position.first << "," << position.second << " level " << level;
        }
        // Then (0,0) goes a level up, stopping at 3.
        firmware.Press(0, 0);
        firmware.Release(0, 0);
        EXPECT_EQ(firmware.Level(), std::min(level + 1, 3));
    }
    // From level 3, (0,1) goes down to 2.
    firmware.Press(0, 1);
    EXPECT_EQ(firmware.Level(), 2);
}
