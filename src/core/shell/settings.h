#pragma once

#include "core/shell/recentfilelist.h"

#include <array>
#include <cstdint>
#include <string>

namespace vm {

class SettingsStore;

// The program's user settings. Created once at start-up, loaded from the
// store, read by everybody through the accessors, saved at program end.
class Settings {
public:
    // The fifteen values kept as bytes, in the order they are read and written.
    enum Value : int {
        DownloadIgnoreEmptyKeys,
        TabKey,
        IsStartInfo,
        LoadReadWriteMode,
        IsStartTipOfDay,
        IsSaveBeforeDownload,
        IsAutosave,
        AutosaveValue,
        IsDownloadFromSelection,
        IsCheckLayout,
        IsUploadInSelection,
        IsUploadInCard,
        IsTestAfterDownload,
        IsShowDownloadParameters,
        GroupDownloadMode,
        ValueCount
    };

    static constexpr int kMinAutosave = 5;
    static constexpr int kMaxAutosave = 60;

    // Value names in the store.
    static const char* valueName(Value value);
    static std::uint8_t defaultOf(Value value);
    static constexpr const char* kReopenCount = "reopen count";
    static constexpr const char* kReopen = "reopen";           // followed by 1 .. 10
    static constexpr const char* kLayoutsPath = "layouts path";
    static constexpr const char* kAudioFile = "audio file";
    // Read apart from the fifteen values: a store written before it existed keeps its other settings.
    static constexpr const char* kVerifyAfterDownload = "is verify after download";

    // defaultLayoutsPath: what "layouts path" is when nothing is stored (see
    // defaultLayoutsFolder in core/shell/exepath.h).
    explicit Settings(std::string defaultLayoutsPath);

    // Reads every setting. When an integer is missing or unreadable, reading
    // stops and everything but "is upload in card" goes back to its default;
    // the result is then false.
    bool load(const SettingsStore& store);
    // Writes every setting (never "ExePath"); false when the store could not be written.
    bool save(SettingsStore& store) const;
    // Every setting but "is upload in card" to its default.
    void resetToDefaults();

    // Flags report "on" for the stored value 1 only and store exactly 1 or 0.
    bool downloadIgnoreEmptyKeys() const { return flag(DownloadIgnoreEmptyKeys); }
    void setDownloadIgnoreEmptyKeys(bool on) { setFlag(DownloadIgnoreEmptyKeys, on); }
    bool isStartInfo() const { return flag(IsStartInfo); }
    void setStartInfo(bool on) { setFlag(IsStartInfo, on); }
    bool isStartTipOfDay() const { return flag(IsStartTipOfDay); }
    void setStartTipOfDay(bool on) { setFlag(IsStartTipOfDay, on); }
    bool isSaveBeforeDownload() const { return flag(IsSaveBeforeDownload); }
    void setSaveBeforeDownload(bool on) { setFlag(IsSaveBeforeDownload, on); }
    bool isAutosave() const { return flag(IsAutosave); }
    void setAutosave(bool on) { setFlag(IsAutosave, on); }
    bool isDownloadFromSelection() const { return flag(IsDownloadFromSelection); }
    void setDownloadFromSelection(bool on) { setFlag(IsDownloadFromSelection, on); }
    bool isCheckLayout() const { return flag(IsCheckLayout); }
    void setCheckLayout(bool on) { setFlag(IsCheckLayout, on); }
    bool isUploadInSelection() const { return flag(IsUploadInSelection); }
    void setUploadInSelection(bool on) { setFlag(IsUploadInSelection, on); }
    bool isUploadInCard() const { return flag(IsUploadInCard); }
    void setUploadInCard(bool on) { setFlag(IsUploadInCard, on); }
    bool isTestAfterDownload() const { return flag(IsTestAfterDownload); }
    void setTestAfterDownload(bool on) { setFlag(IsTestAfterDownload, on); }
    bool isShowDownloadParameters() const { return flag(IsShowDownloadParameters); }
    void setShowDownloadParameters(bool on) { setFlag(IsShowDownloadParameters, on); }

    // Index settings: 0..5 ("Esc", "Tab", "F11", "Пробел", "Левый Control", "Нет"),
    // 0..1 (normal, protected), 0..2 (master key only, copy master, ignore groups).
    // A setter ignores a value outside the range and says so with false.
    int tabKey() const { return mValues[TabKey]; }
    bool setTabKey(int index) { return setIndex(TabKey, index); }
    int loadReadWriteMode() const { return mValues[LoadReadWriteMode]; }
    bool setLoadReadWriteMode(int mode) { return setIndex(LoadReadWriteMode, mode); }
    int groupDownloadMode() const { return mValues[GroupDownloadMode]; }
    bool setGroupDownloadMode(int mode) { return setIndex(GroupDownloadMode, mode); }

    // Autosave period in minutes, always within 5..60 (the setter clamps).
    int autosaveValue() const { return mValues[AutosaveValue]; }
    void setAutosaveValue(int minutes);

    // The raw byte of one of the fifteen values, as it is stored.
    std::uint8_t rawValue(Value value) const { return mValues[value]; }

    const std::string& layoutsPath() const { return mLayoutsPath; }
    void setLayoutsPath(std::string path) { mLayoutsPath = std::move(path); }
    const std::string& audioFile() const { return mAudioFile; }
    void setAudioFile(std::string path) { mAudioFile = std::move(path); }
    // After a download the image is read back and compared byte by byte; on by default.
    bool isVerifyAfterDownload() const { return mVerifyAfterDownload; }
    void setVerifyAfterDownload(bool on) { mVerifyAfterDownload = on; }

    RecentFileList& recentFiles() { return mRecent; }
    const RecentFileList& recentFiles() const { return mRecent; }

    const std::string& defaultLayoutsPath() const { return mDefaultLayoutsPath; }

private:
    bool flag(Value value) const { return mValues[value] == 1; }
    void setFlag(Value value, bool on) { mValues[value] = on ? 1 : 0; }
    bool setIndex(Value value, int index);
    // The byte a stored integer leaves in memory.
    static std::uint8_t storedByte(Value value, std::int32_t stored);

    std::string mDefaultLayoutsPath;
    std::array<std::uint8_t, ValueCount> mValues {};
    RecentFileList mRecent;
    std::string mLayoutsPath;
    std::string mAudioFile;
    bool mVerifyAfterDownload = true;
};

} // namespace vm
