#pragma once

// The keyboard's own program: runs a device image the way the keyboard does. Key-matrix presses and
// releases, card swipes and the passing of time go in; the scan code set 2 bytes the keyboard sends, its
// pauses, clicks and level changes come out. The clock is the caller's, so a run is fully deterministic.
// docs/keyboard-firmware.md describes the behaviour in full.
#include "core/device/deviceimage.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// One thing the keyboard did, at a time on the firmware's clock (microseconds since power-on).
struct FirmwareOutput {
    enum class Kind { Byte, Pause, Click, Level };

    Kind What = Kind::Byte;
    std::int64_t AtUs = 0;
    std::uint8_t Byte = 0; // Byte: the set 2 byte sent
    int Millis = 0;        // Pause: its length; Click: its duration
    int Level = 0;         // Level: the level now in effect

    bool operator==(const FirmwareOutput&) const = default;
};

class KeyboardFirmware {
public:
    // Typematic defaults of a PS/2 keyboard.
    static constexpr std::int64_t kRepeatDelayUs = 500'000;
    static constexpr std::int64_t kRepeatPeriodUs = 100'000;
    // The code interval of the information record counts in steps of 1.6 ms.
    static constexpr std::int64_t kIntervalStepUs = 1'600;

    // `image` as stored (CRC byte included); `rows` is the model's row count H + 1, which gives the key
    // index x * rows + y; `codeInterval` the information record's interval in 1.6 ms steps.
    KeyboardFirmware(DeviceImage image, int rows, int codeInterval);

    // Empty when the image can be run; otherwise why it cannot (the keyboard then sends nothing).
    const std::string& Error() const { return mError; }
    bool Runs() const { return mError.empty(); }

    int Level() const { return mLevel; }
    int MaxLevel() const { return mMaxLevel; }
    int KeyCount() const { return mKeys; }
    int TrackMask() const { return mTracks; }

    // False for a position outside the matrix. Pressing a held key or releasing a free one does nothing.
    bool Press(int x, int y);
    bool Release(int x, int y);
    bool IsHeld(int x, int y) const;
    bool AnyHeld() const { return !mHeld.empty(); }

    // The data of card tracks 1..4 (empty: not on the card), without start and stop symbols. Gives an
    // error text and sends nothing when a track holds a character its coding cannot carry.
    std::string Swipe(const std::array<std::string, 4>& tracks);

    void Advance(std::int64_t us);
    // Advances until everything queued is sent (no further: a held key repeats only while time passes).
    void RunUntilIdle();
    std::int64_t Now() const { return mNow; }

    // Everything done up to now, in time order, taken out of the firmware.
    std::vector<FirmwareOutput> Take();

private:
    struct Record {
        std::size_t Offset = 0;
        std::uint8_t Flags = 0;
        std::vector<std::uint8_t> Press;
        std::vector<std::uint8_t> Release;
    };
    struct HeldKey {
        std::optional<Record> Taken; // nothing for the empty record
        int LevelBefore = 0;
    };

    void validate();
    std::optional<Record> recordAt(std::size_t offset) const;
    std::optional<Record> keyRecord(int index, int level) const;
    std::uint16_t word(std::size_t offset) const;
    int keyIndex(int x, int y) const;

    void changeLevel(int level);
    void queueOutput(FirmwareOutput output);
    void sendByte(std::uint8_t byte);
    void sendCodes(const std::vector<std::uint8_t>& codes);
    void sendCharacter(char c);
    void fireRepeats(std::int64_t until);

    DeviceImage mImage;
    int mRows = 1;
    std::int64_t mIntervalUs = 0;
    std::string mError;
    int mKeys = 0;
    int mMaxLevel = 0;
    int mTracks = 0;

    std::int64_t mNow = 0;
    std::int64_t mSendAt = 0; // when the next byte may leave
    int mLevel = 0;
    std::map<int, HeldKey> mHeld;
    std::optional<int> mRepeatKey;
    std::int64_t mNextRepeat = 0;
    std::deque<FirmwareOutput> mQueue;
};

} // namespace vm
