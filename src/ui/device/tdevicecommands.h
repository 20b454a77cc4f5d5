#pragma once

#include <QObject>

class QWidget;

namespace vm {

class DeviceLibrary;
class KbDesc;
class Prompter;
class Settings;
class TDocument;
class TfmIBD;
class TfmInfo;

// The main window's device commands that need no layout: the device information ("Информ&ация")
// and the scan-code interval ("&Интервал").
class TDeviceCommands : public QObject
{
    Q_OBJECT

public:
    // Everything given must outlive the commands; `owner` owns the windows.
    TDeviceCommands(DeviceLibrary& device, const KbDesc& models, const Settings& settings, Prompter& prompter,
                    QWidget* owner);

    // Detects the keyboard and shows what it holds; failures are reported and show no window.
    void Information();
    // Lets the user choose the interval and sends it to the keyboard; the active layout (when one is
    // open) takes the chosen interval whether the keyboard answered or not. True after OK.
    bool Interval(TDocument* active);

    TfmInfo* InfoWindow() const { return mInfo; }
    TfmIBD* IntervalDialog() const { return mInterval; }

private:
    DeviceLibrary& mDevice;
    const KbDesc& mModels;
    const Settings& mSettings;
    Prompter& mPrompter;
    TfmInfo* mInfo = nullptr;
    TfmIBD* mInterval = nullptr;
};

} // namespace vm
