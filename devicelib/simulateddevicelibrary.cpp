// The simulated keyboard as a device library of its own: the 21 RAZE_* functions of razeabi.h as a thin C
// layer over SimulatedKeyboard, so that the program's loader can be run against a library built only from
// the contract. The keyboard is the one in the user's data folder (defaultSimulatedKeyboardStatePath).
#include "core/device/scancodereceiver.h"
#include "platform/device/razeabi.h"
#include "platform/device/razeconversions.h"
#include "platform/device/simulatedkeyboard.h"

#include <cstring>
#include <memory>

// C linkage keeps the RAZE_* names unmangled, and default visibility exports them even when the
// build hides symbols by default.
#define VM_RAZE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace vm;

// Made at the first call, when the host's application object and data folder are in place.
SimulatedKeyboard& keyboard()
{
    // The language guarantees this local static is created once, even with concurrent first calls,
    // and it lives until the program exits.
    static const std::unique_ptr<SimulatedKeyboard> instance = std::make_unique<SimulatedKeyboard>();
    return *instance;
}

// Hands the keyboard's bytes to the sink the host registered.
class SinkReceiver : public ScanCodeReceiver {
public:
    // Each code goes straight to the host's deliver function with the host's own context; with no
    // sink, or a sink without deliver, the code is dropped.
    void scanCodeReceived(std::uint8_t code) override
    {
        if (sink != nullptr && sink->deliver != nullptr)
            sink->deliver(sink->context, code);
    }
    // Borrowed from the host through RAZE_SetControlHandle; it must stay valid for as long as the
    // keyboard can send codes.
    const RazeCodeSink* sink = nullptr;
};

// One receiver for the library's single keyboard.
SinkReceiver receiver;

// The caller's buffer must hold the whole converted string; the copy uses its full size and
// nothing here checks the buffer.
void putString(std::uint8_t* target, const DeviceBytes& bytes)
{
    const RazeString string = toRazeString(bytes);
    std::memcpy(target, string.data(), string.size());
}

} // namespace

VM_RAZE_EXPORT int32_t RAZE_CALL RAZE_Init(uint8_t mode)
{
    // The keyboard's bool becomes 1 or 0 for C callers.
    return keyboard().RAZE_Init(mode) ? 1 : 0;
}

VM_RAZE_EXPORT void RAZE_CALL RAZE_Close(void)
{
    keyboard().RAZE_Close();
}

VM_RAZE_EXPORT void RAZE_CALL RAZE_SetCheckMode(uint8_t checkType)
{
    keyboard().RAZE_SetCheckMode(checkType);
}

VM_RAZE_EXPORT void RAZE_CALL RAZE_ReadInformationString(uint8_t code, uint8_t flag, uint8_t* answer)
{
    DeviceBytes bytes;
    keyboard().RAZE_ReadInformationString(code, flag, bytes);
    putString(answer, bytes);
}

VM_RAZE_EXPORT int32_t RAZE_CALL RAZE_CheckSummForInfo(const uint8_t* answer)
{
    return keyboard().RAZE_CheckSummForInfo(fromRazeString(answer));
}

VM_RAZE_EXPORT void RAZE_CALL RAZE_ConvertConfiguration(RazeKeyboardConfiguration* configuration, const uint8_t* answer)
{
    // The caller's structure is converted in, completed by the keyboard, and written back over the
    // original.
    TKeyboardConfiguration c = fromRazeConfiguration(*configuration);
    keyboard().RAZE_ConvertConfiguration(c, fromRazeString(answer));
    *configuration = toRazeConfiguration(c);
}

VM_RAZE_EXPORT int32_t RAZE_CALL RAZE_ReadDataSize(uint16_t deviceId, uint16_t limit, uint8_t* info)
{
    // `info` works in both directions: the record is decoded from the caller's bytes, updated by
    // the keyboard, and encoded back into the same buffer.
    DeviceDataInfo record = fromRazeDataInfo(info);
    const int result = keyboard().RAZE_ReadDataSize(deviceId, limit, record);
    const auto bytes = toRazeDataInfo(record);
    std::memcpy(info, bytes.data(), bytes.size());
    return result;
}

VM_RAZE_EXPORT int32_t RAZE_CALL RAZE_OutCscStringWithResult(const uint8_t* packet)
{
    return keyboard().RAZE_OutCscStringWithResult(fromRazeString(packet));
}

VM_RAZE_EXPORT int32_t RAZE_CALL RAZE_OutTetraCscStringWithResult(const uint8_t* data, uint16_t address)
{
    return keyboard().RAZE_OutTetraCscStringWithResult(fromRazeString(data), address);
}

VM_RAZE_EXPORT int32_t RAZE_CALL RAZE_WriteDataSize(uint16_t deviceId, uint16_t limit, uint8_t minor, uint8_t major,
                                                   const uint8_t* info)
{
    return keyboard().RAZE_WriteDataSize(deviceId, limit, minor, major, fromRazeDataInfo(info));
}

VM_RAZE_EXPORT int32_t RAZE_CALL RAZE_WriteTetraDataSize(uint16_t deviceId, uint16_t limit, uint8_t minor,
                                                        uint8_t major, const uint8_t* info)
{
    return keyboard().RAZE_WriteTetraDataSize(deviceId, limit, minor, major, fromRazeDataInfo(info));
}

VM_RAZE_EXPORT void RAZE_CALL RAZE_ReadDataFromKeyboard(uint16_t deviceId, uint16_t address, uint8_t* answer)
{
    DeviceBytes bytes;
    keyboard().RAZE_ReadDataFromKeyboard(deviceId, address, bytes);
    putString(answer, bytes);
}

VM_RAZE_EXPORT int32_t RAZE_CALL RAZE_CheckSumm(const uint8_t* answer)
{
    return keyboard().RAZE_CheckSumm(fromRazeString(answer));
}

VM_RAZE_EXPORT int32_t RAZE_CALL RAZE_ClearMemory(uint16_t deviceId, uint16_t limit, uint8_t dataSize, uint8_t minor,
                                                 uint8_t major, uint8_t controllerMajor, uint8_t controllerMinor)
{
    return keyboard().RAZE_ClearMemory(deviceId, limit, dataSize, minor, major, controllerMajor, controllerMinor);
}

VM_RAZE_EXPORT void RAZE_CALL RAZE_OutByte(uint8_t byte)
{
    keyboard().RAZE_OutByte(byte);
}

VM_RAZE_EXPORT void RAZE_CALL RAZE_OutByteFF(void)
{
    keyboard().RAZE_OutByteFF();
}

VM_RAZE_EXPORT void RAZE_CALL RAZE_SetControlHandle(void* handle)
{
    // The sink is stored before the receiver is handed over, so codes sent at once find it. A null
    // handle detaches the receiver from the keyboard.
    receiver.sink = static_cast<const RazeCodeSink*>(handle);
    keyboard().RAZE_SetControlHandle(handle != nullptr ? &receiver : nullptr);
}

VM_RAZE_EXPORT void RAZE_CALL RAZE_HookKeyboard(uint8_t codeSet)
{
    keyboard().RAZE_HookKeyboard(codeSet);
}

VM_RAZE_EXPORT void RAZE_CALL RAZE_UnHookKeyboard(void)
{
    keyboard().RAZE_UnHookKeyboard();
}

// A library that lacks one function, for the loader's refusal.
#ifndef VM_RAZE_WITHOUT_KEYBOARD_STATE
VM_RAZE_EXPORT uint8_t RAZE_CALL RAZE_GetKeyboardState(void)
{
    return keyboard().RAZE_GetKeyboardState();
}
#endif

// Like the other reads, the answer is converted and copied into the caller's buffer.
VM_RAZE_EXPORT void RAZE_CALL RAZE_ReadCardUseCount(uint8_t* answer)
{
    DeviceBytes bytes;
    keyboard().RAZE_ReadCardUseCount(bytes);
    putString(answer, bytes);
}
