#pragma once

// The keyboard device library: every exchange with the keyboard goes through these calls. One connection
// at a time: RAZE_Init opens it and RAZE_Close ends it. Answer strings are byte strings of at most 255
// bytes; the results are those the program relies on.
#include "core/device/devicedatainfo.h"
#include "core/device/tkeyboardconfiguration.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vm {

class ScanCodeReceiver;

using DeviceBytes = std::vector<std::uint8_t>;

// Longest string the library passes either way.
inline constexpr std::size_t kDeviceStringMax = 255;
// Length of the information answer of RAZE_ReadInformationString.
inline constexpr std::size_t kInformationAnswerLength = 8;
// RAZE_ReadInformationString(kInformationCode, kInformationFlag, ...) reads the device information.
inline constexpr std::uint8_t kInformationCode = 0xAA;
inline constexpr std::uint8_t kInformationFlag = 1;
// RAZE_OutByte: disables scanning before block transfers; sets the lock lights with the next byte.
inline constexpr std::uint8_t kDisableScanning = 0xF5;
inline constexpr std::uint8_t kSetLights = 0xED;
// RAZE_GetKeyboardState bits and the light bits that follow kSetLights.
inline constexpr std::uint8_t kStateNumLock = 0x20;
inline constexpr std::uint8_t kStateCapsLock = 0x40;
inline constexpr std::uint8_t kLightNumLock = 0x02;
inline constexpr std::uint8_t kLightCapsLock = 0x04;
// The writer version handed to the size and clear calls (minor, major).
inline constexpr std::uint8_t kProgrammerMinor = 5;
inline constexpr std::uint8_t kProgrammerMajor = 2;
// The argument of RAZE_HookKeyboard.
inline constexpr std::uint8_t kHookScanCodeSet1 = 8;

class DeviceLibrary {
public:
    virtual ~DeviceLibrary() = default;

    // Which library this is, for the user ("библиотека устройства /usr/lib/libraze.so"); empty when it
    // has nothing to say.
    virtual std::string Description() const { return {}; }

    // mode 0 normal, 1 protected. False when the connection cannot be opened.
    virtual bool RAZE_Init(std::uint8_t mode) = 0;
    virtual void RAZE_Close() = 0;
    // The model's check type; selects the packet checks of the following calls.
    virtual void RAZE_SetCheckMode(std::uint8_t checkType) = 0;

    // Code 0xAA with flag 1 reads the 8-byte information; codes 1..15 with flag 0 set the delay between
    // scan codes. An answer of 8 bytes means success.
    virtual void RAZE_ReadInformationString(std::uint8_t code, std::uint8_t flag, DeviceBytes& answer) = 0;
    // 1 when the information answer's check sum is right.
    virtual int RAZE_CheckSummForInfo(const DeviceBytes& answer) = 0;
    virtual void RAZE_ConvertConfiguration(TKeyboardConfiguration& configuration, const DeviceBytes& answer) = 0;

    // 1 = record read.
    virtual int RAZE_ReadDataSize(std::uint16_t deviceId, std::uint16_t limit, DeviceDataInfo& info) = 0;
    // Normal mode: one data packet; 1 = block accepted.
    virtual int RAZE_OutCscStringWithResult(const DeviceBytes& packet) = 0;
    // Protected mode: up to 8 image bytes and their address; 1 = block accepted.
    virtual int RAZE_OutTetraCscStringWithResult(const DeviceBytes& data, std::uint16_t address) = 0;
    // Non-zero = stored (normal / protected mode).
    virtual int RAZE_WriteDataSize(std::uint16_t deviceId, std::uint16_t limit, std::uint8_t minor,
                                   std::uint8_t major, const DeviceDataInfo& info) = 0;
    virtual int RAZE_WriteTetraDataSize(std::uint16_t deviceId, std::uint16_t limit, std::uint8_t minor,
                                        std::uint8_t major, const DeviceDataInfo& info) = 0;
    // Answer: a packet of 13 bytes (check type 1) or 15 bytes (check type 0) carrying 8 image bytes.
    virtual void RAZE_ReadDataFromKeyboard(std::uint16_t deviceId, std::uint16_t address, DeviceBytes& answer) = 0;
    // Non-zero when the answer packet is intact.
    virtual int RAZE_CheckSumm(const DeviceBytes& answer) = 0;
    // Empties the device memory; non-zero when the keyboard confirmed it.
    virtual int RAZE_ClearMemory(std::uint16_t deviceId, std::uint16_t limit, std::uint8_t dataSize,
                                 std::uint8_t minor, std::uint8_t major, std::uint8_t controllerMajor,
                                 std::uint8_t controllerMinor) = 0;

    virtual void RAZE_OutByte(std::uint8_t byte) = 0;
    // Resets the keyboard; ends every device operation.
    virtual void RAZE_OutByteFF() = 0;

    // The receiver of the hooked keyboard's codes (nullptr: none).
    virtual void RAZE_SetControlHandle(ScanCodeReceiver* receiver) = 0;
    virtual void RAZE_HookKeyboard(std::uint8_t codeSet) = 0;
    virtual void RAZE_UnHookKeyboard() = 0;
    // Lock-key state: Num Lock kStateNumLock, Caps Lock kStateCapsLock.
    virtual std::uint8_t RAZE_GetKeyboardState() = 0;

    // The card reader head's use count as text.
    virtual void RAZE_ReadCardUseCount(DeviceBytes& answer) = 0;

    // What the library found wrong on its side the last time it looked (a broken keyboard state file,
    // with its file and line), for the message of a keyboard that cannot be reached; empty when nothing.
    virtual std::string LastProblem() const { return {}; }
};

} // namespace vm
