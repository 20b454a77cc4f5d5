/*
 * Compiles a layout selection into the keyboard's memory image. The image holds a header (device
 * id, key count, level and track byte), then 16-bit offsets per level and key plus four card-track
 * offsets, then a shared empty record, then key and card records appended in order, then a CRC
 * byte. ImageWriter appends bytes and patches offsets once a record's position is known, and
 * keyContent decides what each device key holds.
 */
#include "core/device/deviceimage.h"

#include "core/model/tvm2document.h"
#include "core/shell/kbdesc.h"

#include <algorithm>
#include <optional>

namespace vm {

namespace {

constexpr std::uint8_t kSwitchPrefix = 0xFF;
constexpr std::uint8_t kTemporaryRelease = 0x20;

class ImageWriter {
public:
    explicit ImageWriter(DeviceImage& image) : mImage(image) {}

    std::size_t position() const { return mImage.size(); }
    void byte(std::uint8_t b) { mImage.push_back(b); }
    void word(std::size_t value)
    {
        // Offsets past 65535 only occur in an image that fits no memory and is never sent.
        mImage.push_back(static_cast<std::uint8_t>(value & 0xFF));
        mImage.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    void setWord(std::size_t at, std::size_t value)
    {
        mImage[at] = static_cast<std::uint8_t>(value & 0xFF);
        mImage[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }
    // A code string with its one-byte length; the model never holds longer strings than a byte counts.
    void codes(const CodeString& codes, std::optional<std::uint8_t> flagsAfterLength = std::nullopt)
    {
        const std::size_t length = std::min(codes.size(), kMaxCodeLength);
        byte(static_cast<std::uint8_t>(length));
        if (flagsAfterLength)
            byte(*flagsAfterLength);
        mImage.insert(mImage.end(), codes.begin(), codes.begin() + static_cast<long>(length));
    }
    // One KeyRecord: press length, flags, press bytes, release length, release bytes.
    void record(const TMacros& level, std::uint8_t flags)
    {
        codes(level.Codes[0], flags);
        codes(level.Codes[1]);
    }

private:
    DeviceImage& mImage;
};

// The content device key (x, y) takes, or nothing when the key is empty.
std::optional<TMacroButton> keyContent(const TVM2Document& document, const KbDesc& models, const GridRect& selection,
                                       int groupMode, int x, int y, int maxLevel)
{
    const std::optional<KbDesc::RealKey> real = models.GetRealKey(x, y);
    if (!real)
        return std::nullopt;
    // Device keys map to grid cells by their offset from the selection's top-left; keys beyond its
    // right or bottom edge are empty.
    int column = selection.Left + real->dCol;
    int row = selection.Top + real->dRow;
    if (column > selection.Right || row > selection.Bottom)
        return std::nullopt;
    const TCellGroup group = document.GetGroup(column, row);
    // Master-only empties every non-master member, copy-master reads the master's cell instead,
    // and ignore mode keeps each cell's own content.
    if (group.Flags != 0) {
        if (groupMode == GroupMasterOnly && (group.MasterColumn != column || group.MasterRow != row))
            return std::nullopt;
        if (groupMode == GroupCopyMaster) {
            column = group.MasterColumn;
            row = group.MasterRow;
        }
    }
    const TMacroButton* cell = document.GetKey(column, row);
    if (!cell)
        return std::nullopt;
    TMacroButton key = *cell;
    const int code = FunctionCode(key.Func);
    // A level-switch function overrides every used level: the press is FF and its code, the
    // release is FF 20 for functions 7 to 10, and note and repeat are cleared.
    if (code >= 0) {
        for (int l = 0; l <= maxLevel; ++l) {
            TMacros& level = key.Levels[l];
            level.Codes[0] = CodeString{static_cast<char>(kSwitchPrefix), static_cast<char>(code)};
            level.Codes[1] = key.Func >= 7 ? CodeString{static_cast<char>(kSwitchPrefix), static_cast<char>(kTemporaryRelease)}
                                           : CodeString();
            level.Note.clear();
            level.Repeat = 0;
        }
        return key;
    }
    for (int l = 0; l <= maxLevel; ++l)
        if (!IsLevelEmpty(key.Levels[l]))
            return key;
    return std::nullopt;
}

} // namespace

std::uint8_t ImageCrc(std::span<const std::uint8_t> bytes)
{
    std::uint8_t crc = 0;
    // Bits are taken low first; when the low bits of crc and data differ, the shifted crc is XORed
    // with 0x8C.
    for (std::uint8_t data : bytes) {
        for (int bit = 0; bit < 8; ++bit) {
            const bool mix = ((crc ^ data) & 1) != 0;
            crc >>= 1;
            if (mix)
                crc ^= 0x8C;
            data >>= 1;
        }
    }
    return crc;
}

int FunctionCode(int func)
{
    if (func == 1)
        return 0x30;
    if (func == 2)
        return 0x40;
    if (func >= 3 && func <= 6)
        return func - 3;
    if (func >= 7 && func <= 10)
        return 0x10 + func - 7;
    return -1;
}

int FunctionOfCode(std::uint8_t code)
{
    // The first function whose code matches wins; a code no function in 1..kFuncLastSwitch
    // produces gives -1.
    for (int func = 1; func <= kFuncLastSwitch; ++func)
        if (FunctionCode(func) == code)
            return func;
    return -1;
}

DeviceImage BuildDeviceImage(const TVM2Document* document, const KbDesc& models, std::string_view model,
                             std::uint16_t deviceId, bool clearMode, const GridRect& selection, int groupMode)
{
    const bool blank = clearMode || document == nullptr;
    // The header keeps the top level in two bits, so levels above 3 are dropped; tracks keep only
    // their low four bits.
    const int maxLevel = blank ? 0 : std::min<int>(document->MaxLevel(), 3);
    const int tracks = blank ? 0 : (document->CardTracks() & 0x0F);
    const KbDesc::WidthHeight wh = models.GetWidthHeight(model);
    const int keys = (wh.column + 1) * (wh.row + 1);
    // The key count is stored in one byte, e.g. 300 keys store 44, and only indices 0 to 43 get
    // entries.
    const int n = keys % 256;
    const int checkType = models.GetCheckType(model);

    DeviceImage image;
    ImageWriter out(image);
    out.word(deviceId);
    out.byte(static_cast<std::uint8_t>(n));
    out.byte(static_cast<std::uint8_t>(0x40 + maxLevel * 16 + tracks));
    const std::size_t tables = out.position();
    // d is where the card table ends: 4 header bytes, the key tables, then 8 card bytes. For
    // maxLevel 0 and n 100, the key table spans 4..203, the card table 204..211, d is 212, and the
    // empty record starts at 214.
    const std::size_t d = 12 + 2 * static_cast<std::size_t>(n) * (maxLevel + 1);
    // Zero-filling the tables first lets setWord patch them while records are appended after d.
    image.resize(d, 0);
    const std::size_t cardTable = tables + 2 * static_cast<std::size_t>(n) * (maxLevel + 1);
    const std::size_t emptyRecord = d + 2;
    const auto entry = [&](int level, int k) { return tables + 2 * (static_cast<std::size_t>(level) * n + k); };

    out.byte(0xFF);
    out.byte(0xFF);
    // One empty record per level: zero press length, a flags byte only for check types 0 and 1
    // (0x0F for type 1), and zero release length. Offsets only ever point at its first copy.
    const std::uint8_t emptyFlags = checkType == 1 ? 0x0F : 0x00;
    for (int l = 0; l <= maxLevel; ++l) {
        out.byte(0);
        if (checkType == 0 || checkType == 1)
            out.byte(emptyFlags);
        out.byte(0);
    }

    if (blank) {
        // A blank image points every key level and all four card tracks at the empty record.
        for (int l = 0; l <= maxLevel; ++l)
            for (int k = 0; k < n; ++k)
                out.setWord(entry(l, k), emptyRecord);
        for (int t = 0; t < 4; ++t)
            out.setWord(cardTable + 2 * t, emptyRecord);
    } else {
        // Keys go column by column, with index = x * (rows + 1) + y.
        for (int x = 0; x <= wh.column; ++x) {
            for (int y = 0; y <= wh.row; ++y) {
                // Keys past the one-byte key count have no table entries.
                const int index = x * (wh.row + 1) + y;
                if (index >= n)
                    continue;
                const std::optional<TMacroButton> key
                    = keyContent(*document, models, selection, groupMode, x, y, maxLevel);
                for (int l = 0; l <= maxLevel; ++l) {
                    if (!key) {
                        out.setWord(entry(l, index), emptyRecord);
                        continue;
                    }
                    // The offset points at the record about to be appended.
                    out.setWord(entry(l, index), out.position());
                    const TMacros& level = key->Levels[l];
                    // The flags byte is the click times 2 plus the repeat bit.
                    out.record(level, static_cast<std::uint8_t>(level.Click * 2 + (level.Repeat & 1)));
                }
            }
        }
        const TMacroButton& card = document->Card();
        for (int t = 0; t < 4; ++t) {
            out.setWord(cardTable + 2 * t, out.position());
            // Card tracks use the click alone as their flags byte and are written one after
            // another.
            out.record(card.Levels[t], card.Levels[t].Click);
        }
    }
    out.byte(ImageCrc(image));
    return image;
}

bool ImageFits(std::size_t imageSize, std::uint16_t memorySize)
{
    // Signed arithmetic keeps a memory smaller than the reserve from wrapping. E.g. with memory
    // 1024, images up to 991 bytes fit and 992 does not.
    return static_cast<long>(memorySize) - kMemoryReserve > static_cast<long>(imageSize);
}

std::string MemoryMessage(std::size_t imageSize, std::uint16_t memorySize)
{
    return "Объем раскладки превосходит память устройства.\r\nНеобходимо памяти :" + std::to_string(imageSize)
        + "\r\n" + "В наличии :" + std::to_string(static_cast<long>(memorySize) - kMemoryReserve);
}

} // namespace vm
