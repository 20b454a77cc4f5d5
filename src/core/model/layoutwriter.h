#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vm {

class ProgressSink;
struct TMacroButton;
class TVM2Document;

// Turns a document into the bytes of its layout file: header, password block and the body,
// scrambled with the password. Equal key contents and equal notes are stored once and referred
// to from the other cells; finding them costs time in proportion to the used cells.
class LayoutWriter {
public:
    // `progress` (may be null) gets the status texts and the progress of the three stages.
    LayoutWriter(const TVM2Document& document, ProgressSink* progress);

    // The file's bytes. `protectedMark` becomes byte 0 when the document has a password (15..254).
    // Fails, saying why in `detail`, when a string is too long for its length byte.
    bool Encode(std::uint8_t protectedMark, std::vector<std::uint8_t>& bytes, std::string& detail);

    // A byte 0 for a protected file, drawn afresh for every save.
    static std::uint8_t RandomProtectedMark();

private:
    void Put(std::uint8_t byte);
    void PutCell(std::uint8_t tag, int column, int row);
    bool PutString(std::uint8_t tag, const std::string& text);
    bool PutKeyRecord(const TMacroButton& key);
    bool PutKeys();
    bool PutNotes();
    void PutGroups();
    void CountRecord();

    const TVM2Document& mDocument;
    ProgressSink* mProgress = nullptr;
    std::vector<std::uint8_t>* mBytes = nullptr;
    std::size_t mPasswordIndex = 0;
    std::uint64_t mRecords = 0;
    int mPercent = -1;
    std::string mDetail;
};

} // namespace vm
