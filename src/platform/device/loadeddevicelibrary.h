#pragma once

// The keyboard maker's device library, loaded at run time: RAZE.DLL on Windows, libraze.so elsewhere. The
// program folder is searched first, then the system's library path. A library that lacks any of the 21
// functions is refused, with a message that names the missing one.
#include "core/device/devicelibrary.h"
#include "platform/device/razeabi.h"

#include <QLibrary>
#include <QString>

#include <memory>
#include <mutex>

namespace vm {

class LoadedDeviceLibrary : public DeviceLibrary {
public:
    // "RAZE.DLL" or "libraze.so".
    static QString fileName();

    struct Loaded {
        std::unique_ptr<LoadedDeviceLibrary> library;   // null when none is used
        QString problem;   // why a library that was found is not used; empty when none was found
    };
    // The library in `programFolder`, else the one on the system's library path.
    static Loaded find(const QString& programFolder);
    // The library in exactly this file.
    static Loaded open(const QString& path);

    ~LoadedDeviceLibrary() override;
    LoadedDeviceLibrary(const LoadedDeviceLibrary&) = delete;
    LoadedDeviceLibrary& operator=(const LoadedDeviceLibrary&) = delete;

    // The file the library was loaded from.
    QString path() const;
    std::string Description() const override;

    bool RAZE_Init(std::uint8_t mode) override;
    void RAZE_Close() override;
    void RAZE_SetCheckMode(std::uint8_t checkType) override;
    void RAZE_ReadInformationString(std::uint8_t code, std::uint8_t flag, DeviceBytes& answer) override;
    int RAZE_CheckSummForInfo(const DeviceBytes& answer) override;
    void RAZE_ConvertConfiguration(TKeyboardConfiguration& configuration, const DeviceBytes& answer) override;
    int RAZE_ReadDataSize(std::uint16_t deviceId, std::uint16_t limit, DeviceDataInfo& info) override;
    int RAZE_OutCscStringWithResult(const DeviceBytes& packet) override;
    int RAZE_OutTetraCscStringWithResult(const DeviceBytes& data, std::uint16_t address) override;
    int RAZE_WriteDataSize(std::uint16_t deviceId, std::uint16_t limit, std::uint8_t minor, std::uint8_t major,
                           const DeviceDataInfo& info) override;
    int RAZE_WriteTetraDataSize(std::uint16_t deviceId, std::uint16_t limit, std::uint8_t minor, std::uint8_t major,
                                const DeviceDataInfo& info) override;
    void RAZE_ReadDataFromKeyboard(std::uint16_t deviceId, std::uint16_t address, DeviceBytes& answer) override;
    int RAZE_CheckSumm(const DeviceBytes& answer) override;
    int RAZE_ClearMemory(std::uint16_t deviceId, std::uint16_t limit, std::uint8_t dataSize, std::uint8_t minor,
                         std::uint8_t major, std::uint8_t controllerMajor, std::uint8_t controllerMinor) override;
    void RAZE_OutByte(std::uint8_t byte) override;
    void RAZE_OutByteFF() override;
    void RAZE_SetControlHandle(ScanCodeReceiver* receiver) override;
    void RAZE_HookKeyboard(std::uint8_t codeSet) override;
    void RAZE_UnHookKeyboard() override;
    std::uint8_t RAZE_GetKeyboardState() override;
    void RAZE_ReadCardUseCount(DeviceBytes& answer) override;

private:
    struct Functions {
#define VM_RAZE_POINTER(result, name, parameters) result(RAZE_CALL* name) parameters = nullptr;
        RAZE_FUNCTIONS(VM_RAZE_POINTER)
#undef VM_RAZE_POINTER
    };

    explicit LoadedDeviceLibrary(std::unique_ptr<QLibrary> library);
    // Resolves every function; the name of the first missing one, empty when all are there.
    QString resolve();
    // A loaded library becomes the device library when it has every function.
    static Loaded adopt(std::unique_ptr<QLibrary> library, const QString& shownName);
    // The library hands over a hooked keyboard's byte, maybe on a thread of its own.
    static void deliver(void* context, std::uint8_t code);

    std::unique_ptr<QLibrary> mLibrary;
    Functions mF;
    RazeCodeSink mSink{};
    std::mutex mReceiverMutex;
    ScanCodeReceiver* mReceiver = nullptr;
};

} // namespace vm
