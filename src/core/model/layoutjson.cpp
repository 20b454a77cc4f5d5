/*
 * Converts a layout document to indented JSON text and reads such text back into a document.
 * Writing appends to one string: the layout properties, the card, then the Keys, Notes and Groups
 * lists, each item on its own line through ListWriter, with 1251 text turned into escaped UTF-8
 * and code strings into hex. Reading walks the JSON once with JsonReader: Members and Items check
 * object and array shapes, typed readers check ranges and lengths, and every refusal records a
 * path such as Keys[3].Levels[0].Note through Where. Keys and notes go into the document as they
 * are read; groups are collected and created at the end by BuildGroups.
 */
#include "core/model/layoutjson.h"

#include "core/model/tvm2document.h"
#include "core/text/cp1251.h"
#include "core/text/hexbytes.h"
#include "core/text/jsonreader.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace vm {

namespace {

// ---- Writing.

void AppendQuoted(std::string& out, std::string_view utf8)
{
    out += '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendName(std::string& out, const char* name)
{
    out += '"';
    out += name;
    out += "\": ";
}

void AppendField(std::string& out, const char* name, int value)
{
    AppendName(out, name);
    out += std::to_string(value);
}

void AppendField(std::string& out, const char* name, bool value)
{
    AppendName(out, name);
    out += value ? "true" : "false";
}

void AppendText(std::string& out, const char* name, const Cp1251String& text)
{
    AppendName(out, name);
    // Notes are held in code page 1251 and are converted to UTF-8 before quoting.
    AppendQuoted(out, cp1251ToUtf8(text));
}

void AppendCodes(std::string& out, const char* name, const CodeString& codes)
{
    AppendName(out, name);
    out += '"';
    // Codes become a quoted hex string, the form that Codes reads back through ParseHexBytes.
    AppendHexBytes(out, codes);
    out += '"';
}

void AppendCell(std::string& out, int column, int row)
{
    AppendField(out, "Column", column);
    out += ", ";
    AppendField(out, "Row", row);
}

// "Func" and the four levels, one level a line, each line starting with `indent`.
void AppendKeyBody(std::string& out, const TMacroButton& key, const char* indent)
{
    // Func is written as a number, and all kLevelCount levels are written even when blank.
    AppendField(out, "Func", int{key.Func});
    out += ", \"Levels\": [\n";
    for (int i = 0; i < kLevelCount; ++i) {
        const TMacros& level = key.Levels[i];
        out += indent;
        out += "  { ";
        AppendCodes(out, "Press", level.Codes[0]);
        out += ", ";
        AppendCodes(out, "Release", level.Codes[1]);
        out += ", ";
        AppendField(out, "Repeat", int{level.Repeat});
        out += ", ";
        AppendField(out, "Click", int{level.Click});
        out += ", ";
        AppendText(out, "Note", level.Note);
        // Every level but the last is followed by a comma, as JSON requires.
        out += i + 1 < kLevelCount ? " },\n" : " }\n";
    }
    out += indent;
    out += "] }";
}

// A JSON array written one item a line: "[]" when empty.
class ListWriter {
public:
    explicit ListWriter(std::string& out)
        : mOut(out)
    {
    }
    // Starts the next item's line; the caller appends the item.
    std::string& Item()
    {
        // The first item opens the bracket and later ones add a comma; each item starts on a new
        // line, indented four spaces.
        mOut += mEmpty ? "[\n    " : ",\n    ";
        mEmpty = false;
        return mOut;
    }
    // An empty list closes as [], a filled one on a new line.
    void End() { mOut += mEmpty ? "[]" : "\n  ]"; }

private:
    std::string& mOut;
    bool mEmpty = true;
};

// ---- Reading.

constexpr int kMaxCardTracks = 63;   // stored as CardTracks * 4 + MaxLevel in one byte
constexpr int kMaxLanguage = 127;    // bit 7 of the same byte is the lock correction
constexpr int kMaxCodeInterval = 15;

// Where in the JSON a value stands, for the error text: built only when something is refused.
struct Where {
    // Parent points at the caller's Where, usually a stack object, so a Where must not outlive the
    // frame that made its parent.
    const Where* Parent = nullptr;
    std::string_view Name;
    long Index = -1;

    Where Field(std::string_view name) const { return Where{this, name, -1}; }
    Where Item(long index) const { return Where{this, {}, index}; }

    // Builds the path from the root down: an item adds [n], and a field adds .name (with no dot at
    // the start). For example, Groups, then item 2, then Left gives Groups[2].Left.
    std::string Text() const
    {
        std::string out = Parent != nullptr ? Parent->Text() : std::string();
        if (Index >= 0) {
            out += "[" + std::to_string(Index) + "]";
        } else {
            if (!out.empty() && !Name.empty())
                out += '.';
            out += Name;
        }
        return out;
    }
};

// The defaulted comparison orders shapes by Left, Top, Right, Bottom, which lets them key
// mMasters.
struct GroupShape {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    auto operator<=>(const GroupShape&) const = default;
};

// One flag per cell of the grid: which cells a list has named already.
class CellsSeen {
public:
    // One flag for each of 256 x 256 positions, indexed column << 8 | row; for example, (2, 3) is
    // flag 515. Columns and rows up to 255 fit.
    CellsSeen()
        : mSeen(256 * 256, false)
    {
    }
    bool FirstTime(int column, int row)
    {
        const std::size_t index = static_cast<std::size_t>(column) << 8 | static_cast<std::size_t>(row);
        if (mSeen[index])
            return false;
        mSeen[index] = true;
        return true;
    }

private:
    std::vector<bool> mSeen;
};

// Walks the JSON once, storing into the document as it goes; the caller discards the document when
// reading fails.
class JsonLayoutReader {
public:
    JsonLayoutReader(std::string_view json, TVM2Document& document)
        : mJson(json)
        , mDocument(document)
    {
    }

    bool Read(std::string& error)
    {
        // Success needs the layout object to read cleanly and Finish to succeed after it.
        if (ReadLayout() && mJson.Finish())
            return true;
        // A syntax error in the JSON itself takes priority and reports the reader's offset;
        // otherwise the message stored by Fail is used.
        if (mJson.Failed())
            error = "Неверный JSON (позиция " + std::to_string(mJson.ErrorOffset()) + "): " + mJson.ErrorText();
        else
            error = "Неверный JSON раскладки: " + mError;
        return false;
    }

private:
    // Always returns false, so callers can write return Fail(...). The message is prefixed with
    // the path unless the value is the root.
    bool Fail(const Where& where, const std::string& what)
    {
        const std::string at = where.Text();
        mError = at.empty() ? what : at + ": " + what;
        return false;
    }

    // The kind of the next value; a syntax error there stops reading with the reader's own message.
    bool Expect(JsonReader::Kind kind, const Where& where, const std::string& what)
    {
        const JsonReader::Kind next = mJson.Peek();
        if (next == kind)
            return true;
        // A wrong kind stores a message. When Peek reports Invalid, the reader already holds a
        // syntax error, which Read reports instead.
        if (next != JsonReader::Kind::Invalid)
            Fail(where, what);
        return false;
    }

    // Reads an object whose members are among `names`: read(index of the name, where) reads each
    // member's value. An unknown or repeated member is refused.
    template <class F>
    bool Members(const Where& where, std::initializer_list<std::string_view> names, F&& read)
    {
        if (!Expect(JsonReader::Kind::Object, where, "ожидается объект { ... }") || !mJson.EnterObject())
            return false;
        // seen has one bit per known name, so a names list can hold at most 32 entries; the
        // longest here has 11.
        std::uint32_t seen = 0;
        std::string name;
        while (mJson.NextMember(name)) {
            std::size_t index = 0;
            for (const std::string_view known : names) {
                if (known == name)
                    break;
                ++index;
            }
            const Where at = where.Field(name);
            // The loop leaves index at names.size() when no known name matched.
            if (index == names.size())
                return Fail(at, "неизвестное поле");
            if ((seen & (1u << index)) != 0)
                return Fail(at, "поле указано дважды");
            seen |= 1u << index;
            if (!read(index, at))
                return false;
        }
        // The loop ends either at the end of the object or on a syntax error; Failed tells these
        // apart.
        return !mJson.Failed();
    }

    template <class F>
    bool Items(const Where& where, const std::string& what, F&& read)
    {
        if (!Expect(JsonReader::Kind::Array, where, what) || !mJson.EnterArray())
            return false;
        for (long index = 0; mJson.NextItem(); ++index) {
            if (!read(index, where.Item(index)))
                return false;
        }
        return !mJson.Failed();
    }

    bool Integer(const Where& where, int min, int max, int& value)
    {
        const std::string what = "ожидается целое число от " + std::to_string(min) + " до " + std::to_string(max);
        double number = 0;
        // A non-number goes through Expect, so a syntax error at this spot keeps the reader's own
        // message.
        if (mJson.Peek() != JsonReader::Kind::Number)
            return Expect(JsonReader::Kind::Number, where, what);
        if (!mJson.ReadNumber(number))
            return false;
        // Fractions and out-of-range values are refused. For a 0..255 field, 2.5 or 256 fails,
        // while 3.0 is read as 3.
        if (number != std::floor(number) || number < min || number > max)
            return Fail(where, what);
        value = static_cast<int>(number);
        return true;
    }

    bool Byte(const Where& where, int min, int max, std::uint8_t& value)
    {
        // Starting from value means value is left as it was when reading fails.
        int number = value;
        if (!Integer(where, min, max, number))
            return false;
        value = static_cast<std::uint8_t>(number);
        return true;
    }

    bool Boolean(const Where& where, bool& value)
    {
        return Expect(JsonReader::Kind::Boolean, where, "ожидается true или false") && mJson.ReadBoolean(value);
    }

    bool String(const Where& where, std::string& value)
    {
        return Expect(JsonReader::Kind::String, where, "ожидается строка") && mJson.ReadString(value);
    }

    bool CodePageText(const Where& where, std::size_t limit, Cp1251String& value)
    {
        if (!String(where, mText))
            return false;
        std::optional<Cp1251String> text = utf8ToCp1251(mText);
        if (!text)
            return Fail(where, "символ вне кодовой страницы 1251");
        // The limit counts 1251 characters, not UTF-8 bytes, so a limit of N allows N Cyrillic
        // letters even though each takes two bytes in the JSON.
        if (text->size() > limit)
            return Fail(where, "длиннее " + std::to_string(limit) + " символов");
        value = std::move(*text);
        return true;
    }

    bool Codes(const Where& where, CodeString& value)
    {
        if (!String(where, mText))
            return false;
        std::string hexError;
        std::optional<std::string> bytes = ParseHexBytes(mText, hexError);
        if (!bytes)
            return Fail(where, hexError);
        // The limit counts decoded bytes, not hex digits.
        if (bytes->size() > kMaxCodeLength)
            return Fail(where, "длиннее " + std::to_string(kMaxCodeLength) + " байтов");
        value = std::move(*bytes);
        return true;
    }

    bool Level(const Where& where, TMacros& level)
    {
        // Members missing from a level object keep whatever the TMacros already held.
        return Members(where, {"Press", "Release", "Repeat", "Click", "Note"}, [&](std::size_t field, const Where& at) {
            switch (field) {
            case 0: return Codes(at, level.Codes[0]);
            case 1: return Codes(at, level.Codes[1]);
            case 2: return Byte(at, 0, 255, level.Repeat);
            case 3: return Byte(at, 0, 255, level.Click);
            default: return CodePageText(at, kMaxLevelNoteLength, level.Note);
            }
        });
    }

    bool Levels(const Where& where, TMacroButton& key)
    {
        const std::string what = "ожидается массив не более чем из " + std::to_string(kLevelCount) + " уровней";
        return Items(where, what, [&](long index, const Where& at) {
            // Items past index kLevelCount - 1 are refused, with the error reported at the array.
            // Fewer levels are allowed, and the rest keep their defaults.
            if (index >= kLevelCount)
                return Fail(where, what);
            return Level(at, key.Levels[static_cast<std::size_t>(index)]);
        });
    }

    // Column and row of a list item, both given and inside the grid, not named before in the list.
    bool Cell(const Where& where, int column, int row, CellsSeen& seen)
    {
        // 0 means the member was not given, since Integer accepts only 1..kGridSize. A missing
        // Column is therefore caught here, after all members are read.
        if (column == 0)
            return Fail(where.Field("Column"), "поле обязательно");
        if (row == 0)
            return Fail(where.Field("Row"), "поле обязательно");
        // Each list has its own table, so the same cell may appear once among keys, once among
        // notes and once among groups.
        if (!seen.FirstTime(column, row))
            return Fail(where, "ячейка " + std::to_string(column) + ", " + std::to_string(row) + " указана дважды");
        return true;
    }

    bool ReadLayout()
    {
        const Where root;
        // The root must be an object. When Peek fails on bad syntax, mError stays empty and Read
        // reports the syntax error.
        if (mJson.Peek() != JsonReader::Kind::Object) {
            if (!mJson.Failed())
                mError = "ожидается объект { ... }";
            return false;
        }
        // Groups are built only after the whole object has been read, so they can be checked
        // against one another whatever the order of the fields.
        return Members(root,
                       {"MaxLevel", "CardTracks", "Language", "LockCorrection", "CodeInterval", "Buffered",
                        "Password", "Card", "Keys", "Notes", "Groups"},
                       [&](std::size_t field, const Where& at) { return LayoutField(field, at); })
            && BuildGroups();
    }

    // A layout-wide property: read, then handed to its setter.
    bool Property(const Where& at, int max, void (TDocument::*set)(std::uint8_t))
    {
        // Both overloads read the value and pass it through a pointer to a TDocument setter,
        // applied to the TVM2Document being filled.
        std::uint8_t value = 0;
        if (!Byte(at, 0, max, value))
            return false;
        (mDocument.*set)(value);
        return true;
    }
    bool Property(const Where& at, void (TDocument::*set)(bool))
    {
        bool value = false;
        if (!Boolean(at, value))
            return false;
        (mDocument.*set)(value);
        return true;
    }

    bool LayoutField(std::size_t field, const Where& at)
    {
        switch (field) {
        case 0: return Property(at, kLevelCount - 1, &TDocument::SetMaxLevel);
        // The limit of 63 keeps CardTracks * 4 + MaxLevel within one byte: 63 * 4 + 3 = 255.
        case 1: return Property(at, kMaxCardTracks, &TDocument::SetCardTracks);
        case 2: return Property(at, kMaxLanguage, &TDocument::SetLanguage);
        case 3: return Property(at, &TDocument::SetLockCorrection);
        case 4: return Property(at, kMaxCodeInterval, &TDocument::SetCodeInterval);
        case 5: return Property(at, &TDocument::SetBuffered);
        case 6: {
            Cp1251String password;
            // The password goes through the document's setter, and a false from that setter ends
            // reading.
            return CodePageText(at, kMaxPasswordLength, password) && mDocument.SetPassword(password);
        }
        case 7:
            return ReadCard(at);
        case 8:
            return Items(at, "ожидается массив [ ... ]", [&](long, const Where& item) { return ReadKey(item); });
        case 9:
            return Items(at, "ожидается массив [ ... ]", [&](long, const Where& item) { return ReadNote(item); });
        default:
            return Items(at, "ожидается массив [ ... ]", [&](long, const Where& item) { return ReadGroup(item); });
        }
    }

    bool ReadCard(const Where& where)
    {
        // The card is read into a local key and stored only once all its members are read.
        TMacroButton card;
        if (!Members(where, {"Func", "Levels"}, [&](std::size_t field, const Where& at) {
                return field == 0 ? Byte(at, 0, kFuncNone, card.Func) : Levels(at, card);
            }))
            return false;
        mDocument.PutCard(card);
        return true;
    }

    bool ReadKey(const Where& where)
    {
        int column = 0;
        int row = 0;
        // The key is allocated before its members are read, so Func and Levels can be written
        // straight into it.
        KeyPtr key = NewKey();
        if (!Members(where, {"Column", "Row", "Func", "Levels"}, [&](std::size_t field, const Where& at) {
                switch (field) {
                case 0: return Integer(at, 1, kGridSize, column);
                case 1: return Integer(at, 1, kGridSize, row);
                case 2: return Byte(at, 0, kFuncNone, key->Func);
                default: return Levels(at, *key);
                }
            }))
            return false;
        // Column and row are checked only after all members are read, since the members may come
        // in any order.
        if (!Cell(where, column, row, mKeyCells))
            return false;
        // The cell that CanHoldKey refuses is an error here, not skipped.
        if (!CanHoldKey(column, row))
            return Fail(where, "ячейка 255, 255 отведена для считывателя карт");
        // A key without content is no key: the document holds none, and a file would carry a record
        // that says nothing.
        if (!IsKeyEmpty(key.get()))
            mDocument.PutKey(column, row, std::move(key));
        return true;
    }

    bool ReadNote(const Where& where)
    {
        int column = 0;
        int row = 0;
        auto note = std::make_unique<TCellNote>();
        if (!Members(where, {"Column", "Row", "Note", "Mark"}, [&](std::size_t field, const Where& at) {
                switch (field) {
                case 0: return Integer(at, 1, kGridSize, column);
                case 1: return Integer(at, 1, kGridSize, row);
                case 2: return CodePageText(at, kMaxKeyNoteLength, note->Note);
                default: return CodePageText(at, kMaxMarkLength, note->Mark);
                }
            }))
            return false;
        if (!Cell(where, column, row, mNoteCells))
            return false;
        // Bookmarks may repeat, as layout files allow: refusing them here would leave such a file
        // without a way back from its JSON.
        mDocument.PutNote(column, row, std::move(note));
        return true;
    }

    bool ReadGroup(const Where& where)
    {
        int column = 0, row = 0, flags = 0, masterColumn = 0, masterRow = 0;
        GroupShape shape;
        // fields maps each member index to its variable, so one lambda reads all nine members;
        // index 2 (Flags) has its own 0..255 range.
        int* const fields[] = {&column, &row, &flags, &masterColumn, &masterRow,
                               &shape.Left, &shape.Top, &shape.Right, &shape.Bottom};
        static constexpr const char* kNames[] = {"Column", "Row", "Flags", "MasterColumn", "MasterRow",
                                                 "Left", "Top", "Right", "Bottom"};
        if (!Members(where, {kNames[0], kNames[1], kNames[2], kNames[3], kNames[4], kNames[5], kNames[6], kNames[7],
                             kNames[8]},
                     [&](std::size_t field, const Where& at) {
                         // Flags are rebuilt from the rectangle and the master: any byte is taken.
                         return field == 2 ? Integer(at, 0, 255, flags) : Integer(at, 1, kGridSize, *fields[field]);
                     }))
            return false;
        for (std::size_t field = 0; field < std::size(kNames); ++field) {
            // Every field but Flags is required, and 0 marks a missing one, because the others
            // accept only 1..kGridSize.
            if (field != 2 && *fields[field] == 0)
                return Fail(where.Field(kNames[field]), "поле обязательно");
        }
        // Right must not lie left of Left. The message gives the range that would be accepted; for
        // example, Left 10 gives 10 up to kGridSize.
        if (shape.Right < shape.Left)
            return Fail(where.Field("Right"),
                        "ожидается целое число от " + std::to_string(shape.Left) + " до " + std::to_string(kGridSize));
        if (shape.Bottom < shape.Top)
            return Fail(where.Field("Bottom"),
                        "ожидается целое число от " + std::to_string(shape.Top) + " до " + std::to_string(kGridSize));
        if (!Cell(where, column, row, mGroupCells))
            return false;
        const auto inside = [&shape](int c, int r) {
            return c >= shape.Left && c <= shape.Right && r >= shape.Top && r <= shape.Bottom;
        };
        // The cell and its master must both lie inside the rectangle they name.
        if (!inside(column, row))
            return Fail(where, "ячейка лежит вне прямоугольника своей группы");
        if (!inside(masterColumn, masterRow))
            return Fail(where, "главная ячейка лежит вне прямоугольника группы");
        // Every cell of a group repeats the group's rectangle and master; each group is built once.
        const auto [it, added] = mMasters.emplace(shape, std::pair{masterColumn, masterRow});
        if (added)
            mGroupOrder.push_back(shape);
        else if (it->second != std::pair{masterColumn, masterRow})
            return Fail(where, "у ячеек одной группы разные главные ячейки");
        return true;
    }

    bool BuildGroups()
    {
        for (const GroupShape& shape : mGroupOrder) {
            // CanGroup is checked before each CreateGroup, so overlap with a group created earlier
            // in this loop is refused.
            if (!mDocument.CanGroup(shape.Left, shape.Top, shape.Right, shape.Bottom))
                return Fail(Where{}.Field("Groups"), "группа " + Rect(shape) + " перекрывает другую группу");
            mDocument.CreateGroup(shape.Left, shape.Top, shape.Right, shape.Bottom);
            const auto [masterColumn, masterRow] = mMasters[shape];
            // The master is set right after its group has been created.
            mDocument.SetMaster(masterColumn, masterRow);
        }
        return true;
    }

    static std::string Rect(const GroupShape& shape)
    {
        return "(" + std::to_string(shape.Left) + ", " + std::to_string(shape.Top) + ") - ("
            + std::to_string(shape.Right) + ", " + std::to_string(shape.Bottom) + ")";
    }

    JsonReader mJson;
    TVM2Document& mDocument;
    // The last message from Fail; it stays empty when only the JSON syntax failed.
    std::string mError;
    std::string mText;   // the last string read, kept to reuse its storage
    // One table per list, so duplicates are caught within a list and never across lists.
    CellsSeen mKeyCells;
    CellsSeen mNoteCells;
    CellsSeen mGroupCells;
    std::map<GroupShape, std::pair<int, int>> mMasters;
    std::vector<GroupShape> mGroupOrder;
};

} // namespace

std::string LayoutToJson(const TVM2Document& document)
{
    // Writes the properties first, then the card, keys, notes and groups, using the field names
    // that LayoutFromJson accepts.
    std::string out = "{\n  ";
    AppendField(out, "MaxLevel", int{document.MaxLevel()});
    out += ",\n  ";
    AppendField(out, "CardTracks", int{document.CardTracks()});
    out += ",\n  ";
    AppendField(out, "Language", int{document.Language()});
    out += ",\n  ";
    AppendField(out, "LockCorrection", document.LockCorrection());
    out += ",\n  ";
    AppendField(out, "CodeInterval", int{document.CodeInterval()});
    out += ",\n  ";
    AppendField(out, "Buffered", document.Buffered());
    out += ",\n  ";
    AppendText(out, "Password", document.Password());
    out += ",\n  \"Card\": { ";
    // The card's levels get a two-space indent; list items below get four.
    AppendKeyBody(out, document.Card(), "  ");
    out += ",\n  \"Keys\": ";

    ListWriter keys(out);
    // Keys are listed in the cell table's ForEach order.
    document.Cells().ForEach([&keys](int column, int row, const TMacroButton& key) {
        std::string& item = keys.Item();
        item += "{ ";
        AppendCell(item, column, row);
        item += ", ";
        AppendKeyBody(item, key, "    ");
    });
    keys.End();
    out += ",\n  \"Notes\": ";

    ListWriter notes(out);
    document.Notes().ForEach([&notes](int column, int row, const TCellNote& note) {
        std::string& item = notes.Item();
        item += "{ ";
        AppendCell(item, column, row);
        item += ", ";
        AppendText(item, "Note", note.Note);
        item += ", ";
        AppendText(item, "Mark", note.Mark);
        item += " }";
    });
    notes.End();
    out += ",\n  \"Groups\": ";

    ListWriter groups(out);
    document.Groups().ForEach([&groups](int column, int row, const TCellGroup& group) {
        // Cells whose Flags are 0 are left out. Every other cell is listed with its group's
        // rectangle and master, which ReadGroup checks for agreement.
        if (group.Flags == 0)
            return;
        std::string& item = groups.Item();
        item += "{ ";
        AppendCell(item, column, row);
        const std::pair<const char*, int> fields[] = {
            {"Flags", group.Flags},   {"MasterColumn", group.MasterColumn}, {"MasterRow", group.MasterRow},
            {"Left", group.Left},     {"Top", group.Top},                   {"Right", group.Right},
            {"Bottom", group.Bottom},
        };
        for (const auto& [name, value] : fields) {
            item += ", ";
            AppendField(item, name, value);
        }
        item += " }";
    });
    groups.End();
    out += "\n}\n";
    return out;
}

bool LayoutFromJson(std::string_view json, TVM2Document& document, std::string& error)
{
    // A temporary reader does the whole parse. When it returns false, the document may already
    // hold part of the layout.
    return JsonLayoutReader(json, document).Read(error);
}

} // namespace vm
