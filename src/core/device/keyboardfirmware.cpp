/*
 * Interprets a stored keyboard image: validate reads the header and checks that every table entry
 * points to a whole record. Press and Release look up the record at the current level, change the
 * level for switch keys, or queue the record's codes. Every output goes into one time-ordered
 * queue. mSendAt spaces bytes by the code interval and by pauses. Advance moves mNow and fires
 * typematic repeats, and Take hands over whatever is due. Until validate succeeds, keyIndex
 * rejects every key and Swipe does nothing, so a broken image produces no output.
 */
#include "core/device/keyboardfirmware.h"

#include "core/editor/asciikeys.h"
#include "core/editor/set2codes.h"

#include <algorithm>

namespace vm {

namespace {

constexpr std::uint8_t kItemPrefix = 0xFF;
constexpr std::uint8_t kTemporaryReturn = 0x20;
constexpr std::uint8_t kFirstPause = 0x51;
constexpr std::uint8_t kLastPause = 0x5F;
constexpr int kPauseStepMs = 100;
// Check type 1 writes these flags into the empty record; they mean neither autorepeat nor click.
constexpr std::uint8_t kNoFlags = 0x0F;

// Track 1 carries six-bit characters from the blank up, the others four-bit characters from '0' up.
struct TrackCoding {
    char First;
    char Last;
    char Start;
    std::uint8_t Mask;
};

TrackCoding codingOf(int track)
{
    if (track == 0)
        return {' ', '_', '%', 0x3F};
    return {'0', '?', ';', 0x0F};
}

// A switch record presses exactly two bytes, the item prefix and a code that FunctionOfCode
// reports as a function. Such a record changes level instead of sending anything.
bool isSwitch(const std::vector<std::uint8_t>& press)
{
    return press.size() == 2 && press[0] == kItemPrefix && FunctionOfCode(press[1]) > 0;
}

} // namespace

// Rows is clamped to at least 1 so that keyIndex never multiplies by zero, and a negative interval
// is clamped to 0.
KeyboardFirmware::KeyboardFirmware(DeviceImage image, int rows, int codeInterval)
    : mImage(std::move(image))
    , mRows(std::max(rows, 1))
    , mIntervalUs(std::max(codeInterval, 0) * kIntervalStepUs)
{
    validate();
}

// Reads a little-endian 16-bit word, low byte first.
std::uint16_t KeyboardFirmware::word(std::size_t offset) const
{
    return static_cast<std::uint16_t>(mImage[offset] | (mImage[offset + 1] << 8));
}

void KeyboardFirmware::validate()
{
    // The whole image, CRC byte included, must check to zero. Byte 2 holds the key count, bits 4–5
    // of byte 3 the top level and its low nibble the track mask. With 10 keys and top level 1 the
    // key table fills 4..43 and the four card words 44..51, so tables is 52. Any failure zeroes
    // the counts so that nothing can index the tables.
    if (mImage.size() < 13) {
        mError = "Память клавиатуры не содержит раскладки.";
        return;
    }
    if (ImageCrc(mImage) != 0) {
        mError = "Контрольная сумма раскладки в памяти клавиатуры не сходится.";
        return;
    }
    mKeys = mImage[2];
    mMaxLevel = (mImage[3] >> 4) & 0x03;
    mTracks = mImage[3] & 0x0F;
    const std::size_t tables = 4 + 2 * static_cast<std::size_t>(mKeys) * (mMaxLevel + 1) + 8;
    // Every table entry must lead to a whole record before the CRC byte.
    bool whole = tables + 2 <= mImage.size() - 1;
    for (std::size_t entry = 4; whole && entry < tables; entry += 2)
        whole = recordAt(word(entry)).has_value();
    if (!whole) {
        mKeys = 0;
        mMaxLevel = 0;
        mTracks = 0;
        mError = "Раскладка в памяти клавиатуры повреждена.";
    }
}

std::optional<KeyboardFirmware::Record> KeyboardFirmware::recordAt(std::size_t offset) const
{
    // A record is a press length, a flag byte, the press bytes, then a release length and the
    // release bytes. Each length is checked against the end before it is read, so a length that
    // runs into the CRC byte yields nothing.
    const std::size_t end = mImage.size() - 1; // the CRC byte is no record's
    if (offset + 2 > end)
        return std::nullopt;
    Record record;
    record.Offset = offset;
    const std::size_t press = mImage[offset];
    record.Flags = mImage[offset + 1];
    const std::size_t releaseAt = offset + 2 + press;
    if (releaseAt + 1 > end)
        return std::nullopt;
    const std::size_t release = mImage[releaseAt];
    if (releaseAt + 1 + release > end)
        return std::nullopt;
    record.Press.assign(mImage.begin() + static_cast<long>(offset + 2), mImage.begin() + static_cast<long>(releaseAt));
    record.Release.assign(mImage.begin() + static_cast<long>(releaseAt + 1),
                          mImage.begin() + static_cast<long>(releaseAt + 1 + release));
    return record;
}

std::optional<KeyboardFirmware::Record> KeyboardFirmware::keyRecord(int index, int level) const
{
    // Entries are ordered by level, then by key, so key 3 at level 1 with 10 keys is read at 4 +
    // 2·13 = 30. An entry pointing at the empty record, which lies two bytes past the card words,
    // means the key sends nothing at that level.
    const std::size_t entry = 4 + 2 * (static_cast<std::size_t>(level) * mKeys + index);
    const std::size_t offset = word(entry);
    const std::size_t emptyRecord = 4 + 2 * static_cast<std::size_t>(mKeys) * (mMaxLevel + 1) + 8 + 2;
    if (offset == emptyRecord)
        return std::nullopt;
    return recordAt(offset);
}

int KeyboardFirmware::keyIndex(int x, int y) const
{
    if (!Runs() || x < 0 || y < 0 || y >= mRows)
        return -1;
    // The index is x·rows + y. With 8 rows, key (2,3) is index 19, valid only when the image has
    // more than 19 keys.
    const long index = static_cast<long>(x) * mRows + y;
    return index < mKeys ? static_cast<int>(index) : -1;
}

bool KeyboardFirmware::IsHeld(int x, int y) const
{
    const int index = keyIndex(x, y);
    return index >= 0 && mHeld.count(index) != 0;
}

void KeyboardFirmware::queueOutput(FirmwareOutput output)
{
    // Clicks and level changes happen at once, bytes when the line is free: keep the queue in time order.
    const auto at = std::upper_bound(mQueue.begin(), mQueue.end(), output.AtUs,
                                     [](std::int64_t t, const FirmwareOutput& o) { return t < o.AtUs; });
    // upper_bound inserts after outputs with the same time, so simultaneous outputs keep the order
    // in which they were queued.
    mQueue.insert(at, output);
}

void KeyboardFirmware::changeLevel(int level)
{
    if (level < 0 || level > mMaxLevel || level == mLevel)
        return;
    mLevel = level;
    queueOutput({FirmwareOutput::Kind::Level, mNow, 0, 0, level});
}

void KeyboardFirmware::sendByte(std::uint8_t byte)
{
    // A byte leaves at the later of now and the line becoming free, and then holds the line for
    // one interval. With an interval of 2 steps (3200 µs), three bytes queued at time 0 leave at
    // 0, 3200 and 6400.
    const std::int64_t at = std::max(mNow, mSendAt);
    queueOutput({FirmwareOutput::Kind::Byte, at, byte, 0, 0});
    mSendAt = at + mIntervalUs;
}

void KeyboardFirmware::sendCodes(const std::vector<std::uint8_t>& codes)
{
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] != kItemPrefix) {
            sendByte(codes[i]);
            continue;
        }
        // An item: a pause, or a byte pair that is no key and is not sent.
        if (i + 1 < codes.size() && codes[i + 1] >= kFirstPause && codes[i + 1] <= kLastPause) {
            // The pause is (code − 0x50) · 100 ms, so 0x51 gives 100 ms and 0x5F gives 1500 ms. It
            // delays the following bytes by that much.
            const int ms = (codes[i + 1] - 0x50) * kPauseStepMs;
            const std::int64_t at = std::max(mNow, mSendAt);
            queueOutput({FirmwareOutput::Kind::Pause, at, 0, ms, 0});
            mSendAt = at + static_cast<std::int64_t>(ms) * 1000;
        }
        // Skips the byte after the prefix whether or not it was a pause. A prefix that is the last
        // byte simply ends the loop.
        ++i;
    }
}

bool KeyboardFirmware::Press(int x, int y)
{
    const int index = keyIndex(x, y);
    if (index < 0)
        return false;
    // A second press of a held key neither resends nor resets repeat.
    if (mHeld.count(index))
        return true;
    HeldKey held;
    held.LevelBefore = mLevel;
    // The record is fixed at press time, so the release sends the same record's release bytes even
    // if the level changes while the key is held.
    held.Taken = keyRecord(index, mLevel);
    mHeld[index] = held;
    // Typematic repeat belongs to the key pressed last.
    mRepeatKey.reset();
    if (!held.Taken)
        return true;
    const Record& record = *held.Taken;
    if (isSwitch(record.Press)) {
        // Codes 0..3 and 0x10..0x13 select level code & 3. 0x30 and 0x40 step up or down, stopping
        // at the top level or 0. Out-of-range or unchanged levels are ignored by changeLevel, and
        // switches send no click.
        const std::uint8_t code = record.Press[1];
        if (code <= 0x03 || (code >= 0x10 && code <= 0x13))
            changeLevel(code & 0x03);
        else if (code == 0x30)
            changeLevel(std::min(mLevel + 1, mMaxLevel));
        else if (code == 0x40)
            changeLevel(std::max(mLevel - 1, 0));
        return true;
    }
    // Bit 0 enables repeat, and the rest give the click length in 100 ms units. For example, flags
    // 0x05 give a 200 ms click and repeat starting 500 ms later.
    if (record.Flags != kNoFlags) {
        if (record.Flags >> 1)
            queueOutput({FirmwareOutput::Kind::Click, mNow, 0, (record.Flags >> 1) * kPauseStepMs, 0});
        if (record.Flags & 1) {
            mRepeatKey = index;
            mNextRepeat = mNow + kRepeatDelayUs;
        }
    }
    sendCodes(record.Press);
    return true;
}

bool KeyboardFirmware::Release(int x, int y)
{
    const int index = keyIndex(x, y);
    if (index < 0)
        return false;
    const auto it = mHeld.find(index);
    if (it == mHeld.end())
        return true;
    const HeldKey held = it->second;
    mHeld.erase(it);
    if (mRepeatKey == index)
        mRepeatKey.reset();
    if (!held.Taken)
        return true;
    const Record& record = *held.Taken;
    // A switch whose release bytes are the prefix followed by kTemporaryReturn restores the level
    // that was in effect before its press. Other switches keep the new level.
    if (isSwitch(record.Press)) {
        if (record.Release.size() == 2 && record.Release[0] == kItemPrefix && record.Release[1] == kTemporaryReturn)
            changeLevel(held.LevelBefore);
        return true;
    }
    sendCodes(record.Release);
    return true;
}

void KeyboardFirmware::sendCharacter(char c)
{
    const std::optional<AsciiKey> key = KeyOfAscii(c);
    if (!key)
        return;
    // Sends a full make-and-break of the character's set 2 key, wrapped in a left Shift make and
    // break when the character needs Shift.
    if (key->Shift)
        sendByte(set2::kLeftShift);
    sendByte(key->Set2);
    sendByte(set2::kReleasePrefix);
    sendByte(key->Set2);
    if (key->Shift) {
        sendByte(set2::kReleasePrefix);
        sendByte(set2::kLeftShift);
    }
}

std::string KeyboardFirmware::Swipe(const std::array<std::string, 4>& tracks)
{
    if (!Runs())
        return {};
    // All four tracks are checked before anything is queued, so a rejected swipe sends nothing.
    // The start character and '?' are refused as data because the firmware adds them itself.
    for (int t = 0; t < 4; ++t) {
        const TrackCoding coding = codingOf(t);
        for (char c : tracks[t]) {
            if (c < coding.First || c > coding.Last || c == coding.Start || c == '?')
                return "Дорожка " + std::to_string(t + 1) + ": символ \"" + std::string(1, c)
                    + "\" не может быть записан на карту.";
        }
    }
    // The four card words follow the key table directly.
    const std::size_t cardTable = 4 + 2 * static_cast<std::size_t>(mKeys) * (mMaxLevel + 1);
    for (int t = 0; t < 4; ++t) {
        if (!(mTracks & (1 << t)) || tracks[t].empty())
            continue;
        const std::optional<Record> record = recordAt(word(cardTable + 2 * t));
        if (!record)
            continue;
        const TrackCoding coding = codingOf(t);
        const bool sentinels = (record->Flags & 1) != 0;
        const bool lrc = (record->Flags & 2) != 0;
        sendCodes(record->Press);
        if (sentinels)
            sendCharacter(coding.Start);
        // The check covers the start character, the data and '?', even when sentinels are not
        // sent. On track 2, for data "1": 11 ^ 1 ^ 15 = 5, so '5' is sent.
        std::uint8_t check = (coding.Start - coding.First) & coding.Mask;
        for (char c : tracks[t]) {
            sendCharacter(c);
            check ^= (c - coding.First) & coding.Mask;
        }
        check ^= ('?' - coding.First) & coding.Mask;
        if (sentinels)
            sendCharacter('?');
        if (lrc)
            sendCharacter(static_cast<char>(coding.First + check));
        sendCodes(record->Release);
    }
    return {};
}

void KeyboardFirmware::fireRepeats(std::int64_t until)
{
    // mRepeatKey is only set for a key with a record and is cleared on its release, so the lookup
    // of the held key and its record finds both.
    while (mRepeatKey && mNextRepeat <= until) {
        mNow = mNextRepeat;
        mNextRepeat += kRepeatPeriodUs;
        // A repeat that comes while earlier bytes are still leaving is dropped, so repeats never pile up.
        if (mSendAt > mNow)
            continue;
        const HeldKey& held = mHeld.at(*mRepeatKey);
        sendCodes(held.Taken->Press);
    }
}

void KeyboardFirmware::Advance(std::int64_t us)
{
    if (us <= 0)
        return;
    const std::int64_t until = mNow + us;
    fireRepeats(until);
    mNow = until;
}

void KeyboardFirmware::RunUntilIdle()
{
    // Advances to the later of mSendAt and the last queued output. Because mSendAt is one interval
    // past the last byte, this runs that extra interval as well. When nothing is pending the step
    // is not positive and Advance ignores it.
    Advance(std::max<std::int64_t>(mSendAt, mQueue.empty() ? 0 : mQueue.back().AtUs) - mNow);
}

std::vector<FirmwareOutput> KeyboardFirmware::Take()
{
    std::vector<FirmwareOutput> out;
    // The queue is time-ordered, so it can stop at the first output not yet due.
    while (!mQueue.empty() && mQueue.front().AtUs <= mNow) {
        out.push_back(mQueue.front());
        mQueue.pop_front();
    }
    return out;
}

} // namespace vm
