/*
 * Reads a layout file into the document. Read takes a two-byte header and either hands files older
 * than kFirstCurrentVersion to ReadOldFormat, once the prompter gets a Yes, or runs ReadBody.
 * ReadBody reads tagged records until the input ends. After a password record, body bytes pass
 * through Next, which descrambles them with that password. Key records collect in mKey, and note
 * records in mNote and mMark, from a start tag until an end or copy tag stores them in a cell.
 * Every failure returns as a FileResult that carries the count of bytes consumed.
 */
#include "core/model/layoutreader.h"

#include "core/model/layoutformat.h"
#include "core/model/tvm2document.h"
#include "core/model/vmoreader.h"
#include "core/shell/passwordasker.h"
#include "core/shell/progresssink.h"
#include "core/shell/prompter.h"

#include <memory>

namespace vm {

namespace {

// The question put to the prompter before an older-format file is converted; only a Yes answer
// lets the read go on.
const char* const kConvertQuestion =
    "Формат файла соответсвует формату программы Vormatic 1.5. Преобразовать файл в формат Vormatic 2.0?";
const char* const kPasswordPrompt = "Введите пароль для открытия раскладки";

} // namespace

LayoutReader::LayoutReader(TVM2Document& document, ByteInput& input, std::string path, ProgressSink* progress)
    : mDocument(document)
    , mInput(input)
    , mPath(std::move(path))
    , mProgress(progress)
{
}

// A FormatError that carries the path and the offset where reading stopped.
FileResult LayoutReader::Fail(const std::string& detail) const
{
    return MakeFormatError(mPath, mInput.Consumed(), detail);
}

// Tells a failing input (a FileError, "read error") apart from data that simply ends before the
// record is complete (a FormatError).
FileResult LayoutReader::Truncated() const
{
    if (mInput.Failed())
        return MakeFileResult(FileOutcome::FileError, mInput.Consumed(), "read error");
    return Fail("the file ends inside a record");
}

LayoutReader::Get LayoutReader::NextRaw(std::uint8_t& byte)
{
    if (mInput.Next(byte))
        return Get::Ok;
    return mInput.Failed() ? Get::Failed : Get::End;
}

// XORs each byte with the password character at mPasswordIndex, which wraps around the password.
// With a 3-character password the index runs 0,1,2,0,… and it moves only on bytes actually read.
// An empty password leaves bytes as stored.
LayoutReader::Get LayoutReader::Next(std::uint8_t& byte)
{
    const Get got = NextRaw(byte);
    const Cp1251String& password = mDocument.Password();
    if (got == Get::Ok && !password.empty()) {
        byte ^= static_cast<std::uint8_t>(password[mPasswordIndex]);
        mPasswordIndex = (mPasswordIndex + 1) % password.size();
    }
    return got;
}

bool LayoutReader::Data(std::uint8_t& byte, FileResult& failure)
{
    if (Next(byte) == Get::Ok)
        return true;
    failure = Truncated();
    return false;
}

bool LayoutReader::DataRaw(std::uint8_t& byte, FileResult& failure)
{
    if (NextRaw(byte) == Get::Ok)
        return true;
    failure = Truncated();
    return false;
}

// Column then row, one byte each, so 0..255. Callers check the range, either with IsInsideGrid or
// against the card cell.
bool LayoutReader::Cell(int& column, int& row, FileResult& failure)
{
    std::uint8_t c = 0;
    std::uint8_t r = 0;
    if (!Data(c, failure) || !Data(r, failure))
        return false;
    column = c;
    row = r;
    return true;
}

// All `length` bytes are consumed even past `limit`, which keeps the stream aligned on the next
// tag. The limit counts text already present, because records append. Example: limit 255 with 250
// bytes held and a 10-byte record keeps 5 bytes; when strict, it fails at the sixth.
bool LayoutReader::AppendString(std::string& text, std::size_t limit, bool strict, FileResult& failure)
{
    std::uint8_t length = 0;
    if (!Data(length, failure))
        return false;
    for (int i = 0; i < length; ++i) {
        std::uint8_t byte = 0;
        if (!Data(byte, failure))
            return false;
        if (text.size() < limit)
            text += static_cast<char>(byte);
        else if (strict) {
            failure = Fail("a code string longer than 255 bytes");
            return false;
        }
    }
    return true;
}

// Steps over a record with an unknown tag. DataLengthOfTag gives a fixed length, and a negative
// value means a length byte comes first. Skipping through Data keeps the descrambling index in
// step.
bool LayoutReader::Skip(std::uint8_t tag, FileResult& failure)
{
    int length = layout::DataLengthOfTag(tag);
    std::uint8_t byte = 0;
    if (length < 0) {
        if (!Data(byte, failure))
            return false;
        length = byte;
    }
    for (int i = 0; i < length; ++i) {
        if (!Data(byte, failure))
            return false;
    }
    return true;
}

// Reports only when the percentage changes, and does nothing when the size is unknown (0).
// Example: 512 of 2048 bytes gives 25.
void LayoutReader::ShowProgress()
{
    if (mProgress == nullptr || mInput.Size() == 0)
        return;
    const int percent = static_cast<int>(mInput.Consumed() * 100 / mInput.Size());
    if (percent != mPercent)
        mProgress->SetProgress(percent);
    mPercent = percent;
}

// The header is read raw, never descrambled. If the file ends early with no read error, the result
// is a FormatError rather than Truncated.
FileResult LayoutReader::Read()
{
    std::uint8_t mark = 0;
    std::uint8_t version = 0;
    if (NextRaw(mark) != Get::Ok || NextRaw(version) != Get::Ok)
        return mInput.Failed() ? Truncated() : Fail("the file is shorter than its header");
    // The low nibble is the tens digit and the high nibble the units. Example: 0x52 gives 2*10+5 =
    // 25.
    const int number = (version & 0x0F) * 10 + (version >> 4);
    if (number < layout::kFirstCurrentVersion) {
        const PromptAnswer answer = AskOrRefuse(mDocument.GetPrompter(), kConvertQuestion, kCaptionWarning,
                                                PromptIcon::Warning, PromptButtons::YesNo);
        if (answer != PromptAnswer::Yes)
            return MakeFileResult(FileOutcome::ConversionDeclined, mInput.Consumed());
        mOlderFormat = true;
        // The mark and version bytes are already consumed and are passed along.
        return ReadOldFormat(mDocument, mInput, mark, version, mPath, mProgress);
    }
    return ReadBody();
}

// Length and characters are read raw, and the length must be 1..kMaxPasswordLength. Each stored
// byte is mapped through HidePasswordChar using its position and the length.
FileResult LayoutReader::ReadPassword()
{
    FileResult failure;
    std::uint8_t length = 0;
    if (!DataRaw(length, failure))
        return failure;
    if (length == 0 || length > kMaxPasswordLength)
        return Fail("a password block of " + std::to_string(length) + " characters");
    Cp1251String password;
    for (std::size_t i = 0; i < length; ++i) {
        std::uint8_t stored = 0;
        if (!DataRaw(stored, failure))
            return failure;
        password += static_cast<char>(layout::HidePasswordChar(stored, i, length));
    }
    // The password is set and the index reset before the check, so the next body byte is
    // descrambled from the first password character.
    mDocument.SetPassword(password);
    mPasswordIndex = 0;

    PasswordAsker* asker = mDocument.GetPasswordAsker();
    const Cp1251String answer
        = asker != nullptr ? asker->AskPassword(kPasswordPrompt, "", static_cast<int>(kMaxPasswordLength)) : "";
    // No asker, or an empty answer, counts as not given.
    if (answer.empty())
        return MakeFileResult(FileOutcome::PasswordNotGiven, mInput.Consumed());
    if (answer != password)
        return MakeFileResult(FileOutcome::WrongPassword, mInput.Consumed());
    return {};
}

// One leading length byte is ignored, then six bytes give master column, master row, left, top,
// right and bottom. The checks run in that order: inside the grid, non-empty, master inside the
// rectangle, no overlap.
FileResult LayoutReader::ReadGroup()
{
    FileResult failure;
    std::uint8_t ignoredLength = 0;
    std::uint8_t b[6] = {};
    if (!Data(ignoredLength, failure))
        return failure;
    for (std::uint8_t& byte : b) {
        if (!Data(byte, failure))
            return failure;
    }
    const int masterColumn = b[0], masterRow = b[1], left = b[2], top = b[3], right = b[4], bottom = b[5];
    if (!IsInsideGrid(masterColumn, masterRow) || !IsInsideGrid(left, top) || !IsInsideGrid(right, bottom))
        return Fail("a group outside the grid");
    if (right < left || bottom < top)
        return Fail("a group with an empty rectangle");
    if (masterColumn < left || masterColumn > right || masterRow < top || masterRow > bottom)
        return Fail("a group whose master lies outside it");
    if (!mDocument.CanGroup(left, top, right, bottom))
        return Fail("a group overlapping another");
    // The group is created first and its master set afterwards.
    mDocument.CreateGroup(left, top, right, bottom);
    mDocument.SetMaster(masterColumn, masterRow);
    return {};
}

FileResult LayoutReader::ReadBody()
{
    if (mProgress != nullptr)
        ShowProgress();
    FileResult failure;
    std::uint8_t tag = 0;
    for (;;) {
        // The input ending at a tag is the normal end of the file; ending inside a record is
        // reported by Data as Truncated.
        const Get got = Next(tag);
        if (got == Get::End)
            break;
        if (got == Get::Failed)
            return Truncated();
        std::uint8_t value = 0;
        switch (tag) {
        case layout::kTagPassword: {
            FileResult result = ReadPassword();
            if (!result.IsOk())
                return result;
            break;
        }
        // One byte holds two values. Example: 14 gives 3 card tracks and maximum level 2.
        case layout::kTagProperties1:
            if (!Data(value, failure))
                return failure;
            mDocument.SetCardTracks(value / 4);
            mDocument.SetMaxLevel(value % 4);
            break;
        // Bit 7 is the lock-correction flag; the lower seven bits are the language.
        case layout::kTagProperties2:
            if (!Data(value, failure))
                return failure;
            mDocument.SetLockCorrection((value & 0x80) != 0);
            mDocument.SetLanguage(value & 0x7F);
            break;
        case layout::kTagCodeInterval:
            if (!Data(value, failure))
                return failure;
            if (value > layout::kMaxCodeInterval)
                return Fail("code interval " + std::to_string(value));
            mDocument.SetCodeInterval(value);
            break;
        // Only bit 0 is used.
        case layout::kTagBuffered:
            if (!Data(value, failure))
                return failure;
            mDocument.SetBuffered((value & 1) != 0);
            break;
        case layout::kTagKeyStart:
            if (!Cell(mKeyColumn, mKeyRow, failure))
                return failure;
            // A fresh key replaces the previous record, so properties never carry over from an
            // earlier key.
            mKey = NewKey();
            break;
        case layout::kTagFunc:
            if (!Data(value, failure))
                return failure;
            if (value > layout::kMaxFunc)
                return Fail("key function " + std::to_string(value));
            mKey->Func = value;
            break;
        case layout::kTagLevel:
            if (!Data(value, failure))
                return failure;
            if (value > layout::kMaxLevel)
                return Fail("level " + std::to_string(value));
            mLevel = value;
            break;
        case layout::kTagPress:
        case layout::kTagRelease:
            // The code slot is tag - kTagPress: 0 for press and 1 for release. A code that is too
            // long is a FormatError, not cut short.
            if (!AppendString(mKey->Levels[mLevel].Codes[tag - layout::kTagPress], kMaxCodeLength, true, failure))
                return failure;
            break;
        case layout::kTagLevelNote:
            if (!AppendString(mKey->Levels[mLevel].Note, kMaxLevelNoteLength, false, failure))
                return failure;
            break;
        case layout::kTagRepeat:
            if (!Data(mKey->Levels[mLevel].Repeat, failure))
                return failure;
            break;
        case layout::kTagClick:
            if (!Data(mKey->Levels[mLevel].Click, failure))
                return failure;
            break;
        // KeyEnd stores at the KeyStart cell, while KeyCopy names another cell. mKey is kept, so
        // further copies of the same key may follow.
        case layout::kTagKeyEnd:
        case layout::kTagKeyCopy: {
            int column = mKeyColumn;
            int row = mKeyRow;
            if (tag == layout::kTagKeyCopy && !Cell(column, row, failure))
                return failure;
            // The card cell is tested before the grid check, so it is accepted here.
            if (column == kCardColumn && row == kCardRow) {
                mDocument.PutCard(*mKey);
                break;
            }
            if (!IsInsideGrid(column, row))
                return Fail("a key outside the grid");
            // Each stored key is a separate copy of *mKey.
            mDocument.PutKey(column, row, std::make_unique<TMacroButton>(*mKey));
            break;
        }
        case layout::kTagNoteStart:
            if (!Cell(mNoteColumn, mNoteRow, failure))
                return failure;
            // Text and mark are cleared so a new note never inherits the previous one's.
            mNote.clear();
            mMark.clear();
            break;
        case layout::kTagKeyNote:
            if (!AppendString(mNote, kMaxKeyNoteLength, false, failure))
                return failure;
            break;
        case layout::kTagMark:
            if (!AppendString(mMark, kMaxMarkLength, false, failure))
                return failure;
            break;
        case layout::kTagNoteEnd:
            // An empty note stores nothing, and its cell is then not range-checked.
            if (mNote.empty() && mMark.empty())
                break;
            if (!IsInsideGrid(mNoteColumn, mNoteRow))
                return Fail("a note outside the grid");
            mDocument.PutNote(mNoteColumn, mNoteRow, std::make_unique<TCellNote>(TCellNote{mNote, mMark}));
            break;
        // A copy takes the current note text but not its mark, and stores nothing when the text is
        // empty, even if a mark exists.
        case layout::kTagNoteCopy: {
            int column = 0;
            int row = 0;
            if (!Cell(column, row, failure))
                return failure;
            if (mNote.empty())
                break;
            if (!IsInsideGrid(column, row))
                return Fail("a note outside the grid");
            mDocument.PutNote(column, row, std::make_unique<TCellNote>(TCellNote{mNote, {}}));
            break;
        }
        case layout::kTagGroup: {
            FileResult result = ReadGroup();
            if (!result.IsOk())
                return result;
            break;
        }
        default:
            // Unknown tags are skipped rather than refused.
            if (!Skip(tag, failure))
                return failure;
            break;
        }
        ShowProgress();
    }
    // An empty FileResult means success.
    return {};
}

} // namespace vm
