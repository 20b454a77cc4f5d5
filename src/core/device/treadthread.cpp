/*
 * Uploads a layout from the keyboard. Execute first checks the data size taken from the
 * information record set before the run. It then reads the image in 8-byte blocks with scanning
 * off, passing the termination gate before each block. It releases the keyboard, checks the CRC
 * over the size given in the record, and parses all but the last byte into the document's selected
 * cells. Each failure sets an outcome and goes through ErrorRoutine without clearing, except a
 * parse error, which only prompts and closes the dialog because the library is already closed.
 */
#include "core/device/treadthread.h"

#include "core/device/deviceimageparser.h"
#include "core/device/devicelibrary.h"
#include "core/device/devicemessages.h"
#include "core/model/tvm2document.h"
#include "core/shell/kbdesc.h"
#include "core/shell/prompter.h"

namespace vm {

namespace {

// Answer packets of the data read: length and where their 8 image bytes start, by check type.
struct AnswerLayout {
    std::size_t length;
    std::size_t dataAt;
};

AnswerLayout answerLayout(int checkType)
{
    // Check type 0 packets are 15 bytes with the data at offset 5. Every other type gives 13 bytes
    // with the data at offset 3.
    return checkType == 0 ? AnswerLayout{15, 5} : AnswerLayout{13, 3};
}

constexpr std::size_t kReadBlock = 8;

} // namespace

TReadThread::~TReadThread()
{
    Resume();
    WaitFor();
}

void TReadThread::Execute()
{
    const std::string& model = mConfiguration.DeviceModel;
    const int checkType = mModels.GetCheckType(model);
    const AnswerLayout layout = answerLayout(checkType);
    // Emptied so that Received holds only this run's blocks.
    mReceived.clear();

    mLibrary.RAZE_Init(static_cast<std::uint8_t>(mOptions.LoadReadWriteMode));
    mLibrary.RAZE_SetCheckMode(static_cast<std::uint8_t>(checkType));

    SetStep(devicetext::kStepDataSize);
    // Taken from the record given through SetInfo before Start. It is not read here.
    const std::size_t dataSize = mInfo.DataSize;
    if (dataSize == 0) {
        SetOutcome(DeviceOutcome::MemoryEmpty);
        ErrorRoutine(devicetext::kMemoryEmpty, false);
        return;
    }
    // A size larger than the model's memory is refused before anything is read.
    if (mModels.GetSize(model) < dataSize) {
        SetOutcome(DeviceOutcome::DataSizeError);
        ErrorRoutine(devicetext::kDataSizeError, false);
        return;
    }

    // Scanning is switched off for the whole read. The reset byte sent at the end, or
    // ErrorRoutine's reset, follows it.
    mLibrary.RAZE_OutByte(kDisableScanning);
    for (std::size_t address = 0; address < dataSize; address += kReadBlock) {
        if (CheckTerminated()) {
            SetOutcome(DeviceOutcome::Cancelled);
            ErrorRoutine({}, false);
            return;
        }
        SetStep(devicetext::kStepReading);
        // Progress is the share of addresses already read: block 72 of 145 gives (7200 + 72) / 145
        // = 50.
        SetPercent(RoundedPercent(address, dataSize));
        bool read = false;
        // A stop request ends the retries too: reading changes nothing in the keyboard.
        for (int attempt = 1; attempt <= kMaxReads && !read && !Terminated(); ++attempt) {
            DeviceBytes answer;
            mLibrary.RAZE_ReadDataFromKeyboard(mConfiguration.DeviceId, static_cast<std::uint16_t>(address), answer);
            // The same acceptance test as ReadMemoryBack, with the 8 data bytes copied out of the
            // packet.
            if (answer.size() == layout.length && mLibrary.RAZE_CheckSumm(answer) != 0) {
                mReceived.insert(mReceived.end(), answer.begin() + static_cast<long>(layout.dataAt),
                                 answer.begin() + static_cast<long>(layout.dataAt + kReadBlock));
                read = true;
            } else {
                SetStep(std::to_string(attempt) + devicetext::kStepReadRetry);
            }
        }
        // Termination takes precedence over the read error, because a stop also ends the retries.
        if (!read && Terminated()) {
            SetOutcome(DeviceOutcome::Cancelled);
            ErrorRoutine({}, false);
            return;
        }
        if (!read) {
            SetOutcome(DeviceOutcome::ReadError);
            ErrorRoutine(devicetext::kReadError, false);
            return;
        }
    }
    // The keyboard is released before the CRC and the parse, which need only the bytes in memory.
    mLibrary.RAZE_OutByteFF();
    mLibrary.RAZE_UnHookKeyboard();
    mLibrary.RAZE_Close();

    // Every block was read, so at least dataSize bytes are present, and up to 7 padding bytes are
    // left out. For example, 145 bytes arrive as 152.
    const std::span<const std::uint8_t> image(mReceived.data(), dataSize);
    // Only a zero result over all dataSize bytes, the last byte included, is accepted.
    if (ImageCrc(image) != 0) {
        SetOutcome(DeviceOutcome::CrcError);
        ErrorRoutine(devicetext::kCrcError, false);
        return;
    }

    SetStep(devicetext::kStepParsing);
    DeviceImageParseOptions options;
    options.Selection = mSelection;
    // Major 2 and minor 5 give 25.
    options.ProgrammerVersion = mInfo.ProgrammerMajor * 10 + mInfo.ProgrammerMinor;
    options.IgnoreEmptyKeys = mOptions.DownloadIgnoreEmptyKeys;
    options.UploadInCard = mOptions.UploadInCard;
    // The last byte is left out of the parse. A null document counts as a parse failure.
    if (!mDocument || !ParseDeviceImage(image.first(dataSize - 1), *mDocument, mModels, model, options)) {
        SetOutcome(DeviceOutcome::ParseError);
        AskOrRefuse(mPrompter, devicetext::kParseError, kCaptionError, PromptIcon::Error, PromptButtons::Ok);
        CloseDialog();
        return;
    }
    // The keyboard's record settings are copied only after a successful parse, and the document is
    // marked changed.
    mDocument->SetModified(true);
    mDocument->SetLanguage(mInfo.Language);
    mDocument->SetCodeInterval(mInfo.CodeInterval);
    mDocument->SetLockCorrection(mInfo.LockCorrection != 0);
    mDocument->SetBuffered(mInfo.Buffered != 0);
    SetOutcome(DeviceOutcome::Done);
    CloseDialog();
}

} // namespace vm
