#pragma once

/* The binary interface of the keyboard device library (RAZE.DLL on Windows, libraze.so elsewhere): the 21
 * RAZE_* functions as the library exports them by name, shared by the loader and by our own library over
 * the simulated keyboard. Plain C, so that a library in any language can provide it.
 *
 * - Strings travel as a RazeString: a length byte, then up to 255 bytes. An answer argument points to a
 *   buffer of RAZE_STRING_SIZE bytes that the library fills.
 * - The device data record is passed as its 14 bytes in the keyboard's own order.
 * - Results the program relies on are 32-bit integers (non-zero = done); RAZE_GetKeyboardState gives the
 *   lock-key byte.
 * - On 32-bit Windows the functions use the stdcall convention, elsewhere the system's C convention.
 * - RAZE_SetControlHandle gets, outside Windows, a pointer to a RazeCodeSink: the library calls its
 *   deliver function with each scan code set 1 byte of the hooked keyboard, from any thread. On Windows
 *   it is the handle of a window that receives WM_USER with the byte. */
#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define RAZE_CALL __stdcall
#else
#define RAZE_CALL
#endif

#define RAZE_STRING_SIZE 256
#define RAZE_DATA_INFO_SIZE 14

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 1)
typedef struct RazeKeyboardConfiguration {
    uint8_t DeviceModel[RAZE_STRING_SIZE]; /* length byte, then the model identifier in decimal */
    uint16_t DeviceId;
    uint8_t CardReader;
    uint8_t Unused1;
    uint8_t SmartCardReader;
    uint8_t ExternalKeyboard;
    uint8_t Unused2[2];
} RazeKeyboardConfiguration;
#pragma pack(pop)

typedef struct RazeCodeSink {
    void (*deliver)(void* context, uint8_t code);
    void* context;
} RazeCodeSink;

#ifdef __cplusplus
}
#endif

/* X(result, name, parameters) for each of the 21 functions, in the order of the contract. */
#define RAZE_FUNCTIONS(X)                                                                                    \
    X(int32_t, RAZE_Init, (uint8_t mode))                                                                    \
    X(void, RAZE_Close, (void))                                                                              \
    X(void, RAZE_SetCheckMode, (uint8_t checkType))                                                          \
    X(void, RAZE_ReadInformationString, (uint8_t code, uint8_t flag, uint8_t* answer))                       \
    X(int32_t, RAZE_CheckSummForInfo, (const uint8_t* answer))                                               \
    X(void, RAZE_ConvertConfiguration, (RazeKeyboardConfiguration* configuration, const uint8_t* answer))    \
    X(int32_t, RAZE_ReadDataSize, (uint16_t deviceId, uint16_t limit, uint8_t* info))                        \
    X(int32_t, RAZE_OutCscStringWithResult, (const uint8_t* packet))                                         \
    X(int32_t, RAZE_OutTetraCscStringWithResult, (const uint8_t* data, uint16_t address))                    \
    X(int32_t, RAZE_WriteDataSize,                                                                           \
      (uint16_t deviceId, uint16_t limit, uint8_t minor, uint8_t major, const uint8_t* info))                \
    X(int32_t, RAZE_WriteTetraDataSize,                                                                      \
      (uint16_t deviceId, uint16_t limit, uint8_t minor, uint8_t major, const uint8_t* info))                \
    X(void, RAZE_ReadDataFromKeyboard, (uint16_t deviceId, uint16_t address, uint8_t* answer))               \
    X(int32_t, RAZE_CheckSumm, (const uint8_t* answer))                                                      \
    X(int32_t, RAZE_ClearMemory,                                                                             \
      (uint16_t deviceId, uint16_t limit, uint8_t dataSize, uint8_t minor, uint8_t major,                    \
       uint8_t controllerMajor, uint8_t controllerMinor))                                                    \
    X(void, RAZE_OutByte, (uint8_t byte))                                                                    \
    X(void, RAZE_OutByteFF, (void))                                                                          \
    X(void, RAZE_SetControlHandle, (void* handle))                                                           \
    X(void, RAZE_HookKeyboard, (uint8_t codeSet))                                                            \
    X(void, RAZE_UnHookKeyboard, (void))                                                                     \
    X(uint8_t, RAZE_GetKeyboardState, (void))                                                                \
    X(void, RAZE_ReadCardUseCount, (uint8_t* answer))
