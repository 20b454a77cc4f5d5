#pragma once

// The device library over a simulated keyboard: each call is turned into a frame with its check sum, sent
// over a line that can lose or damage it, and answered by an emulated controller. The keyboard's state
// lives in a state file, loaded when a connection opens and saved when it closes, so the keyboard keeps
// its programming between runs. With no state file there is no keyboard: detection finds nothing.
#include "core/device/devicelibrary.h"
#include "platform/device/faultinjector.h"
#include "platform/device/keyboardcontroller.h"
#include "platform/device/simulatedfaults.h"
#include "platform/device/simulatedkeyboardstate.h"

#include <QString>

#include <mutex>
#include <optional>
#include <string>

namespace vm {

class SimulatedKeyboard : public DeviceLibrary {
public:
    explicit SimulatedKeyboard(const QString& statePath = defaultSimulatedKeyboardStatePath());
    ~SimulatedKeyboard() override;

    SimulatedKeyboard(const SimulatedKeyboard&) = delete;
    SimulatedKeyboard& operator=(const SimulatedKeyboard&) = delete;

    QString statePath() const;
    std::string Description() const override;
    // The keyboard as it stands (after the last load or change); nothing when none is connected.
    std::optional<SimulatedKeyboardState> state() const;
    // Connects this keyboard and writes its state file at once; an error text, empty on success.
    std::string setState(const SimulatedKeyboardState& state);
    // Faults for this instance, in place of those the state file names.
    void setFaults(const SimulatedFaults& faults);
    SimulatedFaults faults() const;
    // The last problem with the state file (unreadable, broken, not written); empty when none.
    std::string lastError() const;
    // The state file's problem for the user's message: "Файл состояния клавиатуры: " and lastError.
    std::string LastProblem() const override;
    // The keyboard sends a byte: the registered receiver gets it while the hook is on, scanning enabled
    // and the keyboard connected.
    void deliverScanCode(std::uint8_t code);
    // The lock keys' state as the keyboard reports it (kStateNumLock, kStateCapsLock).
    void setLockState(std::uint8_t state);
    bool isOpen() const;
    bool isHooked() const;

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
    // All below run with mMutex held.
    void loadLocked();
    void saveLocked();
    void applyFaultsLocked();
    bool presentLocked() const;
    // Sends a frame and returns the controller's answer as it arrives, or nothing.
    std::optional<DeviceBytes> exchangeLocked(DeviceBytes frame);
    // A checked frame answered by one acknowledgement byte.
    int sendCheckedLocked(DeviceBytes frame);
    int writeSizeLocked(std::uint8_t command, std::uint16_t deviceId, std::uint16_t limit, std::uint8_t minor,
                        std::uint8_t major, const DeviceDataInfo& info);

    mutable std::mutex mMutex;
    QString mPath;
    std::optional<SimulatedKeyboardState> mState;
    std::optional<SimulatedFaults> mFaultsOverride;
    std::string mFaultsText;         // the state file's fault list in effect
    FaultInjector mInjector;
    KeyboardController mController{mInjector};
    bool mDirty = false;
    std::string mError;

    bool mOpen = false;
    std::uint8_t mMode = 0;
    std::uint8_t mCheckMode = 0;
    ScanCodeReceiver* mReceiver = nullptr;
    bool mHooked = false;
};

} // namespace vm
