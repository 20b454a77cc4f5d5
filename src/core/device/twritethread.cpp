/*
 * Downloads a layout into the keyboard, or clears its memory in clear mode. Execute builds the
 * image, refuses an image that is too large or a series it cannot address, then sends it packet by
 * packet with retries. The termination gate comes before each packet and again after the last one.
 * It then rewrites and stores the information record, passes the last gate, optionally verifies by
 * reading back, and resets the keyboard. Failures and stops before the last gate go through
 * ErrorRoutine with clearing, so a half-written layout does not stay in the keyboard.
 */
#include "core/device/twritethread.h"

#include "core/device/blockpacket.h"
#include "core/device/devicelibrary.h"
#include "core/device/devicemessages.h"
#include "core/device/memoryreadback.h"
#include "core/model/tvm2document.h"
#include "core/shell/kbdesc.h"

namespace vm {

TWriteThread::~TWriteThread()
{
    // The run uses this object: it has to end before the object goes.
    Resume();
    // Resumed first, so a suspended worker is not left waiting at its gate while the join waits
    // for it.
    WaitFor();
}

void TWriteThread::Execute()
{
    const std::string& model = mConfiguration.DeviceModel;
    // Mode 1 selects the protected packets and the protected block step. Any other mode uses the
    // normal ones.
    const bool protectedMode = mOptions.LoadReadWriteMode == 1;
    const int checkType = mModels.GetCheckType(model);

    SetStep(devicetext::kStepBuildImage);
    // Clear mode builds its image without the document.
    mImage = BuildDeviceImage(mClearMode ? nullptr : mDocument, mModels, model, mConfiguration.DeviceId, mClearMode,
                              mSelection, mOptions.GroupDownloadMode);
    const std::size_t size = mImage.size();

    mLibrary.RAZE_Init(static_cast<std::uint8_t>(mOptions.LoadReadWriteMode));
    mLibrary.RAZE_SetCheckMode(static_cast<std::uint8_t>(checkType));

    // Clear mode skips the size check.
    if (!mClearMode && !ImageFits(size, mModels.GetSize(model))) {
        SetOutcome(DeviceOutcome::MemoryTooSmall);
        ErrorRoutine(MemoryMessage(size, mModels.GetSize(model)), false);
        return;
    }
    // Normal mode has packets for check types 0 and 1 only; nothing is sent to another keyboard.
    if (!protectedMode && checkType != 0 && checkType != 1) {
        SetOutcome(DeviceOutcome::Unsupported);
        ErrorRoutine(devicetext::kUnsupportedSeries, false);
        return;
    }

    const std::string blockStep = mClearMode ? devicetext::kStepClearing : devicetext::kStepDownloading;
    SetStep(blockStep);
    std::size_t position = 0;
    std::uint16_t address = 0;
    // Each packet takes packet.Taken bytes from the image, while the device address moves by the
    // fixed block size of the mode.
    while (position < size) {
        if (CheckTerminated()) {
            SetOutcome(DeviceOutcome::Cancelled);
            // Some blocks may already be written, so the stop clears the memory.
            ErrorRoutine({}, true);
            return;
        }
        SetPercent(RoundedPercent(position, size));
        SetStep(blockStep);
        const BlockPacket packet
            = BuildBlockPacket(mImage, position, address, mConfiguration.DeviceId, checkType, protectedMode);
        position += packet.Taken;
        bool accepted = false;
        for (int send = 1; send <= kMaxSends && !accepted; ++send) {
            // The retry count appears from the second send on.
            if (send >= 2)
                SetStep(std::to_string(send) + devicetext::kStepWriteRetry);
            // Only a result of exactly 1 counts as accepted.
            accepted = (protectedMode ? mLibrary.RAZE_OutTetraCscStringWithResult(packet.Bytes, address)
                                      : mLibrary.RAZE_OutCscStringWithResult(packet.Bytes))
                == 1;
        }
        if (!accepted) {
            SetOutcome(DeviceOutcome::WriteError);
            ErrorRoutine(protectedMode ? devicetext::kWriteErrorProtected : devicetext::kWriteErrorNormal, true);
            return;
        }
        // The address is 16-bit and wraps past 65535.
        address = static_cast<std::uint16_t>(address + (protectedMode ? kProtectedBlock : kNormalBlock));
    }
    // A stop asked for during the last block still clears: the cancel question promised it.
    if (CheckTerminated()) {
        SetOutcome(DeviceOutcome::Cancelled);
        ErrorRoutine({}, true);
        return;
    }

    SetPercent(100);
    if (!mClearMode)
        SetStep(devicetext::kStepExtraInfo);
    // A data size of 0 marks the memory as empty, which the upload refuses with MemoryEmpty.
    mInfo.DataSize = mClearMode ? 0 : static_cast<std::uint16_t>(size);
    mInfo.Reserved = 0;
    mInfo.ProgrammerMinor = kProgrammerMinor;
    mInfo.ProgrammerMajor = kProgrammerMajor;
    mInfo.ProgrammerKind = 0;
    // In clear mode the record keeps the language, interval and flags it was read with.
    if (!mClearMode && mDocument) {
        mInfo.Language = mDocument->Language();
        mInfo.LockCorrection = mDocument->LockCorrection() ? 1 : 0;
        mInfo.CodeInterval = mDocument->CodeInterval();
        mInfo.Buffered = mDocument->Buffered() ? 1 : 0;
    }
    // The record is sent like a block, up to kMaxSends times, and a non-zero answer counts as
    // stored.
    bool stored = false;
    for (int send = 1; send <= kMaxSends && !stored; ++send)
        stored = (protectedMode ? mLibrary.RAZE_WriteTetraDataSize(mConfiguration.DeviceId, MemoryLimit(),
                                                                    kProgrammerMinor, kProgrammerMajor, mInfo)
                                : mLibrary.RAZE_WriteDataSize(mConfiguration.DeviceId, MemoryLimit(), kProgrammerMinor,
                                                              kProgrammerMajor, mInfo))
            != 0;
    if (!stored) {
        SetOutcome(DeviceOutcome::PrepareError);
        ErrorRoutine(devicetext::kPrepareError, true);
        return;
    }
    // Data and record are in: from here on a stop request no longer changes the end.
    if (PassLastGate()) {
        SetOutcome(DeviceOutcome::Cancelled);
        ErrorRoutine({}, true);
        return;
    }

    // On failure, Verify has already set the outcome and run ErrorRoutine.
    if (!mClearMode && mOptions.VerifyAfterDownload && !Verify())
        return;

    SetStep(devicetext::kStepInterval);
    if (!mClearMode) {
        DeviceBytes answer;
        // The answer is not used.
        mLibrary.RAZE_ReadInformationString(mInfo.CodeInterval, 0, answer);
    }
    SetStep(devicetext::kStepReset);
    // Unlike ErrorRoutine, the success path does not unhook before closing.
    mLibrary.RAZE_OutByteFF();
    mLibrary.RAZE_Close();
    SetOutcome(DeviceOutcome::Done);
    CloseDialog();
}

// Reads back as many bytes as were written and compares them with mImage. Returns true only when
// both match.
bool TWriteThread::Verify()
{
    SetStep(devicetext::kStepVerify);
    // Scanning is switched off first, as ReadMemoryBack requires.
    mLibrary.RAZE_OutByte(kDisableScanning);
    const MemoryReadback back = ReadMemoryBack(
        mLibrary, mConfiguration.DeviceId, mModels.GetCheckType(mConfiguration.DeviceModel), mImage.size(), kMaxReads,
        [this](int attempt) { SetStep(std::to_string(attempt) + devicetext::kStepReadRetry); });
    // An incomplete read reports its failed block address as the difference.
    const std::optional<std::size_t> difference
        = back.Complete ? FirstDifference(mImage, back.Bytes) : std::optional<std::size_t>(back.FailedAddress);
    if (!difference)
        return true;
    // A keyboard holding other bytes than the layout would send other codes: it is cleared, not trusted.
    SetOutcome(DeviceOutcome::VerifyError);
    // Clearing is requested, so ErrorRoutine clears the memory after the warning.
    ErrorRoutine(VerifyMessage(*difference, !back.Complete), true);
    return false;
}

} // namespace vm
