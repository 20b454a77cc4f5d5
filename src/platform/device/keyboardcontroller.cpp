/*
 * Emulates the keyboard's controller over a SimulatedKeyboardState that the caller owns and passes
 * into each call. handleFrame answers the two plain requests that carry no check, then lets the
 * FaultInjector refuse the frame, verifies and strips its check bytes and hands the rest to
 * handleChecked, which dispatches on the first byte. commandByte handles single command bytes,
 * with mAwaitingLights remembering that the next byte is a light mask. Each accepted change sets
 * `changed`; a malformed or refused frame gets the resend answer.
 */
#include "platform/device/keyboardcontroller.h"

#include "platform/device/faultinjector.h"
#include "platform/device/simulatedkeyboardstate.h"
#include "platform/device/wirecheck.h"

#include <algorithm>

namespace vm {

namespace {

// Little-endian 16-bit value; the caller must have checked that at + 1 lies inside the frame.
std::uint16_t word(const DeviceBytes& f, std::size_t at)
{
    return static_cast<std::uint16_t>(f[at] | (f[at + 1] << 8));
}

void putWord(DeviceBytes& f, std::uint16_t value)
{
    f.push_back(static_cast<std::uint8_t>(value & 0xFF));
    f.push_back(static_cast<std::uint8_t>(value >> 8));
}

// True when any listed address lies in [from, from + count); the sum is taken in 32 bits, so it
// cannot wrap at 0x10000.
bool covers(const std::vector<std::uint16_t>& addresses, std::uint32_t from, std::uint32_t count)
{
    return std::any_of(addresses.begin(), addresses.end(),
                       [&](std::uint16_t a) { return a >= from && a < from + count; });
}

// Built once; each is the two-byte form made by frame::answer.
const DeviceBytes kAckFrame = frame::answer(frame::kAck);
const DeviceBytes kResendFrame = frame::answer(frame::kResend);

} // namespace

void KeyboardController::reset()
{
    mScanning = true;
    mAwaitingLights = false;
}

DeviceBytes KeyboardController::informationAnswer(const SimulatedKeyboardState& state)
{
    DeviceBytes answer;
    putWord(answer, state.Model);
    putWord(answer, state.DeviceId);
    // Flags byte: bit 0 card reader, bit 1 smart-card reader, bit 2 external keyboard; a zero
    // byte, the interval and the check byte follow.
    answer.push_back(static_cast<std::uint8_t>((state.CardReader ? 0x01 : 0) | (state.SmartCardReader ? 0x02 : 0)
                                               | (state.ExternalKeyboard ? 0x04 : 0)));
    answer.push_back(0);
    answer.push_back(state.Interval);
    answer.push_back(wire::infoCheckByte(answer));
    return answer;
}

std::optional<DeviceBytes> KeyboardController::handleFrame(SimulatedKeyboardState& state, const DeviceBytes& f,
                                                           bool& changed)
{
    if (f.empty())
        return std::nullopt;
    // The information request and the interval order are two plain bytes: they are understood before the
    // program knows which check type the keyboard wants.
    if (f.size() == 2 && ((f[0] == kInformationCode && f[1] == kInformationFlag) || (f[0] >= 1 && f[0] <= 15 && f[1] == 0))) {
        // An unchanged interval leaves `changed` alone, so the state is only reported as changed
        // on a real change.
        if (f[0] != kInformationCode && state.Interval != f[0]) {
            state.Interval = f[0];
            changed = true;
        }
        return informationAnswer(state);
    }
    // The refusal roll is drawn for every checked frame, before the check; a refused frame and a
    // damaged one get the same resend answer.
    if (mFaults.refuseNow() || !wire::checkIntact(f, state.CheckType))
        return kResendFrame;
    // The check bytes are cut off the end, so handleChecked sees only the code and its fields.
    return handleChecked(state, DeviceBytes(f.begin(), f.end() - static_cast<long>(wire::checkLength(state.CheckType))),
                         changed);
}

std::optional<DeviceBytes> KeyboardController::handleChecked(SimulatedKeyboardState& state, const DeviceBytes& f,
                                                             bool& changed)
{
    const SimulatedFaults& faults = mFaults.faults();
    // The highest data size a size record or clear order may name: the memory size less 32 bytes.
    const std::uint16_t limit = static_cast<std::uint16_t>(state.Memory.size() - 32);
    switch (f[0]) {
    case frame::kData: {
        // Check type 0 carries the device number, check type 1 does not.
        const bool withId = state.CheckType == 0;
        // Frame: code, the device number under check type 0, the address word, then 16 data bytes;
        // e.g. check type 0 needs 5 + 16 = 21 bytes.
        const std::size_t header = withId ? 5 : 3;
        if (f.size() != header + 16 || (withId && word(f, 1) != state.DeviceId))
            return kResendFrame;
        const std::uint16_t address = word(f, header - 2);
        if (covers(faults.RefusedBlocks, address, 16) || !storeData(state, address, f.data() + header, 16))
            return kResendFrame;
        changed = true;
        return kAckFrame;
    }
    case frame::kTetraData: {
        // Frame: code, address word, a byte, a count from 1 to 8, then that many data bytes; e.g.
        // count 3 needs exactly 7 bytes. The size test comes first so that f[3] exists.
        if (f.size() < 5 || f[3] < 1 || f[3] > 8 || f.size() != 4u + f[3])
            return kResendFrame;
        const std::uint16_t address = word(f, 1);
        // A refused block anywhere in the range fails the whole write, and memory is left
        // untouched.
        if (covers(faults.RefusedBlocks, address, f[3]) || !storeData(state, address, f.data() + 4, f[3]))
            return kResendFrame;
        changed = true;
        return kAckFrame;
    }
    case frame::kReadSize: {
        if (f.size() != 5 || word(f, 1) != state.DeviceId || faults.SizeUnreadable)
            return kResendFrame;
        DeviceDataInfo info = state.Info;
        info.ControllerMajor = state.ControllerMajor;
        info.ControllerMinor = state.ControllerMinor;
        // The answer is the code, the information record carrying the controller's own version,
        // then the check bytes.
        DeviceBytes answer{frame::kReadSize};
        const auto bytes = info.toBytes();
        answer.insert(answer.end(), bytes.begin(), bytes.end());
        wire::appendCheck(answer, state.CheckType);
        return answer;
    }
    case frame::kWriteSize:
    case frame::kWriteTetraSize: {
        // Expects the device number at 1, a size ceiling at 3 no higher than limit, the writer's
        // major version at 6 and the record from 7.
        if (f.size() != 7 + DeviceDataInfo::kSize || word(f, 1) != state.DeviceId || word(f, 3) > limit
            || f[6] != frame::kAcceptedWriterMajor || faults.SizeNeverStores)
            return kResendFrame;
        auto info = DeviceDataInfo::fromBytes(std::span<const std::uint8_t>(f.data() + 7, DeviceDataInfo::kSize));
        // fromBytes may refuse the record; a data size above the frame's own ceiling is refused as
        // well.
        if (!info || info->DataSize > word(f, 3))
            return kResendFrame;
        // The controller's version is its own, whatever the record says.
        info->ControllerMajor = state.ControllerMajor;
        info->ControllerMinor = state.ControllerMinor;
        state.Info = *info;
        changed = true;
        return kAckFrame;
    }
    case frame::kReadData: {
        if (f.size() != 5 || word(f, 1) != state.DeviceId)
            return kResendFrame;
        const std::uint16_t address = word(f, 3);
        // Reads are eight bytes; the answer carries the device number only under check type 0 and
        // a trailing status byte only under the other types.
        if (address + 8u > state.Memory.size() || covers(faults.UnreadableBlocks, address, 8))
            return kResendFrame;
        DeviceBytes answer{frame::kReadData};
        if (state.CheckType == 0)
            putWord(answer, state.DeviceId);
        putWord(answer, address);
        answer.insert(answer.end(), state.Memory.begin() + address, state.Memory.begin() + address + 8);
        if (state.CheckType != 0)
            answer.push_back(0); // status: block read
        wire::appendCheck(answer, state.CheckType);
        return answer;
    }
    case frame::kClear: {
        // The word at 3 is only checked against limit; the new data size comes from byte 5 and the
        // programmer version from bytes 6 and 7.
        if (f.size() != 10 || word(f, 1) != state.DeviceId || word(f, 3) > limit || f[7] != frame::kAcceptedWriterMajor)
            return kResendFrame;
        // All of memory is erased, not only the range in use.
        std::fill(state.Memory.begin(), state.Memory.end(), SimulatedKeyboardState::kErased);
        state.Info.DataSize = f[5];
        state.Info.ProgrammerMinor = f[6];
        state.Info.ProgrammerMajor = f[7];
        changed = true;
        return kAckFrame;
    }
    default:
        return kResendFrame;
    }
}

bool KeyboardController::storeData(SimulatedKeyboardState& state, std::uint16_t address, const std::uint8_t* data,
                                   std::size_t count)
{
    // The whole range must fit, so no write is ever partial.
    if (address + count > state.Memory.size())
        return false;
    std::copy(data, data + count, state.Memory.begin() + address);
    // The damage a failing memory cell does: stored, acknowledged, and yet read back different.
    for (std::uint16_t flipped : mFaults.faults().FlippedStored)
        if (flipped >= address && flipped < address + count)
            state.Memory[flipped] ^= 0x01;
    return true;
}

std::uint8_t KeyboardController::commandByte(SimulatedKeyboardState& state, std::uint8_t byte, bool& changed)
{
    // The byte after a set-lights command is taken as the mask whatever its value, even if it
    // equals a command code.
    if (mAwaitingLights) {
        mAwaitingLights = false;
        if (state.Lights != byte) {
            state.Lights = byte;
            changed = true;
        }
        return frame::kAck;
    }
    switch (byte) {
    case kSetLights:
        mAwaitingLights = true;
        return frame::kAck;
    case kDisableScanning:
        mScanning = false;
        return frame::kAck;
    // Reset restores scanning and drops a pending light mask; memory and the stored state are
    // kept.
    case frame::kReset:
        reset();
        return frame::kSelfTestPassed;
    default:
        // An unknown byte gets the single resend byte, not the two-byte answer that frames get.
        return frame::kResend;
    }
}

} // namespace vm
