/*
 * Checks BuildDeviceImage, which turns a layout into a device image. The image starts with a
 * 4-byte header, followed by 16-bit little-endian offsets, one per device key and level, and
 * offsets for the card tracks. Then come the marker FF FF, a shared empty record and the key
 * records, and the image ends with a CRC byte. The tests compare offsets and bytes computed by
 * hand from a FakeKbDesc model, given as the highest column index, the highest row index, the
 * memory size and the check type. They also check group modes, the decoding map, clear mode, and
 * the memory check in ImageFits and MemoryMessage.
 */
#include "core/device/deviceimage.h"

#include "core/model/tvm2document.h"
#include "fakekbdesc.h"

#include <gtest/gtest.h>

using namespace vm;
using vm::test::FakeKbDesc;

namespace {

DeviceImage bytes(std::initializer_list<int> values)
{
    DeviceImage out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// The image without its CRC byte (the CRC has tests of its own).
DeviceImage body(const DeviceImage& image)
{
    // Drops the last byte, which is the CRC.
    return DeviceImage(image.begin(), image.end() - 1);
}

std::uint16_t entryAt(const DeviceImage& image, std::size_t offset)
{
    // Reads the 16-bit little-endian offset stored at the given position.
    return static_cast<std::uint16_t>(image[offset] | (image[offset + 1] << 8));
}

void putMacro(TVM2Document& doc, int column, int row, int level, std::string press, std::string release = {},
              int repeat = 0, int click = 0)
{
    // Takes the existing key so that levels set earlier survive. A cell with no key gets a new
    // one.
    KeyPtr key = doc.TakeKey(column, row);
    if (!key)
        key = NewKey();
    key->Func = kFuncMacro;
    key->Levels[level].Codes = {press, release};
    key->Levels[level].Repeat = static_cast<std::uint8_t>(repeat);
    key->Levels[level].Click = static_cast<std::uint8_t>(click);
    doc.PutKey(column, row, std::move(key));
}

// A default GridRect, passed wherever the whole layout is built.
const GridRect kAll;

} // namespace

TEST(ImageCrc, IsTheOneWireCrcAndVanishesOverACompleteImage)
{
    const std::string check = "123456789";
    // The one-wire (Maxim) CRC-8 of "123456789" is 0xA1.
    EXPECT_EQ(ImageCrc(std::span(reinterpret_cast<const std::uint8_t*>(check.data()), check.size())), 0xA1);
    EXPECT_EQ(ImageCrc({}), 0);

    TVM2Document doc;
    putMacro(doc, 1, 1, 0, "\x1C", "\xF0\x1C", 1, 2);
    FakeKbDesc models(1, 1, 2048, 0);
    const DeviceImage image = BuildDeviceImage(&doc, models, "1", 7, false, kAll, GroupIgnore);
    // The last byte makes the CRC of the whole image 0. Flipping any one bit of it, the CRC byte
    // included, gives a non-zero result.
    EXPECT_EQ(ImageCrc(image), 0);
    for (std::size_t bit = 0; bit < image.size() * 8; ++bit) {
        DeviceImage damaged = image;
        damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        ASSERT_NE(ImageCrc(damaged), 0) << "bit " << bit;
    }
}

TEST(DeviceImage, EmptyLayoutOnTwoByTwoModelByteForByte)
{
    TVM2Document doc;
    doc.SetMaxLevel(0);
    doc.SetCardTracks(0x05);
    FakeKbDesc models(1, 1, 2048, 0);
    const DeviceImage image = BuildDeviceImage(&doc, models, "1", 0x1234, false, kAll, GroupMasterOnly);
    // For 2 x 2 keys and level 0, the four key offsets all point at the empty record at 22 (0x16).
    // The four track offsets point at 25, 28, 31 and 34, which are three zero bytes each.
    EXPECT_EQ(body(image), bytes({0x34, 0x12, 0x04, 0x45,
                                  0x16, 0, 0x16, 0, 0x16, 0, 0x16, 0,          // level 0: all empty
                                  0x19, 0, 0x1C, 0, 0x1F, 0, 0x22, 0,          // card tracks
                                  0xFF, 0xFF, 0, 0, 0,                         // marker, EmptyRecord
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));       // four empty tracks
    EXPECT_EQ(ImageCrc(image), 0);
}

TEST(DeviceImage, KeysRecordsCardAndCheckTypeOne)
{
    TVM2Document doc;
    doc.SetMaxLevel(1);
    putMacro(doc, 1, 2, 0, "\x1C", "\xF0\x1C", 1, 3);   // device key (0,1): k = 1
    putMacro(doc, 1, 2, 1, "\x32");
    TMacroButton card;
    card.Levels[2].Codes = {"\x3B", "\x5A"};
    card.Levels[2].Click = 3;
    card.Levels[2].Repeat = 1;                          // a track's Repeat is not stored
    doc.PutCard(card);
    FakeKbDesc models(1, 1, 2048, 1);
    const DeviceImage image = BuildDeviceImage(&doc, models, "1", 1, false, kAll, GroupIgnore);
    // N = 4, L = 1: tables at 4..19, card table 20..27, D = 28, EmptyRecord at 30, records from 36.
    EXPECT_EQ(image[3], 0x50);
    // At 28 comes the marker, then check type 1's six-byte empty record from 30.
    EXPECT_EQ(DeviceImage(image.begin() + 28, image.begin() + 36), bytes({0xFF, 0xFF, 0, 0x0F, 0, 0, 0x0F, 0}));
    // Table entry (l, k) is at 4 + 2 * (l * 4 + k). Only key 1 has records: 36 on level 0 and 42
    // on level 1, six bytes later.
    const int expectedEntries[2][4] = {{30, 36, 30, 30}, {30, 42, 30, 30}};
    for (int l = 0; l < 2; ++l)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(entryAt(image, 4 + 2 * (l * 4 + k)), expectedEntries[l][k]) << l << "," << k;
    EXPECT_EQ(DeviceImage(image.begin() + 36, image.begin() + 45),
              bytes({1, 7, 0x1C, 2, 0xF0, 0x1C,      // level 0: flags 3*2+1
                     1, 0, 0x32}));                  // level 1 ...
    EXPECT_EQ(image[45], 0);                        // ... without release codes
    // Tracks 0, 1 and 3 are empty three-byte records at 46, 49 and 57. Track 2 at 52 takes 5
    // bytes.
    const int cardAt[4] = {46, 49, 52, 57};
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(entryAt(image, 20 + 2 * t), cardAt[t]) << t;
    EXPECT_EQ(DeviceImage(image.begin() + 52, image.end() - 1), bytes({1, 3, 0x3B, 1, 0x5A, 0, 0, 0}));
}

TEST(DeviceImage, LevelsAboveMaxLevelNeverReachTheImage)
{
    TVM2Document doc;
    doc.SetMaxLevel(1);
    putMacro(doc, 1, 1, 2, "\x1C");          // only above MaxLevel: the key is empty
    putMacro(doc, 2, 1, 0, "\x1B");
    putMacro(doc, 2, 1, 3, "\x1D\x1D\x1D");
    FakeKbDesc models(1, 0, 2048, 0);
    const DeviceImage image = BuildDeviceImage(&doc, models, "1", 1, false, kAll, GroupIgnore);
    // N = 2, L = 1: D = 20, EmptyRecord 22, records from 28.
    EXPECT_EQ(entryAt(image, 4), 22);
    EXPECT_EQ(entryAt(image, 8), 22);
    EXPECT_EQ(entryAt(image, 6), 28);
    // Key 1 has a four-byte level 0 record at 28. Its empty level 1 still gets its own record at
    // 32, while the level 3 codes (0x1D) appear nowhere.
    EXPECT_EQ(entryAt(image, 10), 32);
    EXPECT_EQ(DeviceImage(image.begin() + 28, image.begin() + 35), bytes({1, 0, 0x1B, 0, 0, 0, 0}));
    EXPECT_EQ(std::count(image.begin(), image.end(), 0x1D), 0);
}

TEST(DeviceImage, LevelSwitchesBecomeFunctionCodesOnEveryLevel)
{
    struct Case { int func; DeviceImage record; };
    // Each level switch stores the same record on every level, whatever that level's codes, note,
    // Click and Repeat hold. Functions 9 and 10 add a release part.
    const Case cases[] = {
        {1, bytes({2, 6, 0xFF, 0x30, 0})},
        {2, bytes({2, 6, 0xFF, 0x40, 0})},
        {5, bytes({2, 6, 0xFF, 0x02, 0})},
        {9, bytes({2, 6, 0xFF, 0x12, 2, 0xFF, 0x20})},
        {10, bytes({2, 6, 0xFF, 0x13, 2, 0xFF, 0x20})},
    };
    for (const Case& c : cases) {
        TVM2Document doc;
        KeyPtr key = NewKey();
        key->Func = static_cast<std::uint8_t>(c.func);
        for (TMacros& level : key->Levels) {
            level.Click = 3;
            level.Repeat = 1;
            level.Codes[0] = "\x1C";
            level.Note = "note";
        }
        doc.PutKey(1, 1, std::move(key));
        FakeKbDesc models(0, 0, 2048, 0);
        const DeviceImage image = BuildDeviceImage(&doc, models, "1", 1, false, kAll, GroupIgnore);
        // N = 1, L = 3: D = 20, four EmptyRecord triples, records from 34.
        std::size_t at = 34;
        for (int l = 0; l < 4; ++l) {
            // The records follow one another: with a five-byte record they start at 34, 39, 44 and
            // 49.
            EXPECT_EQ(entryAt(image, 4 + 2 * l), at) << c.func;
            EXPECT_EQ(DeviceImage(image.begin() + at, image.begin() + at + c.record.size()), c.record) << c.func;
            at += c.record.size();
        }
    }
}

TEST(DeviceImage, GroupModes)
{
    TVM2Document doc;
    doc.SetMaxLevel(0);
    putMacro(doc, 1, 1, 0, "\x1C");
    putMacro(doc, 2, 1, 0, "\x32\x32");
    doc.CreateGroup(1, 1, 2, 1);              // master (1,1)
    FakeKbDesc models(1, 0, 2048, 0);         // device keys (0,0) and (1,0)
    struct Case { int mode; std::uint16_t second; DeviceImage secondRecord; };
    // N = 2, L = 0: D = 16, EmptyRecord 18, first record at 21 (4 bytes), second at 25.
    const Case cases[] = {
        {GroupMasterOnly, 18, bytes({0, 0, 0})},
        {GroupCopyMaster, 25, bytes({1, 0, 0x1C, 0})},
        {GroupIgnore, 25, bytes({2, 0, 0x32, 0x32, 0})},
    };
    for (const Case& c : cases) {
        const DeviceImage image = BuildDeviceImage(&doc, models, "1", 1, false, kAll, c.mode);
        EXPECT_EQ(entryAt(image, 4), 21) << c.mode;
        EXPECT_EQ(DeviceImage(image.begin() + 21, image.begin() + 25), bytes({1, 0, 0x1C, 0})) << c.mode;
        EXPECT_EQ(entryAt(image, 6), c.second) << c.mode;
        const std::size_t at = c.second;
        EXPECT_EQ(DeviceImage(image.begin() + at, image.begin() + at + c.secondRecord.size()), c.secondRecord)
            << c.mode;
    }
}

TEST(DeviceImage, DecodingTableAndSelectionPickTheCells)
{
    TVM2Document doc;
    doc.SetMaxLevel(0);
    putMacro(doc, 3, 5, 0, "\x15");
    putMacro(doc, 4, 5, 0, "\x16");
    FakeKbDesc models(1, 0, 2048, 0);
    // Device key 0 reads the selection's second column, so it gets cell 4,5 (0x16), and key 1 gets
    // cell 3,5.
    models.map[{0, 0}] = {1, 0};             // wired the other way round
    models.map[{1, 0}] = {0, 0};
    GridRect selection{3, 5, 4, 5};
    DeviceImage image = BuildDeviceImage(&doc, models, "1", 1, false, selection, GroupIgnore);
    // D = 16, EmptyRecord 18, records at 21 and 25.
    EXPECT_EQ(image[entryAt(image, 4) + 2], 0x16);
    EXPECT_EQ(image[entryAt(image, 6) + 2], 0x15);

    // With the selection narrowed to column 3, key 0's mapped cell falls outside it, so its entry
    // is the empty record 18.
    selection.Right = 3;                     // device key (0,0) now maps outside
    image = BuildDeviceImage(&doc, models, "1", 1, false, selection, GroupIgnore);
    EXPECT_EQ(entryAt(image, 4), 18);
    EXPECT_EQ(image[entryAt(image, 6) + 2], 0x15);
}

TEST(DeviceImage, ClearModeIsBlankWhateverTheLayoutHolds)
{
    TVM2Document doc;
    putMacro(doc, 1, 1, 0, "\x1C");
    doc.SetCardTracks(0x0F);
    FakeKbDesc models(1, 0, 2048, 2);         // a check type without flags byte in the EmptyRecord
    const DeviceImage fromDoc = BuildDeviceImage(&doc, models, "1", 9, true, kAll, GroupIgnore);
    // In clear mode the layout is never read, so passing null gives the same image.
    const DeviceImage fromNothing = BuildDeviceImage(nullptr, models, "1", 9, true, kAll, GroupIgnore);
    EXPECT_EQ(fromDoc, fromNothing);
    // Two keys and four tracks make six entries of 18. The marker follows at 16, and check type
    // 2's empty record is two zero bytes.
    EXPECT_EQ(body(fromDoc), bytes({9, 0, 2, 0x40, 18, 0, 18, 0, 18, 0, 18, 0, 18, 0, 18, 0, 0xFF, 0xFF, 0, 0}));
}

TEST(DeviceImage, MemoryCheckAndItsMessage)
{
    struct Case { std::size_t size; std::uint16_t memory; bool fits; };
    // A size fits when it is below memory minus 32: 100 fits in 133 but 101 does not. 0 never fits
    // in 32, and 70000 exceeds any 16-bit memory.
    const Case cases[] = {{100, 133, true}, {101, 133, false}, {0, 32, false}, {70000, 65535, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ImageFits(c.size, c.memory), c.fits) << c.size << " in " << c.memory;
    // The amount available is reported as memory minus 32, so 2048 gives 2016.
    EXPECT_EQ(MemoryMessage(3000, 2048),
              "Объем раскладки превосходит память устройства.\r\nНеобходимо памяти :3000\r\nВ наличии :2016");
}

TEST(DeviceImage, ImageBeyondSixtyFourKilobytesFitsNoMemoryAndNamesItsLength)
{
    TVM2Document doc;
    const std::string full(255, '\x1C');
    for (int c = 1; c <= 22; ++c)
        for (int r = 1; r <= 8; ++r)
            for (int l = 0; l < 4; ++l)
                putMacro(doc, c, r, l, full, full);
    FakeKbDesc models(21, 7, 65535, 1);
    const DeviceImage image = BuildDeviceImage(&doc, models, "1", 1, false, kAll, GroupIgnore);
    // The header and card table take 12 bytes, and each of the 176 keys has 2 bytes of offset per
    // level. Each record takes 1 + 1 + 255 + 1 + 255 = 513 bytes. The four tracks take 3 bytes
    // each and the CRC 1, which comes to 362 599 bytes in all.
    const std::size_t expected = 12 + 2 * 176 * 4 + 2 + 12 + 176 * 4 * 513 + 4 * 3 + 1;
    EXPECT_EQ(image.size(), expected);
    EXPECT_FALSE(ImageFits(image.size(), 65535));
    // The message gives the full length rather than a 16-bit remainder.
    EXPECT_NE(MemoryMessage(image.size(), 65535).find(":" + std::to_string(expected) + "\r\n"), std::string::npos);
}
