/*
 * Reads a keyboard image back into a layout. The header byte gives the top level. Each device
 * key's level records are found through the offset table at byte 4, decoded, and placed on the
 * grid through the model's real-key map, and the card tracks are read when asked. ImageReader
 * yields 0 for any read past the data and remembers it, so a bad offset never reads outside the
 * span but fails the parse.
 */
#include "core/device/deviceimageparser.h"

#include "core/device/deviceimage.h"
#include "core/model/tvm2document.h"
#include "core/shell/kbdesc.h"

namespace vm {

namespace {

class ImageReader {
public:
    explicit ImageReader(std::span<const std::uint8_t> data) : mData(data) {}

    std::uint8_t byte(std::size_t at)
    {
        if (at >= mData.size()) {
            mPastEnd = true;
            return 0;
        }
        return mData[at];
    }
    std::uint16_t word(std::size_t at) { return static_cast<std::uint16_t>(byte(at) | (byte(at + 1) << 8)); }
    CodeString codes(std::size_t at, std::size_t count)
    {
        CodeString out;
        out.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(static_cast<char>(byte(at + i)));
        return out;
    }
    bool pastEnd() const { return mPastEnd; }

private:
    std::span<const std::uint8_t> mData;
    bool mPastEnd = false;
};

// One level's record at `offset`; sets `func` for a level switch and for a macro.
void readLevel(ImageReader& in, std::size_t offset, int programmerVersion, TMacros& level, std::uint8_t& func)
{
    const std::uint8_t press = in.byte(offset);
    const std::uint8_t flags = in.byte(offset + 1);
    // 0x0F is the flags byte BuildDeviceImage writes into the empty record for check type 1, read
    // as no repeat and no click.
    if (flags == 0x0F) {
        level.Repeat = 0;
        level.Click = 0;
    } else {
        // Bit 0 is the repeat and the rest is the click, e.g. flags 5 give repeat 1, click 2.
        level.Repeat = flags & 1;
        level.Click = static_cast<std::uint8_t>(flags >> 1);
        // Data written by version 1.4 stored the longest click as 7.
        if (programmerVersion == 14 && level.Click == 7)
            level.Click = 6;
    }
    level.Codes = {};
    // A switch leaves both code strings empty; Repeat and Click still come from the flags.
    if (press == 2 && in.byte(offset + 2) == 0xFF) {
        const int switchFunc = FunctionOfCode(in.byte(offset + 3));
        // Only a known level-switch code makes a switch: a press of a single pause item (FF 5x) is a
        // macro and must come back as one.
        if (switchFunc > 0) {
            func = static_cast<std::uint8_t>(switchFunc);
            return;
        }
    }
    // E.g. record 01 02 41 00 gives click 1, no repeat, press byte 0x41 and no release bytes.
    func = kFuncMacro;
    level.Codes[0] = in.codes(offset + 2, press);
    const std::uint8_t release = in.byte(offset + 2 + press);
    level.Codes[1] = in.codes(offset + 3 + press, release);
}

} // namespace

bool ParseDeviceImage(std::span<const std::uint8_t> data, TVM2Document& document, const KbDesc& models,
                      std::string_view model, const DeviceImageParseOptions& options)
{
    ImageReader in(data);
    const std::uint8_t header = in.byte(3);
    // Bits 4 and 5, as BuildDeviceImage writes them.
    const int maxLevel = (header >> 4) & 0x03;
    document.SetMaxLevel(static_cast<std::uint8_t>(maxLevel));
    const KbDesc::WidthHeight wh = models.GetWidthHeight(model);
    const int n = ((wh.column + 1) * (wh.row + 1)) % 256;
    const GridRect& s = options.Selection;

    // Rows run outer here, but k uses the same column-major index as the builder.
    for (int y = 0; y <= wh.row; ++y) {
        for (int x = 0; x <= wh.column; ++x) {
            const int k = x * (wh.row + 1) + y;
            if (k >= n)
                continue;
            TMacroButton key;
            for (int l = 0; l <= maxLevel; ++l) {
                const std::size_t entry = in.word(4 + 2 * (static_cast<std::size_t>(l) * n + k));
                // Each level writes key.Func, so the last level read decides it. Levels are read
                // before the real-key check, so reads for unmapped keys can still fail the parse.
                readLevel(in, entry, options.ProgrammerVersion, key.Levels[l], key.Func);
            }
            const std::optional<KbDesc::RealKey> real = models.GetRealKey(x, y);
            if (!real)
                continue;
            const int column = s.Left + real->dCol;
            const int row = s.Top + real->dRow;
            if (column > s.Right || row > s.Bottom)
                continue;
            const bool empty = IsKeyEmpty(&key);
            if (empty && options.IgnoreEmptyKeys)
                continue;
            document.PutKey(column, row, empty ? nullptr : std::make_unique<TMacroButton>(key));
        }
    }

    if (options.UploadInCard) {
        document.SetCardTracks(header & 0x0F);
        TMacroButton card;
        // Only the first card-table offset is used; the four tracks are read back to back, as the
        // builder appends them.
        std::size_t at = in.word(4 + 2 * static_cast<std::size_t>(n) * (maxLevel + 1));
        for (TMacros& track : card.Levels) {
            const std::uint8_t press = in.byte(at);
            track.Click = in.byte(at + 1);
            track.Codes[0] = in.codes(at + 2, press);
            const std::uint8_t release = in.byte(at + 2 + press);
            track.Codes[1] = in.codes(at + 3 + press, release);
            // Steps past the press length, flags and release length bytes plus both code strings.
            at += 3u + press + release;
        }
        document.PutCard(card);
    }
    return !in.pastEnd();
}

} // namespace vm
