#pragma once

// The device information command and the scan-code interval, without their windows: reading what is known
// about the connected keyboard, the eighteen rows the information window shows, the device number, and
// sending a new interval.
#include "core/device/devicedatainfo.h"
#include "core/device/tkeyboardconfiguration.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vm {

class DeviceLibrary;
class DeviceOperationView;
class KbDesc;
class Prompter;
class TDocument;

struct DeviceInformation {
    TKeyboardConfiguration Configuration;
    DeviceDataInfo Info;
    std::string CardUseCount;   // UTF-8
};

using InformationRow = std::pair<std::string, std::string>;   // "Параметр", "Значение"

// Opens the library, detects the keyboard and reads its record; on success hands the information to
// `show` (the information window) with the library still open, then closes it. Failures show their
// message and return false.
bool RunDeviceInformation(DeviceLibrary& library, const KbDesc& models, int loadReadWriteMode, Prompter* prompter,
                          DeviceOperationView* view, const std::function<void(const DeviceInformation&)>& show);

// The eighteen rows of the information window.
std::vector<InformationRow> DeviceInformationRows(const DeviceInformation& information, const KbDesc& models);
// What the window shows once its rows are filled when the model has no decoding table: the message, else
// nothing (true: supported).
bool CheckSeriesSupported(const KbDesc& models, const std::string& model, Prompter* prompter);

// The device number as the model's numbering writes it.
std::string DeviceNumberText(int numeration, std::uint16_t deviceId);
// An interval of k steps of 1,6 ms in the Russian number format ("4,8", "8").
std::string CodeIntervalText(int k);
// The fifteen choices of the interval dialog, "1,6" .. "24".
std::vector<std::string> CodeIntervalChoices();

// The interval dialog's "OK": sends interval k (1..15) to the keyboard in normal mode; the layout (when
// given) takes k whatever the keyboard answers. Returns whether the keyboard answered; shows the message
// when it did not.
bool SendCodeInterval(DeviceLibrary& library, TDocument* document, int k, Prompter* prompter);

} // namespace vm
