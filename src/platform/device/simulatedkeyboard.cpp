/*
 * Implements DeviceLibrary over an in-memory keyboard state guarded by one mutex. Most calls that
 * talk to the keyboard build a frame of command byte, little-endian words and data, append the
 * check for the current check mode, and pass it to exchangeLocked. There the fault injector may
 * drop or damage the frame and its answer, and KeyboardController replies and may change the
 * state. Any change sets mDirty; the state file is read at construction and RAZE_Init, and written
 * by setState, RAZE_Close and the destructor. Scan codes reach the registered receiver only while
 * open, hooked, present and scanning.
 */
#include "platform/device/simulatedkeyboard.h"

#include "core/device/scancodereceiver.h"
#include "platform/device/wirecheck.h"

namespace vm {

namespace {

// Little-endian: 0x1234 goes out as 0x34 then 0x12, and word() reads it back the same way.
void putWord(DeviceBytes& f, std::uint16_t value)
{
    f.push_back(static_cast<std::uint8_t>(value & 0xFF));
    f.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::uint16_t word(const DeviceBytes& f, std::size_t at)
{
    return static_cast<std::uint16_t>(f[at] | (f[at + 1] << 8));
}

// Lengths of the data answer by check type: 15 with check type 0, 13 otherwise.
std::size_t dataAnswerLength(std::uint8_t checkType)
{
    return checkType == 0 ? 15 : 13;
}

} // namespace

SimulatedKeyboard::SimulatedKeyboard(const QString& statePath) : mPath(statePath)
{
    // Loading here lets state(), faults() and isOpen-independent queries work before any
    // RAZE_Init.
    std::lock_guard lock(mMutex);
    loadLocked();
}

SimulatedKeyboard::~SimulatedKeyboard()
{
    std::lock_guard lock(mMutex);
    // Changes not yet saved, such as a lock state set after RAZE_Close, are written here; a
    // failure is only kept in mError.
    saveLocked();
}

std::string SimulatedKeyboard::Description() const
{
    return "имитатор клавиатуры";
}

QString SimulatedKeyboard::statePath() const
{
    std::lock_guard lock(mMutex);
    return mPath;
}

std::optional<SimulatedKeyboardState> SimulatedKeyboard::state() const
{
    std::lock_guard lock(mMutex);
    return mState;
}

std::string SimulatedKeyboard::setState(const SimulatedKeyboardState& state)
{
    std::lock_guard lock(mMutex);
    // Both checks run before anything changes, so a refused state leaves the current one and its
    // faults in place.
    if (state.Memory.size() < SimulatedKeyboardState::kMinMemorySize
        || state.Memory.size() > SimulatedKeyboardState::kMaxMemorySize)
        return "объем памяти клавиатуры должен быть от " + std::to_string(SimulatedKeyboardState::kMinMemorySize)
            + " до " + std::to_string(SimulatedKeyboardState::kMaxMemorySize) + " байт";
    std::string why;
    if (!state.Faults.empty() && !SimulatedFaults::parse(state.Faults, why))
        return why;
    mState = state;
    // Marked dirty before saving so that a failed write keeps the state ahead of the file and a
    // later load does not discard it. The returned text is that write's error, empty on success.
    mDirty = true;
    mError.clear();
    saveLocked();
    applyFaultsLocked();
    return mError;
}

void SimulatedKeyboard::setFaults(const SimulatedFaults& faults)
{
    std::lock_guard lock(mMutex);
    // Kept in mFaultsOverride so that applyFaultsLocked, run on every load and setState, no longer
    // replaces these faults with the state file's.
    mFaultsOverride = faults;
    mInjector.setFaults(faults);
}

SimulatedFaults SimulatedKeyboard::faults() const
{
    std::lock_guard lock(mMutex);
    return mInjector.faults();
}

std::string SimulatedKeyboard::lastError() const
{
    std::lock_guard lock(mMutex);
    return mError;
}

std::string SimulatedKeyboard::LastProblem() const
{
    std::lock_guard lock(mMutex);
    return mError.empty() ? std::string() : "Файл состояния клавиатуры: " + mError;
}

void SimulatedKeyboard::deliverScanCode(std::uint8_t code)
{
    ScanCodeReceiver* receiver = nullptr;
    {
        std::lock_guard lock(mMutex);
        // A keyboard that is not there sends nothing.
        if (mOpen && mHooked && presentLocked() && mController.scanning())
            receiver = mReceiver;
    }
    // Outside the lock: the receiver may call the library again.
    if (receiver)
        receiver->scanCodeReceived(code);
}

void SimulatedKeyboard::setLockState(std::uint8_t state)
{
    std::lock_guard lock(mMutex);
    // Only a real change marks the state dirty, so repeated reports of the same lock state cause
    // no write.
    if (mState && mState->LockState != state) {
        mState->LockState = state;
        mDirty = true;
    }
}

bool SimulatedKeyboard::isOpen() const
{
    std::lock_guard lock(mMutex);
    return mOpen;
}

bool SimulatedKeyboard::isHooked() const
{
    std::lock_guard lock(mMutex);
    return mHooked;
}

void SimulatedKeyboard::loadLocked()
{
    // Changes not yet written (a save failed) are worth more than the file.
    if (mDirty)
        return;
    SimulatedKeyboardStateRead read = readSimulatedKeyboardState(mPath);
    mState = std::move(read.state);
    mError = read.error;
    // With no state file mState ends up empty, which presentLocked reads as no keyboard.
    applyFaultsLocked();
}

void SimulatedKeyboard::saveLocked()
{
    // A failed write leaves mDirty set, so the next save retries and loadLocked keeps the unsaved
    // state.
    if (!mDirty || !mState)
        return;
    const std::string error = writeSimulatedKeyboardState(mPath, *mState);
    if (error.empty()) {
        mDirty = false;
        mError.clear();
    } else {
        mError = error;
    }
}

void SimulatedKeyboard::applyFaultsLocked()
{
    if (mFaultsOverride)
        return;
    const std::string text = mState ? mState->Faults : std::string();
    // The injector is rebuilt only when the text changes, so reloading the same file leaves it as
    // it was.
    if (text == mFaultsText)
        return;
    std::string why;
    // The state file was checked when read; a list that does not parse means no faults.
    mInjector.setFaults(SimulatedFaults::parse(text, why).value_or(SimulatedFaults()));
    mFaultsText = text;
}

bool SimulatedKeyboard::presentLocked() const
{
    // Needs a loaded state and no "absent" fault; exchanges, command bytes, hooking and scan code
    // delivery all check it.
    return mState.has_value() && !mInjector.faults().Absent;
}

std::optional<DeviceBytes> SimulatedKeyboard::exchangeLocked(DeviceBytes frame)
{
    if (!mOpen || !presentLocked())
        return std::nullopt;
    // Loss and corruption are tried on the way out and again on the answer; the frame is a copy,
    // so the caller's bytes stay as sent.
    if (mInjector.loseNow())
        return std::nullopt;
    mInjector.corruptNow(frame);
    bool changed = false;
    std::optional<DeviceBytes> answer = mController.handleFrame(*mState, frame, changed);
    // The controller reports whether it changed the state; only then is a save due.
    if (changed)
        mDirty = true;
    if (!answer || mInjector.loseNow())
        return std::nullopt;
    mInjector.corruptNow(*answer);
    return answer;
}

int SimulatedKeyboard::sendCheckedLocked(DeviceBytes frame)
{
    if (!wire::appendCheck(frame, mCheckMode))
        return 0;
    const std::optional<DeviceBytes> answer = exchangeLocked(std::move(frame));
    // Anything but exactly the acknowledgement frame, including no answer or a damaged one, counts
    // as failure.
    return answer && *answer == frame::answer(frame::kAck) ? 1 : 0;
}

bool SimulatedKeyboard::RAZE_Init(std::uint8_t mode)
{
    std::lock_guard lock(mMutex);
    // A second Init while open fails without touching the connection; modes above 1 are refused.
    if (mOpen || mode > 1)
        return false;
    // Reread so edits to the file between connections take effect, unless unsaved changes make
    // loadLocked keep the state in memory.
    loadLocked();
    mOpen = true;
    mMode = mode;
    // Each connection starts with check mode 0, unhooked and with a reset controller.
    mCheckMode = 0;
    mHooked = false;
    mController.reset();
    return true;
}

void SimulatedKeyboard::RAZE_Close()
{
    std::lock_guard lock(mMutex);
    if (!mOpen)
        return;
    mOpen = false;
    mHooked = false;
    saveLocked();
}

void SimulatedKeyboard::RAZE_SetCheckMode(std::uint8_t checkType)
{
    std::lock_guard lock(mMutex);
    mCheckMode = checkType;
}

void SimulatedKeyboard::RAZE_ReadInformationString(std::uint8_t code, std::uint8_t flag, DeviceBytes& answer)
{
    std::lock_guard lock(mMutex);
    // The information request is two bytes with no check appended; no answer leaves an empty
    // vector.
    answer = exchangeLocked(DeviceBytes{code, flag}).value_or(DeviceBytes());
}

int SimulatedKeyboard::RAZE_CheckSummForInfo(const DeviceBytes& answer)
{
    return wire::infoCheckIntact(answer) ? 1 : 0;
}

void SimulatedKeyboard::RAZE_ConvertConfiguration(TKeyboardConfiguration& configuration, const DeviceBytes& answer)
{
    // Any other length leaves configuration untouched.
    if (answer.size() != kInformationAnswerLength)
        return;
    configuration = TKeyboardConfiguration();
    // The model is the decimal text of the first word, so bytes 0x34 0x12 give "4660"; byte 4
    // carries the reader flags in bits 0, 1 and 2.
    configuration.DeviceModel = std::to_string(word(answer, 0));
    configuration.DeviceId = word(answer, 2);
    configuration.CardReader = answer[4] & 0x01;
    configuration.Unused1 = answer[5];
    configuration.SmartCardReader = (answer[4] >> 1) & 0x01;
    configuration.ExternalKeyboard = (answer[4] >> 2) & 0x01;
}

int SimulatedKeyboard::RAZE_ReadDataSize(std::uint16_t deviceId, std::uint16_t limit, DeviceDataInfo& info)
{
    std::lock_guard lock(mMutex);
    DeviceBytes frame{frame::kReadSize};
    putWord(frame, deviceId);
    putWord(frame, limit);
    if (!wire::appendCheck(frame, mCheckMode))
        return 0;
    const std::optional<DeviceBytes> answer = exchangeLocked(std::move(frame));
    // The answer must echo kReadSize, carry DeviceDataInfo::kSize bytes plus the check for the
    // current mode, and pass that check; only the bytes after the echo are parsed.
    if (!answer || answer->size() != 1 + DeviceDataInfo::kSize + wire::checkLength(mCheckMode)
        || (*answer)[0] != frame::kReadSize || !wire::checkIntact(*answer, mCheckMode))
        return 0;
    const auto read = DeviceDataInfo::fromBytes(std::span<const std::uint8_t>(answer->data() + 1, DeviceDataInfo::kSize));
    if (!read)
        return 0;
    info = *read;
    return 1;
}

int SimulatedKeyboard::RAZE_OutCscStringWithResult(const DeviceBytes& packet)
{
    std::lock_guard lock(mMutex);
    // In protected mode the line carries only short frames.
    if (!mOpen || mMode != 0 || packet.empty() || packet.size() > kDeviceStringMax)
        return 0;
    return sendCheckedLocked(packet);
}

int SimulatedKeyboard::RAZE_OutTetraCscStringWithResult(const DeviceBytes& data, std::uint16_t address)
{
    std::lock_guard lock(mMutex);
    // Tetra frames exist only in mode 1 and carry 1 to 8 data bytes: 3 bytes at 0x0040 make
    // kTetraData, 0x40, 0x00, 0x03 and the data, then the check.
    if (!mOpen || mMode != 1 || data.empty() || data.size() > 8)
        return 0;
    DeviceBytes frame{frame::kTetraData};
    putWord(frame, address);
    frame.push_back(static_cast<std::uint8_t>(data.size()));
    frame.insert(frame.end(), data.begin(), data.end());
    return sendCheckedLocked(std::move(frame));
}

int SimulatedKeyboard::writeSizeLocked(std::uint8_t command, std::uint16_t deviceId, std::uint16_t limit,
                                       std::uint8_t minor, std::uint8_t major, const DeviceDataInfo& info)
{
    // Layout: command, device id, limit, minor, major, then the data-info bytes; sendCheckedLocked
    // adds the check.
    DeviceBytes frame{command};
    putWord(frame, deviceId);
    putWord(frame, limit);
    frame.push_back(minor);
    frame.push_back(major);
    const auto bytes = info.toBytes();
    frame.insert(frame.end(), bytes.begin(), bytes.end());
    return sendCheckedLocked(std::move(frame));
}

int SimulatedKeyboard::RAZE_WriteDataSize(std::uint16_t deviceId, std::uint16_t limit, std::uint8_t minor,
                                          std::uint8_t major, const DeviceDataInfo& info)
{
    std::lock_guard lock(mMutex);
    if (!mOpen || mMode != 0)
        return 0;
    return writeSizeLocked(frame::kWriteSize, deviceId, limit, minor, major, info);
}

int SimulatedKeyboard::RAZE_WriteTetraDataSize(std::uint16_t deviceId, std::uint16_t limit, std::uint8_t minor,
                                               std::uint8_t major, const DeviceDataInfo& info)
{
    std::lock_guard lock(mMutex);
    if (!mOpen || mMode != 1)
        return 0;
    return writeSizeLocked(frame::kWriteTetraSize, deviceId, limit, minor, major, info);
}

void SimulatedKeyboard::RAZE_ReadDataFromKeyboard(std::uint16_t deviceId, std::uint16_t address, DeviceBytes& answer)
{
    std::lock_guard lock(mMutex);
    // Cleared first so every early return leaves an empty answer; the answer comes back unchecked,
    // for RAZE_CheckSumm to judge.
    answer.clear();
    DeviceBytes frame{frame::kReadData};
    putWord(frame, deviceId);
    putWord(frame, address);
    if (!wire::appendCheck(frame, mCheckMode))
        return;
    answer = exchangeLocked(std::move(frame)).value_or(DeviceBytes());
}

int SimulatedKeyboard::RAZE_CheckSumm(const DeviceBytes& answer)
{
    std::lock_guard lock(mMutex);
    // The length test comes first, so an empty answer never reaches answer[0]; the expected length
    // follows mCheckMode.
    return answer.size() == dataAnswerLength(mCheckMode) && answer[0] == frame::kReadData
            && wire::checkIntact(answer, mCheckMode)
        ? 1
        : 0;
}

int SimulatedKeyboard::RAZE_ClearMemory(std::uint16_t deviceId, std::uint16_t limit, std::uint8_t dataSize,
                                        std::uint8_t minor, std::uint8_t major, std::uint8_t controllerMajor,
                                        std::uint8_t controllerMinor)
{
    std::lock_guard lock(mMutex);
    // There is no mode test here; a closed connection still fails in exchangeLocked.
    DeviceBytes frame{frame::kClear};
    putWord(frame, deviceId);
    putWord(frame, limit);
    frame.insert(frame.end(), {dataSize, minor, major, controllerMajor, controllerMinor});
    return sendCheckedLocked(std::move(frame));
}

void SimulatedKeyboard::RAZE_OutByte(std::uint8_t byte)
{
    std::lock_guard lock(mMutex);
    if (!mOpen || !presentLocked())
        return;
    bool changed = false;
    // Command bytes bypass the fault injector: only presence is checked, so they are never lost or
    // damaged.
    mController.commandByte(*mState, byte, changed);
    if (changed)
        mDirty = true;
}

void SimulatedKeyboard::RAZE_OutByteFF()
{
    // Takes no lock itself, because RAZE_OutByte takes the non-recursive mutex.
    RAZE_OutByte(frame::kReset);
}

void SimulatedKeyboard::RAZE_SetControlHandle(ScanCodeReceiver* receiver)
{
    std::lock_guard lock(mMutex);
    // The pointer is only stored and called; this class never deletes it.
    mReceiver = receiver;
}

void SimulatedKeyboard::RAZE_HookKeyboard(std::uint8_t codeSet)
{
    std::lock_guard lock(mMutex);
    // Only scan code set 1 is delivered, and only from a keyboard that is there: without one the keys
    // are left to the program's windows.
    if (mOpen && codeSet == kHookScanCodeSet1 && presentLocked())
        mHooked = true;
}

void SimulatedKeyboard::RAZE_UnHookKeyboard()
{
    std::lock_guard lock(mMutex);
    // Clears the hook even when the connection is closed.
    mHooked = false;
}

std::uint8_t SimulatedKeyboard::RAZE_GetKeyboardState()
{
    std::lock_guard lock(mMutex);
    // Answers from the loaded state even with no open connection, and 0 when there is no keyboard.
    return mState ? mState->LockState : 0;
}

void SimulatedKeyboard::RAZE_ReadCardUseCount(DeviceBytes& answer)
{
    std::lock_guard lock(mMutex);
    answer.clear();
    if (!mOpen || !presentLocked() || !mState->CardReader)
        return;
    // Sent as decimal ASCII digits: a count of 42 gives the bytes '4' and '2'.
    const std::string text = std::to_string(mState->CardUseCount);
    answer.assign(text.begin(), text.end());
}

} // namespace vm
