/*
 * Serializes a TVM2Document into the bytes of a layout file. Encode writes a header and password
 * block straight into the output, then sends the body through Put, which scrambles each byte with
 * the password. The body comes in three stages: the card and key records, then notes and marks,
 * then groups. Each stage reads the document's tables in column-major order. Equal keys and equal
 * unmarked notes are written once, and the other cells refer back to them. The stages share the
 * output pointer, the password position, the record counter and the failure text. Those are valid
 * only during one Encode call.
 */
#include "core/model/layoutwriter.h"

#include "core/model/layoutformat.h"
#include "core/model/tvm2document.h"
#include "core/shell/progresssink.h"

#include <bitset>
#include <random>
#include <unordered_map>

namespace vm {

namespace {

// Records per 100 percent of the bar: 656 records give 656 * 100 / 65536 = 1 percent.
constexpr std::uint64_t kProgressScale = 65536;

// Packs a cell into one index for the 256 x 256 bitset, for example (3, 5) becomes 3 * 256 + 5 =
// 773.
std::size_t CellIndex(int column, int row)
{
    return static_cast<std::size_t>(column) << 8 | static_cast<std::size_t>(row);
}

// Hashes a key by its content rather than its address, so cells holding separate but equal records
// land in one bucket. It mixes Func and, for each level, both code strings, Repeat and Click
// packed together, and the note.
struct KeyContentHash {
    std::size_t operator()(const TMacroButton* key) const
    {
        std::size_t h = std::hash<int>{}(key->Func);
        // Each value is folded into the running hash with a constant and shifted copies of the
        // hash, so the order of the mixed values changes the result.
        auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2); };
        for (const TMacros& level : key->Levels) {
            mix(std::hash<std::string>{}(level.Codes[0]));
            mix(std::hash<std::string>{}(level.Codes[1]));
            mix(static_cast<std::size_t>(level.Repeat) << 8 | level.Click);
            mix(std::hash<std::string>{}(level.Note));
        }
        return h;
    }
};

// Makes the map compare keys by content through KeysEqual, to match KeyContentHash.
struct KeyContentEqual {
    bool operator()(const TMacroButton* a, const TMacroButton* b) const { return KeysEqual(a, b); }
};

struct Cell {
    int Column;
    int Row;
};

} // namespace

// Only a reference to the document is kept, so the document must outlive the writer.
LayoutWriter::LayoutWriter(const TVM2Document& document, ProgressSink* progress)
    : mDocument(document)
    , mProgress(progress)
{
}

std::uint8_t LayoutWriter::RandomProtectedMark()
{
    // The generator is seeded once per process and then shared by all calls. The drawn value lies
    // between the two layout bounds, inclusive.
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> range(layout::kProtectedMarkMin, layout::kProtectedMarkMax);
    return static_cast<std::uint8_t>(range(random));
}

void LayoutWriter::Put(std::uint8_t byte)
{
    // With an empty password, bytes are stored as they are.
    const Cp1251String& password = mDocument.Password();
    if (!password.empty()) {
        // Cycles through the password. With a 3-character password the bytes use characters 0, 1,
        // 2, 0, 1 and so on. Encode resets the position, so the first body byte always meets
        // character 0.
        byte ^= static_cast<std::uint8_t>(password[mPasswordIndex]);
        mPasswordIndex = (mPasswordIndex + 1) % password.size();
    }
    mBytes->push_back(byte);
}

void LayoutWriter::PutCell(std::uint8_t tag, int column, int row)
{
    Put(tag);
    Put(static_cast<std::uint8_t>(column));
    Put(static_cast<std::uint8_t>(row));
}

bool LayoutWriter::PutString(std::uint8_t tag, const std::string& text)
{
    // The length goes into a single byte, so 255 is the largest length that can be stored. Nothing
    // is written on failure, and mDetail carries the reason up to Encode.
    if (text.size() > 255) {
        mDetail = "a text or code string longer than 255 bytes";
        return false;
    }
    Put(tag);
    Put(static_cast<std::uint8_t>(text.size()));
    for (char c : text)
        Put(static_cast<std::uint8_t>(c));
    return true;
}

// Writes the function byte and then only the non-empty levels, each tagged with its index. Within
// a level, empty strings and zero repeat or click values are left out. On a too-long string it
// returns false, leaving a partly written record in the buffer.
bool LayoutWriter::PutKeyRecord(const TMacroButton& key)
{
    Put(layout::kTagFunc);
    Put(key.Func);
    for (int index = 0; index < kLevelCount; ++index) {
        const TMacros& level = key.Levels[index];
        if (IsLevelEmpty(level))
            continue;
        Put(layout::kTagLevel);
        Put(static_cast<std::uint8_t>(index));
        if (!level.Codes[0].empty() && !PutString(layout::kTagPress, level.Codes[0]))
            return false;
        if (!level.Codes[1].empty() && !PutString(layout::kTagRelease, level.Codes[1]))
            return false;
        if (level.Repeat != 0) {
            Put(layout::kTagRepeat);
            Put(level.Repeat);
        }
        if (level.Click != 0) {
            Put(layout::kTagClick);
            Put(level.Click);
        }
        if (!level.Note.empty() && !PutString(layout::kTagLevelNote, level.Note))
            return false;
    }
    Put(layout::kTagKeyEnd);
    return true;
}

void LayoutWriter::CountRecord()
{
    ++mRecords;
    // The percent is reported only when it changes, which avoids one progress call per record.
    const int percent = static_cast<int>(mRecords * 100 / kProgressScale);
    if (percent != mPercent && mProgress != nullptr)
        mProgress->SetProgress(percent);
    mPercent = percent;
}

bool LayoutWriter::PutKeys()
{
    // Cells with equal content in the order of their first appearance; each list in scan order.
    std::unordered_map<const TMacroButton*, std::size_t, KeyContentHash, KeyContentEqual> classOf;
    std::vector<std::vector<Cell>> classes;
    mDocument.Cells().ForEach([&](int column, int row, const TMacroButton& key) {
        if (IsKeyBlank(&key))
            return;
        // The value added is the index of a new class. If an equal key is already mapped, the
        // existing class is reused and the new empty list is not added.
        const auto [it, added] = classOf.try_emplace(&key, classes.size());
        if (added)
            classes.emplace_back();
        classes[it->second].push_back({column, row});
    });
    // The first cell of each class carries the full record. Every later cell is a copy tag with
    // only its position. Each of them counts as one record for progress.
    for (const std::vector<Cell>& cells : classes) {
        const Cell& first = cells.front();
        PutCell(layout::kTagKeyStart, first.Column, first.Row);
        if (!PutKeyRecord(*mDocument.GetKey(first.Column, first.Row)))
            return false;
        CountRecord();
        for (std::size_t i = 1; i < cells.size(); ++i) {
            PutCell(layout::kTagKeyCopy, cells[i].Column, cells[i].Row);
            CountRecord();
        }
    }
    return true;
}

bool LayoutWriter::PutNotes()
{
    // Records with an empty mark and the same note are stored once, at the first of them.
    std::unordered_map<std::string, std::vector<Cell>> sameNote;
    mDocument.Notes().ForEach([&](int column, int row, const TCellNote& note) {
        if (note.Mark.empty())
            sameNote[note.Note].push_back({column, row});
    });
    bool ok = true;
    // ForEach cannot stop early, so after a failure the ok flag makes the remaining calls return
    // at once.
    mDocument.Notes().ForEach([&](int column, int row, const TCellNote& note) {
        if (!ok)
            return;
        const std::vector<Cell>* copies = nullptr;
        if (note.Mark.empty()) {
            copies = &sameNote[note.Note];
            // Any cell that is not the front of its list was already emitted as a copy, so it is
            // skipped here.
            if (copies->front().Column != column || copies->front().Row != row)
                return;   // written as a copy of an earlier cell
        }
        PutCell(layout::kTagNoteStart, column, row);
        if (!note.Note.empty() && !PutString(layout::kTagKeyNote, note.Note)) {
            ok = false;
            return;
        }
        if (!note.Mark.empty() && !PutString(layout::kTagMark, note.Mark)) {
            ok = false;
            return;
        }
        Put(layout::kTagNoteEnd);
        CountRecord();
        // Marked notes are written one by one. Only unmarked ones can have copies.
        if (copies == nullptr)
            return;
        for (std::size_t i = 1; i < copies->size(); ++i) {
            PutCell(layout::kTagNoteCopy, (*copies)[i].Column, (*copies)[i].Row);
            CountRecord();
        }
    });
    return ok;
}

void LayoutWriter::PutGroups()
{
    // Marks every cell already covered by a written group. One bitset bit exists for each possible
    // index that CellIndex can produce.
    std::bitset<256 * 256> covered;
    mDocument.Groups().ForEach([&](int column, int row, const TCellGroup& group) {
        // Each group is written once, at the first of its cells met in scan order. Cells with zero
        // flags are not grouped.
        if (group.Flags == 0 || covered[CellIndex(column, row)])
            return;
        Put(layout::kTagGroup);
        // The 6 matches the six group bytes written after it.
        Put(6);
        Put(group.MasterColumn);
        Put(group.MasterRow);
        Put(group.Left);
        Put(group.Top);
        Put(group.Right);
        Put(group.Bottom);
        // Marks the whole rectangle, so that the group's other member cells are skipped later.
        for (int c = group.Left; c <= group.Right; ++c)
            for (int r = group.Top; r <= group.Bottom; ++r)
                covered[CellIndex(c, r)] = true;
    });
}

bool LayoutWriter::Encode(std::uint8_t protectedMark, std::vector<std::uint8_t>& bytes, std::string& detail)
{
    bytes.clear();
    // The output vector is borrowed only for this call. It is released again at the end, on both
    // success and failure.
    mBytes = &bytes;
    mPasswordIndex = 0;
    const TVM2Document& doc = mDocument;
    const Cp1251String& password = doc.Password();
    // This check runs after the output is cleared, so a refused password leaves an empty vector.
    if (password.size() > kMaxPasswordLength) {
        detail = "password longer than 20 characters";
        return false;
    }

    // The first stage's status and the visible bar are set up by the caller.
    mRecords = 0;
    mPercent = 0;

    // The header and password block go straight into the vector. They bypass Put, so they are not
    // scrambled. The password characters are passed through HidePasswordChar instead.
    bytes.push_back(password.empty() ? layout::kNoPasswordMark : protectedMark);
    bytes.push_back(layout::kVersion);
    if (!password.empty()) {
        bytes.push_back(layout::kTagPassword);
        bytes.push_back(static_cast<std::uint8_t>(password.size()));
        for (std::size_t i = 0; i < password.size(); ++i)
            bytes.push_back(layout::HidePasswordChar(static_cast<std::uint8_t>(password[i]), i, password.size()));
    }

    Put(layout::kTagProperties1);
    // Two settings share one byte: for example, 2 card tracks and max level 3 give 2 * 4 + 3 = 11.
    Put(static_cast<std::uint8_t>(doc.CardTracks() * 4 + doc.MaxLevel()));
    Put(layout::kTagProperties2);
    // The language value, plus 0x80 when correction is locked: language 1, locked, gives 0x81.
    Put(static_cast<std::uint8_t>(doc.Language() + (doc.LockCorrection() ? 0x80 : 0)));
    Put(layout::kTagCodeInterval);
    Put(doc.CodeInterval());
    Put(layout::kTagBuffered);
    Put(doc.Buffered() ? 1 : 0);

    bool ok = true;
    // The card record is written only when the card is not blank. It goes at the card marker cell,
    // ahead of all grid keys.
    if (!IsKeyBlank(&doc.Card())) {
        PutCell(layout::kTagKeyStart, kCardColumn, kCardRow);
        ok = PutKeyRecord(doc.Card());
    }
    // A failed card record skips the key stage, because the short-circuit leaves PutKeys uncalled.
    ok = ok && PutKeys();

    if (ok) {
        if (mProgress != nullptr) {
            mProgress->SetStatusText("Сохр. примечаний и закладок");
            mProgress->SetProgress(0);
        }
        // Progress restarts from zero for the notes stage.
        mRecords = 0;
        mPercent = 0;
        ok = PutNotes();
    }
    if (ok) {
        if (mProgress != nullptr)
            mProgress->SetStatusText("Сохр. групп клавиш");
        // Groups contain no strings, so this stage cannot fail.
        PutGroups();
    }
    mBytes = nullptr;
    if (!ok)
        detail = mDetail;
    return ok;
}

} // namespace vm
