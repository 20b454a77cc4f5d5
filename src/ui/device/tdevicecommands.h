#pragma once

#include "core/device/deviceoperation.h"
#include "core/device/tiothread.h"

#include <QObject>

#include <functional>
#include <string>

class QLabel;
class QWidget;

namespace vm {

class DeviceLibrary;
class KbDesc;
class ModelCatalog;
class Prompter;
class Settings;
class TDocument;
class TfmEmulator;
class TfmGrid;
class TfmIBD;
class TfmInfo;
class TfmProgress;
class TfmTest;

// The main window's device commands: writing the active layout into the keyboard ("&Загрузка"), reading
// it back ("&Чтение"), clearing the keyboard's memory ("&Очистка памяти"), the device information
// ("Информ&ация") and the scan-code interval ("&Интервал").
class TDeviceCommands : public QObject
{
    Q_OBJECT

public:
    // The main window's save of a layout window (no save-as): true when saved.
    using SaveLayout = std::function<bool(TfmGrid*)>;
    // The active layout window, or null.
    using ActiveLayout = std::function<TfmGrid*()>;

    // Everything given must outlive the commands; `owner` owns the windows. exePath: the program folder
    // with its trailing separator.
    TDeviceCommands(DeviceLibrary& device, KbDesc& models, std::string exePath, const Settings& settings,
                    Prompter& prompter, SaveLayout save, QWidget* owner);
    // Takes its windows along: they use the library and the models, which may go right after.
    ~TDeviceCommands() override;

    // The layout of `window` into the keyboard, from its selection's top-left cell; saved first when the
    // settings ask for it and it has unsaved changes (a failed save still goes on, as the file is not
    // what is written). The test window follows a download that succeeded, when the settings ask for it.
    DeviceOutcome Download(TfmGrid* window);
    // The keyboard's layout into the window's layout at its selection, with an undo snapshot first.
    DeviceOutcome Upload(TfmGrid* window);
    // Reads the keyboard into a scratch layout and lists in the window's remark list every key, level and
    // card track where the window's layout (as it would be written) differs; says so when nothing does.
    // The number of differences, or -1 when the keyboard could not be read.
    int Compare(TfmGrid* window);
    // Empties the keyboard's memory after the user agreed; NotRun when he did not.
    DeviceOutcome Clear();

    // Detects the keyboard and shows what it holds; failures are reported and show no window.
    void Information();
    // Lets the user choose the interval and sends it to the keyboard; the active layout (when one is
    // open) takes the chosen interval whether the keyboard answered or not. True after OK.
    bool Interval(TDocument* active);

    // The status-bar panel that says in one line how the last download, upload or clearing ended; the
    // main window puts it into its status bar.
    QLabel* OutcomePanel() const { return mOutcomePanel; }

    TfmInfo* InfoWindow() const { return mInfo; }
    TfmIBD* IntervalDialog() const { return mInterval; }
    TfmProgress* ProgressDialog() const { return mProgress; }
    TfmTest* TestWindow() const { return mTest; }
    // Null until the emulator was first shown.
    TfmEmulator* Emulator() const { return mEmulator; }
    // Where the emulator finds the layout to try and the models it may be compiled for (may be null).
    void SetLayoutSource(ActiveLayout activeLayout, const ModelCatalog* catalog);
    // "Эмулятор клавиатуры".
    void ShowEmulator();
    // "&Тестирование": shows the test window with its codes field ready to capture.
    void ShowTestWindow();

private:
    // Puts how the operation ended into the outcome panel; returns the outcome.
    DeviceOutcome report(DeviceMode mode, DeviceOutcome outcome);
    void showOutcome(const std::string& line);

    DeviceLibrary& mDevice;
    KbDesc& mModels;
    const Settings& mSettings;
    Prompter& mPrompter;
    TfmInfo* mInfo = nullptr;
    TfmIBD* mInterval = nullptr;
    TfmProgress* mProgress = nullptr;
    TfmTest* mTest = nullptr;
    TfmEmulator* mEmulator = nullptr;
    std::function<void()> mMakeEmulator;
    ActiveLayout mActiveLayout;
    const ModelCatalog* mCatalog = nullptr;
    QLabel* mOutcomePanel = nullptr;
    SaveLayout mSave;
};

} // namespace vm
