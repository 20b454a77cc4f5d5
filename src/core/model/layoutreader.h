#pragma once

#include "core/model/byteinput.h"
#include "core/model/fileresult.h"
#include "core/model/tmacrobutton.h"
#include "core/text/cp1251.h"

#include <cstdint>
#include <string>

namespace vm {

class ProgressSink;
class TVM2Document;

// Fills a new document from the bytes of a layout file. Files of the older format are recognised by
// their version and, when the user agrees, handed to ReadOldFormat. Every byte is checked against the
// end of the data, and nothing in a file can put content outside the grid or build a document that
// cannot be saved again: such files are a FormatError. The document's prompter asks about the
// conversion, its password asker for the password.
class LayoutReader {
public:
    // `path` is used in the FormatError text only; `progress` may be null.
    LayoutReader(TVM2Document& document, ByteInput& input, std::string path, ProgressSink* progress);

    // Reads everything; on failure the document holds part of the file and should be discarded.
    // On success the caller decides about Modified, HasFile and FileName.
    FileResult Read();

    // True after Read() took the older format.
    bool WasOlderFormat() const { return mOlderFormat; }

private:
    enum class Get { Ok, End, Failed };

    FileResult ReadBody();
    // One body byte, descrambled while a password is set.
    Get Next(std::uint8_t& byte);
    // One byte as stored, not descrambled.
    Get NextRaw(std::uint8_t& byte);
    // The data byte of a record: the end of the file here is a FormatError.
    bool Data(std::uint8_t& byte, FileResult& failure);
    bool DataRaw(std::uint8_t& byte, FileResult& failure);
    bool Cell(int& column, int& row, FileResult& failure);
    // A length byte and that many bytes appended to `text`; longer than `limit` is a FormatError
    // when `strict`, and is cut to `limit` otherwise.
    bool AppendString(std::string& text, std::size_t limit, bool strict, FileResult& failure);
    bool Skip(std::uint8_t tag, FileResult& failure);
    FileResult ReadPassword();
    FileResult ReadGroup();
    FileResult Fail(const std::string& detail) const;
    FileResult Truncated() const;
    void ShowProgress();

    TVM2Document& mDocument;
    ByteInput& mInput;
    std::string mPath;
    ProgressSink* mProgress = nullptr;
    bool mOlderFormat = false;
    std::size_t mPasswordIndex = 0;
    int mPercent = -1;

    // The record being read.
    int mKeyColumn = 0;
    int mKeyRow = 0;
    KeyPtr mKey = NewKey();
    int mLevel = 0;
    int mNoteColumn = 0;
    int mNoteRow = 0;
    Cp1251String mNote;
    Cp1251String mMark;
};

} // namespace vm
