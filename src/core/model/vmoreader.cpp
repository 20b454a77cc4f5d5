#include "core/model/vmoreader.h"

#include "core/model/tvm2document.h"
#include "core/shell/progresssink.h"

#include <array>
#include <utility>

namespace vm {

namespace {

// Bytes of the key-kind table for keyboard types 1..7 (columns x rows); index 0 is no type.
constexpr std::array<int, 8> kKindTableSize = {-1, 64, 64, 128, 105, 0, 32, 12};
constexpr std::uint8_t kMaxKeyKind = 4;
constexpr std::uint8_t kMaxCodeInterval = 15;
constexpr std::uint8_t kOldCardMarker = 0xFF;

// Reads one older-format file from the byte after its version. Every byte is checked against the end
// of the data: in this format a file that stops early is unreadable (FileError), a value out of range
// is a FormatError, and nothing reaches the document that its writer could not store again.
class OldFormatReader {
public:
    OldFormatReader(TVM2Document& document, ByteInput& input, std::uint8_t keyboardType, std::string path,
                    ProgressSink* progress)
        : mDocument(document)
        , mInput(input)
        , mKeyboardType(keyboardType)
        , mPath(std::move(path))
        , mProgress(progress)
    {
    }

    FileResult Read()
    {
        if (mKeyboardType == 0 || mKeyboardType >= kKindTableSize.size())
            return Fail("keyboard type " + std::to_string(mKeyboardType));
        FileResult result = ReadHeader();
        if (!result.IsOk())
            return result;
        result = ReadKindTable();
        if (!result.IsOk())
            return result;
        while (!mInput.AtEnd()) {
            result = ReadKeyRecord();
            if (!result.IsOk())
                return result;
            ShowProgress();
        }
        if (mInput.Failed())
            return Truncated("the rest of the file");
        return {};
    }

private:
    FileResult Fail(const std::string& detail) const
    {
        return MakeFormatError(mPath, mInput.Consumed(), detail);
    }

    // The data stops where more was due: a read error or the end of the file.
    FileResult Truncated(const std::string& what) const
    {
        const char* why = mInput.Failed() ? "read error in " : "the file ends inside ";
        return MakeFileResult(FileOutcome::FileError, mInput.Consumed(), why + what);
    }

    bool Byte(std::uint8_t& byte, const char* what, FileResult& failure)
    {
        if (mInput.Next(byte))
            return true;
        failure = Truncated(what);
        return false;
    }

    // A length byte and that many bytes; bytes beyond `limit` are read and dropped.
    bool String(std::string& text, std::size_t limit, const char* what, FileResult& failure)
    {
        std::uint8_t length = 0;
        if (!Byte(length, what, failure))
            return false;
        text.clear();
        for (int i = 0; i < length; ++i) {
            std::uint8_t byte = 0;
            if (!Byte(byte, what, failure))
                return false;
            if (text.size() < limit)
                text += static_cast<char>(byte);
        }
        return true;
    }

    FileResult ReadHeader()
    {
        FileResult failure;
        std::uint8_t levels = 0;
        std::uint8_t language = 0;
        std::uint8_t interval = 0;
        if (!Byte(levels, "the header", failure) || !Byte(language, "the header", failure)
            || !Byte(interval, "the header", failure))
            return failure;
        if (interval > kMaxCodeInterval)
            return Fail("code interval " + std::to_string(interval));
        // MaxLevel keeps its default: the count only says how many levels each key record holds.
        mDocument.SetCardTracks(static_cast<std::uint8_t>(levels / 4));
        mLevelsPerKey = levels % 4 + 1;
        mDocument.SetLockCorrection((language & 0x80) != 0);
        mDocument.SetLanguage(static_cast<std::uint8_t>(language & 0x7F));
        mDocument.SetCodeInterval(interval);
        return {};
    }

    FileResult ReadKindTable()
    {
        FileResult failure;
        for (int i = 0; i < kKindTableSize[mKeyboardType]; ++i) {
            std::uint8_t kind = 0;
            if (!Byte(kind, "the key-kind table", failure))
                return failure;
            if (kind > kMaxKeyKind)
                return Fail("key kind " + std::to_string(kind));
        }
        return {};
    }

    FileResult ReadLevel(TMacros& level)
    {
        FileResult failure;
        std::uint8_t flags = 0;
        std::uint8_t unused = 0;
        if (!String(level.Codes[0], kMaxCodeLength, "a key record", failure)
            || !String(level.Codes[1], kMaxCodeLength, "a key record", failure)
            || !Byte(flags, "a key record", failure) || !Byte(unused, "a key record", failure)
            || !String(level.Note, kMaxLevelNoteLength, "a key record", failure))
            return failure;
        level.Repeat = flags & 1;
        level.Click = static_cast<std::uint8_t>(flags >> 1);
        return {};
    }

    FileResult ReadKeyRecord()
    {
        FileResult failure;
        std::uint8_t column = 0;
        std::uint8_t row = 0;
        if (!Byte(column, "a key record", failure) || !Byte(row, "a key record", failure))
            return failure;
        // Column 0xFF is the card reader whatever its row (older writers put any row there); every
        // other record is a key and must land on a cell that can hold one, so a file can neither reach
        // past the grid nor take the card's place.
        const bool isCard = column == kOldCardMarker;
        if (!isCard && !CanHoldKey(column + 1, row + 1))
            return Fail("a key record at column " + std::to_string(column) + ", row " + std::to_string(row));
        KeyPtr key = NewKey();
        if (!Byte(key->Func, "a key record", failure))
            return failure;
        if (key->Func > kFuncNone)
            return Fail("key function " + std::to_string(key->Func));
        const int levels = isCard ? kLevelCount : mLevelsPerKey;
        for (int level = 0; level < levels; ++level) {
            failure = ReadLevel(key->Levels[level]);
            if (!failure.IsOk())
                return failure;
        }
        if (IsKeyBlank(key))
            return {};
        if (isCard)
            mDocument.PutCard(*key);
        else
            mDocument.PutKey(column + 1, row + 1, std::move(key));
        return {};
    }

    void ShowProgress()
    {
        if (mProgress == nullptr || mInput.Size() == 0)
            return;
        const int percent = static_cast<int>(mInput.Consumed() * 100 / mInput.Size());
        if (percent != mPercent)
            mProgress->SetProgress(percent);
        mPercent = percent;
    }

    TVM2Document& mDocument;
    ByteInput& mInput;
    std::uint8_t mKeyboardType = 0;
    std::string mPath;
    ProgressSink* mProgress = nullptr;
    int mLevelsPerKey = kLevelCount;
    int mPercent = -1;
};

} // namespace

FileResult ReadOldFormat(TVM2Document& document, ByteInput& input, std::uint8_t keyboardType, std::uint8_t,
                         const std::string& path, ProgressSink* progress)
{
    return OldFormatReader(document, input, keyboardType, path, progress).Read();
}

} // namespace vm
