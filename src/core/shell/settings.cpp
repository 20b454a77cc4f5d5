/*
 * Keeps the fifteen byte values in an array indexed by Value, with their store names, defaults and
 * ranges in the parallel kValues table, next to the recent files and three further settings. load
 * reads the byte values, then the recent list, then the paths and the verify flag, mending
 * out-of-range bytes through storedByte. save writes the same names back and reports only what
 * flush returns.
 */
#include "core/shell/settings.h"

#include "core/shell/settingsstore.h"

#include <algorithm>

namespace vm {

namespace {

struct ValueInfo {
    const char* name;
    std::uint8_t defaultValue;
    int highest;   // highest valid value of an index; 0 for flags and the period
};

// The order must match the Value enum, since the accessors, load and save all index this table by
// that number.
constexpr std::array<ValueInfo, Settings::ValueCount> kValues = {{
    {"download ignore empty keys", 1, 0},
    {"tab key", 0, 5},
    {"is start info", 1, 0},
    {"load readwrite mode", 0, 1},
    {"is start tip of day", 1, 0},
    {"is save before download", 1, 0},
    {"is autosave", 0, 0},
    {"autosave value", 5, 0},
    {"is download from selection", 0, 0},
    {"is check layout", 1, 0},
    {"is upload in selection", 0, 0},
    {"is upload in card", 0, 0},
    {"is test after download", 1, 0},
    {"is show download parameters", 1, 0},
    {"group download mode", 0, 2},
}};

} // namespace

const char* Settings::valueName(Value value)
{
    return kValues[value].name;
}

std::uint8_t Settings::defaultOf(Value value)
{
    return kValues[value].defaultValue;
}

Settings::Settings(std::string defaultLayoutsPath)
    : mDefaultLayoutsPath(std::move(defaultLayoutsPath))
{
    // resetToDefaults skips this value, so it is set here first; otherwise it would keep the
    // array's starting zero rather than its table default.
    mValues[IsUploadInCard] = defaultOf(IsUploadInCard);
    resetToDefaults();
}

void Settings::resetToDefaults()
{
    for (int i = 0; i < ValueCount; ++i)
        if (i != IsUploadInCard)
            mValues[i] = kValues[i].defaultValue;
    mRecent.clear();
    mLayoutsPath = mDefaultLayoutsPath;
    mAudioFile.clear();
    mVerifyAfterDownload = true;
}

std::uint8_t Settings::storedByte(Value value, std::int32_t stored)
{
    // Flags keep their byte as stored (only 1 means on). An index or period out
    // of its range would steer the program somewhere undefined (a zero-minute
    // autosave, a group mode nobody knows), so those are mended here.
    if (value == AutosaveValue)
        return static_cast<std::uint8_t>(std::clamp<std::int32_t>(stored, kMinAutosave, kMaxAutosave));
    // Example: a stored tab key of 7 is above its highest value 5 and gives the default 0, while a
    // group mode of 2 is kept.
    if (kValues[value].highest > 0)
        return stored >= 0 && stored <= kValues[value].highest ? static_cast<std::uint8_t>(stored)
                                                                : kValues[value].defaultValue;
    // Flags keep only the low byte, so a stored 2 reads as off and 257 as on.
    return static_cast<std::uint8_t>(stored & 0xFF);
}

bool Settings::load(const SettingsStore& store)
{
    for (int i = 0; i < ValueCount; ++i) {
        const Value value = static_cast<Value>(i);
        std::optional<std::int32_t> stored = store.readInteger("", valueName(value));
        // A failure also resets the values already read in this loop, except "is upload in card",
        // which keeps its read byte when it came before the failing value.
        if (!stored) {
            resetToDefaults();
            return false;
        }
        mValues[i] = storedByte(value, *stored);
    }

    std::optional<std::int32_t> count = store.readInteger("", kReopenCount);
    if (!count) {
        resetToDefaults();
        return false;
    }
    // The program never writes more than ten; a larger count reads as ten.
    const int entries = std::clamp<std::int32_t>(*count, 0, RecentFileList::kMaxEntries);
    std::vector<std::string> recent;
    for (int i = 1; i <= entries; ++i)
        recent.push_back(store.readString("", kReopen + std::to_string(i)).value_or(std::string()));
    mRecent.assign(std::move(recent));

    mLayoutsPath = store.readString("", kLayoutsPath).value_or(std::string());
    if (mLayoutsPath.empty())
        mLayoutsPath = mDefaultLayoutsPath;
    mAudioFile = store.readString("", kAudioFile).value_or(std::string());
    // A store without this value leaves verification on.
    mVerifyAfterDownload = store.readInteger("", kVerifyAfterDownload).value_or(1) != 0;
    return true;
}

bool Settings::save(SettingsStore& store) const
{
    for (int i = 0; i < ValueCount; ++i)
        store.writeInteger("", valueName(static_cast<Value>(i)), mValues[i]);
    // Entries are numbered from 1, as load expects.
    store.writeInteger("", kReopenCount, mRecent.count());
    for (int i = 0; i < mRecent.count(); ++i)
        store.writeString("", kReopen + std::to_string(i + 1), mRecent.entries()[i]);
    store.writeString("", kLayoutsPath, mLayoutsPath);
    store.writeString("", kAudioFile, mAudioFile);
    store.writeInteger("", kVerifyAfterDownload, mVerifyAfterDownload ? 1 : 0);
    return store.flush();
}

bool Settings::setIndex(Value value, int index)
{
    // Example: group download mode accepts 0..2, so 3 and -1 are refused and the old byte stays.
    if (index < 0 || index > kValues[value].highest)
        return false;
    mValues[value] = static_cast<std::uint8_t>(index);
    return true;
}

void Settings::setAutosaveValue(int minutes)
{
    mValues[AutosaveValue] = static_cast<std::uint8_t>(std::clamp(minutes, kMinAutosave, kMaxAutosave));
}

} // namespace vm
