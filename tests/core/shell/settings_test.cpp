/*
 * Tests Settings, which holds the program's options with their defaults, reads them from a
 * settings store in load and writes them in save. A load that finds any integer value missing or
 * unreadable returns false and resets every value to its default except IsUploadInCard. A missing
 * verify value, layouts path or audio file resets nothing. The recent file list is stored as a
 * count plus numbered reopen entries. All tests run against MemorySettingsStore.
 */
#include "core/shell/settings.h"

#include "core/device/deviceoptions.h"
#include "core/shell/memorysettingsstore.h"

#include <gtest/gtest.h>

using vm::MemorySettingsStore;
using vm::Settings;

namespace {

// Settings uses this folder as the default layouts path, which expectDefaults checks.
const std::string kExeFolder = "/opt/vormatic";

// A store as the program leaves it after a run with every setting changed.
MemorySettingsStore changedStore()
{
    Settings s(kExeFolder);
    s.setDownloadIgnoreEmptyKeys(false);
    s.setTabKey(3);
    s.setStartInfo(false);
    s.setLoadReadWriteMode(1);
    s.setStartTipOfDay(false);
    s.setSaveBeforeDownload(false);
    s.setAutosave(true);
    s.setAutosaveValue(17);
    s.setDownloadFromSelection(true);
    s.setCheckLayout(false);
    s.setUploadInSelection(true);
    s.setUploadInCard(true);
    s.setTestAfterDownload(false);
    s.setShowDownloadParameters(false);
    s.setGroupDownloadMode(2);
    s.setLayoutsPath("/home/anna/раскладки");
    s.setAudioFile("/home/anna/done.wav");
    s.setVerifyAfterDownload(false);
    // b is added before a, so a ends up first and is written as reopen1.
    s.recentFiles().add("/home/anna/b.vmd");
    s.recentFiles().add("/home/anna/a.vmd");
    MemorySettingsStore store;
    EXPECT_TRUE(s.save(store));
    return store;
}

void expectDefaults(const Settings& s)
{
    for (int i = 0; i < Settings::ValueCount; ++i) {
        const auto v = static_cast<Settings::Value>(i);
        // IsUploadInCard is skipped because a reset keeps its value instead of restoring the
        // default.
        if (v != Settings::IsUploadInCard) {
            EXPECT_EQ(s.rawValue(v), Settings::defaultOf(v)) << Settings::valueName(v);
        }
    }
    EXPECT_EQ(s.recentFiles().count(), 0);
    EXPECT_EQ(s.layoutsPath(), kExeFolder);
    EXPECT_EQ(s.audioFile(), "");
}

class FailingStore : public MemorySettingsStore {
public:
    // A store whose flush fails lets the test see save report the failure.
    bool flush() override { return false; }
};

} // namespace

TEST(Settings, FirstStartWithEmptyKeyGivesDefaults)
{
    Settings s(kExeFolder);
    MemorySettingsStore empty;
    // An empty store fails to load, because its integers are missing, and leaves the defaults in
    // place.
    EXPECT_FALSE(s.load(empty));
    expectDefaults(s);
    EXPECT_TRUE(s.downloadIgnoreEmptyKeys());
    EXPECT_EQ(s.tabKey(), 0);
    EXPECT_TRUE(s.isStartInfo());
    EXPECT_EQ(s.loadReadWriteMode(), 0);
    EXPECT_TRUE(s.isStartTipOfDay());
    EXPECT_TRUE(s.isSaveBeforeDownload());
    EXPECT_FALSE(s.isAutosave());
    EXPECT_EQ(s.autosaveValue(), 5);
    EXPECT_FALSE(s.isDownloadFromSelection());
    EXPECT_TRUE(s.isCheckLayout());
    EXPECT_FALSE(s.isUploadInSelection());
    EXPECT_FALSE(s.isUploadInCard());
    EXPECT_TRUE(s.isTestAfterDownload());
    EXPECT_TRUE(s.isShowDownloadParameters());
    EXPECT_EQ(s.groupDownloadMode(), 0);
}

TEST(Settings, SaveWritesTheNamedValuesAndLoadReadsThemBack)
{
    MemorySettingsStore store = changedStore();
    // Each value is written as an integer under its spoken name in the section with the empty
    // name, with flags as 0 or 1.
    const std::pair<const char*, int> integers[] = {
        {"download ignore empty keys", 0}, {"tab key", 3}, {"is start info", 0}, {"load readwrite mode", 1},
        {"is start tip of day", 0}, {"is save before download", 0}, {"is autosave", 1}, {"autosave value", 17},
        {"is download from selection", 1}, {"is check layout", 0}, {"is upload in selection", 1},
        {"is upload in card", 1}, {"is test after download", 0}, {"is show download parameters", 0},
        {"group download mode", 2}, {"reopen count", 2}, {"is verify after download", 0}};
    for (const auto& [name, value] : integers)
        EXPECT_EQ(store.readInteger("", name), value) << name;
    // The recent list is written as reopen count and then reopen1 onward, in list order, with the
    // raised paths.
    EXPECT_EQ(store.readString("", "reopen1"), "/HOME/ANNA/A.VMD");
    EXPECT_EQ(store.readString("", "reopen2"), "/HOME/ANNA/B.VMD");
    EXPECT_EQ(store.readString("", "layouts path"), "/home/anna/раскладки");
    EXPECT_EQ(store.readString("", "audio file"), "/home/anna/done.wav");
    EXPECT_FALSE(store.contains("", "ExePath"));
    // 17 integers, two reopen paths, the layouts path and the audio file make 21 entries; the
    // program folder itself is not stored.
    EXPECT_EQ(store.size(), 21u);

    Settings s(kExeFolder);
    ASSERT_TRUE(s.load(store));
    EXPECT_FALSE(s.downloadIgnoreEmptyKeys());
    EXPECT_EQ(s.tabKey(), 3);
    EXPECT_FALSE(s.isStartInfo());
    EXPECT_EQ(s.loadReadWriteMode(), 1);
    EXPECT_FALSE(s.isStartTipOfDay());
    EXPECT_FALSE(s.isSaveBeforeDownload());
    EXPECT_TRUE(s.isAutosave());
    EXPECT_EQ(s.autosaveValue(), 17);
    EXPECT_TRUE(s.isDownloadFromSelection());
    EXPECT_FALSE(s.isCheckLayout());
    EXPECT_TRUE(s.isUploadInSelection());
    EXPECT_TRUE(s.isUploadInCard());
    EXPECT_FALSE(s.isTestAfterDownload());
    EXPECT_FALSE(s.isShowDownloadParameters());
    EXPECT_EQ(s.groupDownloadMode(), 2);
    EXPECT_EQ(s.recentFiles().entries(), (std::vector<std::string> {"/HOME/ANNA/A.VMD", "/HOME/ANNA/B.VMD"}));
    EXPECT_EQ(s.layoutsPath(), "/home/anna/раскладки");
    EXPECT_EQ(s.audioFile(), "/home/anna/done.wav");
    EXPECT_FALSE(s.isVerifyAfterDownload());
}

// A store written before verifying existed has no such value: verifying is on and nothing else is reset.
TEST(Settings, AMissingVerifyValueIsOnAndResetsNothing)
{
    MemorySettingsStore store = changedStore();
    store.remove("", Settings::kVerifyAfterDownload);
    Settings s(kExeFolder);
    EXPECT_TRUE(s.load(store));
    EXPECT_TRUE(s.isVerifyAfterDownload());
    EXPECT_EQ(s.tabKey(), 3);
    EXPECT_EQ(vm::DeviceOptions::From(s).VerifyAfterDownload, true);
    s.setVerifyAfterDownload(false);
    EXPECT_FALSE(vm::DeviceOptions::From(s).VerifyAfterDownload);
}

// Any integer missing or unreadable resets everything; "is upload in card" keeps
// what it had, which is the stored value once reading has passed it.
TEST(Settings, MissingOrUnreadableIntegerResetsAllButUploadInCard)
{
    // Each named value and the recent list's count is damaged in turn, once with every kind of
    // damage.
    std::vector<std::string> names;
    for (int i = 0; i < Settings::ValueCount; ++i)
        names.push_back(Settings::valueName(static_cast<Settings::Value>(i)));
    names.push_back("reopen count");

    for (std::size_t i = 0; i < names.size(); ++i) {
        // An over-long number counts as unreadable, just like letters, an empty string or a
        // fraction.
        for (const char* damage : {"missing", "abc", "", "1.5", "99999999999"}) {
            SCOPED_TRACE(names[i] + " " + damage);
            MemorySettingsStore store = changedStore();
            if (std::string(damage) == "missing")
                store.remove("", names[i]);
            else
                store.writeString("", names[i], damage);
            Settings s(kExeFolder);
            EXPECT_FALSE(s.load(store));
            expectDefaults(s);
            // Values are read in enum order. Damage to a value after IsUploadInCard comes after
            // the stored true has been read, and that true survives the reset. Damage at or before
            // it leaves the constructor's false. reopen count, added last, comes after it.
            EXPECT_EQ(s.isUploadInCard(), i > Settings::IsUploadInCard);
        }
    }
}

TEST(Settings, ResetLeavesUploadInCardAsItWas)
{
    Settings s(kExeFolder);
    s.setUploadInCard(true);
    s.setTabKey(4);
    MemorySettingsStore empty;
    // The empty store fails and resets tab key to 0, but the upload-in-card true set earlier
    // stays.
    s.load(empty);
    EXPECT_TRUE(s.isUploadInCard());
    EXPECT_EQ(s.tabKey(), 0);
}

TEST(Settings, FlagIsOnOnlyForOneAndKeepsItsStoredByte)
{
    // A flag is on only when its low byte is 1, so 257 counts as on and 2 as off.
    for (const auto& [stored, on] : std::vector<std::pair<int, bool>> {{1, true}, {0, false}, {2, false}, {257, true}}) {
        SCOPED_TRACE(stored);
        MemorySettingsStore store = changedStore();
        store.writeInteger("", "is check layout", stored);
        Settings s(kExeFolder);
        ASSERT_TRUE(s.load(store));
        EXPECT_EQ(s.isCheckLayout(), on);

        MemorySettingsStore out;
        s.save(out);
        // An unchanged flag is saved as its stored low byte, so 257 becomes 1 and 2 stays 2;
        // setting the flag writes 1.
        EXPECT_EQ(out.readInteger("", "is check layout"), stored & 0xFF);
        s.setCheckLayout(true);
        s.save(out);
        EXPECT_EQ(out.readInteger("", "is check layout"), 1);
    }
}

TEST(Settings, IndexOutOfRangeReadsAsDefaultAndPeriodIsClamped)
{
    // Tab key accepts 0 to 5, load mode 0 to 1 and group mode 0 to 2; a value outside its range
    // reads as 0, the default. The autosave period is clamped into 5 to 60 instead.
    struct Case {
        const char* name;
        int stored;
        int expected;
    } cases[] = {
        {"tab key", 5, 5},          {"tab key", 6, 0},           {"tab key", -1, 0},
        {"load readwrite mode", 2, 0}, {"group download mode", 2, 2}, {"group download mode", 3, 0},
        {"autosave value", 0, 5},   {"autosave value", 4, 5},    {"autosave value", 60, 60},
        {"autosave value", 61, 60}, {"autosave value", -7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
        MemorySettingsStore store = changedStore();
        store.writeInteger("", c.name, c.stored);
        Settings s(kExeFolder);
        ASSERT_TRUE(s.load(store));
        const int actual = std::string(c.name) == "tab key" ? s.tabKey()
                         : std::string(c.name) == "load readwrite mode" ? s.loadReadWriteMode()
                         : std::string(c.name) == "group download mode" ? s.groupDownloadMode()
                                                                       : s.autosaveValue();
        EXPECT_EQ(actual, c.expected);
    }
}

TEST(Settings, SettersKeepValuesInRange)
{
    Settings s(kExeFolder);
    // The setters for these index values refuse an out-of-range value, return false and keep the
    // old one; the period setter clamps instead.
    EXPECT_FALSE(s.setTabKey(6));
    EXPECT_FALSE(s.setLoadReadWriteMode(-1));
    EXPECT_FALSE(s.setGroupDownloadMode(3));
    EXPECT_EQ(s.tabKey(), 0);
    EXPECT_EQ(s.loadReadWriteMode(), 0);
    EXPECT_EQ(s.groupDownloadMode(), 0);
    EXPECT_TRUE(s.setGroupDownloadMode(1));
    EXPECT_EQ(s.groupDownloadMode(), 1);
    s.setAutosaveValue(1);
    EXPECT_EQ(s.autosaveValue(), 5);
    s.setAutosaveValue(600);
    EXPECT_EQ(s.autosaveValue(), 60);
}

TEST(Settings, RecentListReadsAtMostTenAndMissingEntriesAsEmpty)
{
    // A count of zero or less gives an empty list, whatever entries exist. A count above ten reads
    // only the first ten. An entry the count covers but the store lacks reads as an empty path in
    // its place.
    struct Case {
        int count;
        std::vector<int> present;   // which "reopen" i exist
        std::vector<std::string> expected;
    } cases[] = {
        {0, {1, 2}, {}},
        {-3, {1}, {}},
        {2, {1, 2, 3}, {"F1", "F2"}},
        {3, {1, 3}, {"F1", "", "F3"}},
        {12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        MemorySettingsStore store = changedStore();
        store.remove("", "reopen1");
        store.remove("", "reopen2");
        store.writeInteger("", "reopen count", c.count);
        for (int i : c.present)
            store.writeString("", "reopen" + std::to_string(i), "F" + std::to_string(i));
        Settings s(kExeFolder);
        ASSERT_TRUE(s.load(store));
        EXPECT_EQ(s.recentFiles().entries(), c.expected);
    }
}

TEST(Settings, SaveLeavesStoredEntriesBeyondTheCount)
{
    MemorySettingsStore store = changedStore();
    store.writeString("", "reopen3", "/OLD.VMD");
    Settings s(kExeFolder);
    ASSERT_TRUE(s.load(store));
    s.recentFiles().remove("/home/anna/a.vmd");
    // Save writes the count and only the entries it covers. After a is removed, reopen count is 1,
    // while reopen2 keeps the B path it had and reopen3 stays as written.
    ASSERT_TRUE(s.save(store));
    EXPECT_EQ(store.readInteger("", "reopen count"), 1);
    EXPECT_EQ(store.readString("", "reopen1"), "/HOME/ANNA/B.VMD");
    EXPECT_EQ(store.readString("", "reopen2"), "/HOME/ANNA/B.VMD");
    EXPECT_EQ(store.readString("", "reopen3"), "/OLD.VMD");
}

TEST(Settings, EmptyOrMissingLayoutsPathIsTheExecutableFolder)
{
    // An empty layouts path is treated like a missing one. Neither that nor a missing audio file
    // fails the load or resets the tab key.
    for (bool missing : {true, false}) {
        MemorySettingsStore store = changedStore();
        if (missing)
            store.remove("", "layouts path");
        else
            store.writeString("", "layouts path", "");
        store.remove("", "audio file");
        Settings s(kExeFolder);
        EXPECT_TRUE(s.load(store));
        EXPECT_EQ(s.layoutsPath(), kExeFolder);
        EXPECT_EQ(s.audioFile(), "");
        EXPECT_EQ(s.tabKey(), 3);
    }
}

TEST(Settings, SaveReportsAStoreThatCannotBeWritten)
{
    Settings s(kExeFolder);
    FailingStore store;
    // save returns false when the store's flush fails.
    EXPECT_FALSE(s.save(store));
}
