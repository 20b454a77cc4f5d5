#pragma once

// The two small steps every device operation and the device information start with.
#include <cstdint>

namespace vm {

class DeviceLibrary;
class DeviceOperationView;
class Prompter;
struct DeviceDataInfo;
struct TKeyboardConfiguration;

inline constexpr int kDetectAttempts = 3;
inline constexpr int kControllerVersionAttempts = 5;

// Asks the keyboard for its information up to three times; on success fills the configuration. Otherwise
// shows "Устройство ... не подключено." and returns false. The view's detection window shows the attempts.
bool DetectDevice(DeviceLibrary& library, Prompter* prompter, DeviceOperationView* view,
                  TKeyboardConfiguration& configuration);

// Reads the keyboard's data record up to five times; the result of the last attempt (1 = read).
int ReadControllerVersion(DeviceLibrary& library, DeviceOperationView* view, std::uint16_t deviceId,
                          std::uint16_t limit, DeviceDataInfo& info);

} // namespace vm
