/*
 * Turns a layout document into JSON text and reads such text back into a document. Writing builds
 * the text by hand with small helpers, quoting strings itself, turning the document's CP1251 texts
 * into UTF-8 and its code bytes into hex pairs. Reading parses the text with Qt. JsonLayoutReader
 * then walks the object, checks each field's name, type and range, and writes into the document as
 * it goes. The first fault ends the read with a path such as "Keys[2].Column". The writer uses
 * only field names the reader accepts.
 */
#include "layoutjson.h"

#include "hexargument.h"

#include "core/model/tvm2document.h"
#include "core/text/cp1251.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace vm::cli {

namespace {

// ---- Writing.

std::string Quoted(std::string_view utf8)
{
    std::string out = "\"";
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
            // The six characters and the terminator fit in eight.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Text(const Cp1251String& text)
{
    // Document texts are CP1251, so they are turned into UTF-8 before quoting.
    return Quoted(cp1251ToUtf8(text));
}

std::string Field(const char* name, int value)
{
    return Quoted(name) + ": " + std::to_string(value);
}

std::string Field(const char* name, bool value)
{
    return Quoted(name) + ": " + (value ? "true" : "false");
}

// quotedValue goes in as it is and must already be JSON. A bare string literal would pick the bool
// overload, because pointer-to-bool is a standard conversion and std::string a user-defined one.
std::string Field(const char* name, const std::string& quotedValue)
{
    return Quoted(name) + ": " + quotedValue;
}

// "Func" and the four levels, one level a line, each line starting with `indent`.
std::string KeyBody(const TMacroButton& key, const std::string& indent)
{
    // The caller writes the opening "{ " and the cell. This adds Func and the levels and closes
    // the object. Press is Codes[0] and Release is Codes[1], the same indices the reader fills.
    std::string out = Field("Func", int{key.Func}) + ", \"Levels\": [\n";
    for (int i = 0; i < kLevelCount; ++i) {
        const TMacros& level = key.Levels[i];
        // Every level is written, and only the last has no trailing comma.
        out += indent + "  { " + Field("Press", Quoted(formatHexBytes(level.Codes[0]))) + ", "
            + Field("Release", Quoted(formatHexBytes(level.Codes[1]))) + ", " + Field("Repeat", int{level.Repeat})
            + ", " + Field("Click", int{level.Click}) + ", " + Field("Note", Text(level.Note)) + " }"
            + (i + 1 < kLevelCount ? ",\n" : "\n");
    }
    return out + indent + "] }";
}

// A JSON array of lines, each an object already written.
std::string List(const std::vector<std::string>& items)
{
    // An empty list is written as "[]". Otherwise the items sit four spaces in and the closing
    // bracket two, matching the root object's fields.
    if (items.empty())
        return "[]";
    std::string out = "[\n";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += "    " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    return out + "  ]";
}

std::string Cell(int column, int row)
{
    return Field("Column", column) + ", " + Field("Row", row);
}

// ---- Reading.

constexpr int kMaxCardTracks = 63;   // stored as CardTracks * 4 + MaxLevel in one byte
constexpr int kMaxLanguage = 127;    // bit 7 of the same byte is the lock correction
// Code intervals from 0 to 15 are accepted.
constexpr int kMaxCodeInterval = 15;

// The key of the group map in ReadGroups. The defaulted <=> orders shapes by Left, then Top, Right
// and Bottom, and it also supplies ==.
struct GroupShape {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    auto operator<=>(const GroupShape&) const = default;
};

// Fills a document from parsed JSON, checking each field as it is read. The first fault stops
// reading and leaves "path: message" in mError. The document may already hold what was read before
// that fault.
class JsonLayoutReader {
public:
    explicit JsonLayoutReader(TVM2Document& document)
        : mDocument(document)
    {
    }

    bool Read(const QByteArray& json, std::string& error)
    {
        QJsonParseError parseError;
        const QJsonDocument parsed = QJsonDocument::fromJson(json, &parseError);
        // A syntax error reports the offset Qt gives.
        if (parseError.error != QJsonParseError::NoError) {
            error = "Неверный JSON (позиция " + std::to_string(parseError.offset) + "): "
                + parseError.errorString().toStdString();
            return false;
        }
        if (!parsed.isObject()) {
            error = "Неверный JSON раскладки: ожидается объект { ... }";
            return false;
        }
        const bool ok = ReadLayout(parsed.object());
        if (!ok)
            error = "Неверный JSON раскладки: " + mError;
        return ok;
    }

private:
    // Returns false so that a fault can end a && chain or be returned directly.
    bool Fail(const std::string& where, const std::string& what)
    {
        mError = where + ": " + what;
        return false;
    }

    // Builds the path shown in messages: At("", "MaxLevel") is "MaxLevel", At("Keys[2]", "Row") is
    // "Keys[2].Row" and At("Keys", 2) is "Keys[2]".
    static std::string At(const std::string& where, const char* name)
    {
        return where.empty() ? name : where + "." + name;
    }

    static std::string At(const std::string& where, qsizetype index)
    {
        return where + "[" + std::to_string(index) + "]";
    }

    // Any name not in the list fails, so a misspelt field is reported rather than ignored.
    bool OnlyFields(const QJsonObject& object, const std::string& where, std::initializer_list<const char*> names)
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* name : names)
                known = known || it.key() == QLatin1String(name);
            if (!known)
                return Fail(where.empty() ? it.key().toStdString() : where + "." + it.key().toStdString(),
                            "неизвестное поле");
        }
        return true;
    }

    bool Object(const QJsonValue& value, const std::string& where, QJsonObject& object)
    {
        if (!value.isObject())
            return Fail(where, "ожидается объект { ... }");
        object = value.toObject();
        return true;
    }

    // A missing field keeps `value` as it is (the default).
    bool Integer(const QJsonObject& object, const char* name, const std::string& where, int min, int max,
                 int& value)
    {
        const QJsonValue field = object.value(QLatin1String(name));
        if (field.isUndefined())
            return true;
        const double number = field.toDouble();
        // JSON numbers arrive as doubles, and a non-number, a fraction or an out-of-range value
        // fails. With min 0 and max 15, 2.5 fails the floor test, 16 fails the range and "3" fails
        // the type.
        if (!field.isDouble() || number != std::floor(number) || number < min || number > max)
            return Fail(At(where, name),
                        "ожидается целое число от " + std::to_string(min) + " до " + std::to_string(max));
        value = static_cast<int>(number);
        return true;
    }

    bool Byte(const QJsonObject& object, const char* name, const std::string& where, int min, int max,
              std::uint8_t& value)
    {
        // Starts from the current value so that a missing field keeps it. The range is checked as
        // an int before narrowing.
        int number = value;
        if (!Integer(object, name, where, min, max, number))
            return false;
        value = static_cast<std::uint8_t>(number);
        return true;
    }

    bool Required(const QJsonObject& object, const char* name, const std::string& where, int min, int max,
                  int& value)
    {
        // A field that is present but null or not a number then fails in Integer.
        if (!object.contains(QLatin1String(name)))
            return Fail(At(where, name), "поле обязательно");
        return Integer(object, name, where, min, max, value);
    }

    bool Boolean(const QJsonObject& object, const char* name, const std::string& where, bool& value)
    {
        const QJsonValue field = object.value(QLatin1String(name));
        if (field.isUndefined())
            return true;
        if (!field.isBool())
            return Fail(At(where, name), "ожидается true или false");
        value = field.toBool();
        return true;
    }

    bool String(const QJsonObject& object, const char* name, const std::string& where, std::string& value)
    {
        const QJsonValue field = object.value(QLatin1String(name));
        if (field.isUndefined())
            return true;
        if (!field.isString())
            return Fail(At(where, name), "ожидается строка");
        value = field.toString().toStdString();
        return true;
    }

    bool CodePageText(const QJsonObject& object, const char* name, const std::string& where, std::size_t limit,
                      Cp1251String& value)
    {
        std::string utf8;
        if (!String(object, name, where, utf8))
            return false;
        // A missing field is not skipped here: it goes through the conversion as empty text. The
        // limit counts CP1251 bytes, one per character.
        const std::optional<Cp1251String> text = utf8ToCp1251(utf8);
        if (!text)
            return Fail(At(where, name), "символ вне кодовой страницы 1251");
        if (text->size() > limit)
            return Fail(At(where, name), "длиннее " + std::to_string(limit) + " символов");
        value = *text;
        return true;
    }

    bool Codes(const QJsonObject& object, const char* name, const std::string& where, CodeString& value)
    {
        std::string hex;
        if (!String(object, name, where, hex))
            return false;
        std::string hexError;
        // Follows the command-line hex rules, so "121C" and "12 1C" are both accepted. The limit
        // counts bytes after parsing.
        const std::optional<std::string> bytes = parseHexArguments({hex}, hexError);
        if (!bytes)
            return Fail(At(where, name), hexError);
        if (bytes->size() > kMaxCodeLength)
            return Fail(At(where, name), "длиннее " + std::to_string(kMaxCodeLength) + " байтов");
        value = *bytes;
        return true;
    }

    bool Level(const QJsonValue& value, const std::string& where, TMacros& level)
    {
        QJsonObject object;
        // Press fills Codes[0] and Release fills Codes[1], matching the writer.
        return Object(value, where, object) && OnlyFields(object, where, {"Press", "Release", "Repeat", "Click", "Note"})
            && Codes(object, "Press", where, level.Codes[0]) && Codes(object, "Release", where, level.Codes[1])
            && Byte(object, "Repeat", where, 0, 255, level.Repeat) && Byte(object, "Click", where, 0, 255, level.Click)
            && CodePageText(object, "Note", where, kMaxLevelNoteLength, level.Note);
    }

    // "Func" and "Levels" of a key or of the card record.
    bool KeyContent(const QJsonObject& object, const std::string& where, TMacroButton& key)
    {
        if (!Byte(object, "Func", where, 0, kFuncNone, key.Func))
            return false;
        const QJsonValue levels = object.value(QLatin1String("Levels"));
        if (levels.isUndefined())
            return true;
        const std::string levelsWhere = At(where, "Levels");
        // More than kLevelCount entries fail. Fewer entries fill only the first levels, so two
        // entries set Levels[0] and Levels[1] and leave the rest as they were. A missing Levels
        // keeps every level.
        if (!levels.isArray() || levels.toArray().size() > kLevelCount)
            return Fail(levelsWhere, "ожидается массив не более чем из " + std::to_string(kLevelCount) + " уровней");
        const QJsonArray array = levels.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (!Level(array.at(i), At(levelsWhere, i), key.Levels[static_cast<std::size_t>(i)]))
                return false;
        }
        return true;
    }

    bool Array(const QJsonObject& object, const char* name, QJsonArray& array)
    {
        const QJsonValue value = object.value(QLatin1String(name));
        if (value.isUndefined())
            return true;
        // The path is the bare name because only root fields are read as arrays.
        if (!value.isArray())
            return Fail(name, "ожидается массив [ ... ]");
        array = value.toArray();
        return true;
    }

    bool FirstUse(std::set<std::pair<int, int>>& used, int column, int row, const std::string& where)
    {
        // insert reports false for a cell already seen in the same list.
        if (used.insert({column, row}).second)
            return true;
        return Fail(where, "ячейка " + std::to_string(column) + ", " + std::to_string(row) + " указана дважды");
    }

    bool ReadLayout(const QJsonObject& root)
    {
        if (!OnlyFields(root, "", {"MaxLevel", "CardTracks", "Language", "LockCorrection", "CodeInterval",
                                   "Buffered", "Password", "Card", "Keys", "Notes", "Groups"}))
            return false;
        // Each root setting starts from the document's current value, so a missing field keeps it;
        // Password alone starts empty. Every setting is checked before any is set, so a bad root
        // value leaves the document unchanged.
        std::uint8_t maxLevel = mDocument.MaxLevel();
        std::uint8_t cardTracks = mDocument.CardTracks();
        std::uint8_t language = mDocument.Language();
        std::uint8_t interval = mDocument.CodeInterval();
        bool lockCorrection = mDocument.LockCorrection();
        bool buffered = mDocument.Buffered();
        Cp1251String password;
        if (!Byte(root, "MaxLevel", "", 0, kLevelCount - 1, maxLevel)
            || !Byte(root, "CardTracks", "", 0, kMaxCardTracks, cardTracks)
            || !Byte(root, "Language", "", 0, kMaxLanguage, language)
            || !Boolean(root, "LockCorrection", "", lockCorrection)
            || !Byte(root, "CodeInterval", "", 0, kMaxCodeInterval, interval)
            || !Boolean(root, "Buffered", "", buffered)
            || !CodePageText(root, "Password", "", kMaxPasswordLength, password))
            return false;
        mDocument.SetMaxLevel(maxLevel);
        mDocument.SetCardTracks(cardTracks);
        mDocument.SetLanguage(language);
        mDocument.SetLockCorrection(lockCorrection);
        mDocument.SetCodeInterval(interval);
        mDocument.SetBuffered(buffered);
        mDocument.SetPassword(password);
        // The card, keys, notes and groups are read in that order. Each stops at its first fault,
        // with the earlier parts already in the document.
        return ReadCard(root) && ReadKeys(root) && ReadNotes(root) && ReadGroups(root);
    }

    bool ReadCard(const QJsonObject& root)
    {
        const QJsonValue value = root.value(QLatin1String("Card"));
        if (value.isUndefined())
            return true;
        QJsonObject object;
        // The card starts from a default record and goes into the document only after every field
        // passes.
        TMacroButton card;
        if (!Object(value, "Card", object) || !OnlyFields(object, "Card", {"Func", "Levels"})
            || !KeyContent(object, "Card", card))
            return false;
        mDocument.PutCard(card);
        return true;
    }

    bool ReadKeys(const QJsonObject& root)
    {
        QJsonArray keys;
        if (!Array(root, "Keys", keys))
            return false;
        std::set<std::pair<int, int>> used;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const std::string where = At("Keys", i);
            QJsonObject object;
            int column = 0;
            int row = 0;
            KeyPtr key = NewKey();
            if (!Object(keys.at(i), where, object) || !OnlyFields(object, where, {"Column", "Row", "Func", "Levels"})
                || !Required(object, "Column", where, 1, kGridSize, column)
                || !Required(object, "Row", where, 1, kGridSize, row) || !KeyContent(object, where, *key))
                return false;
            // The range check lets through cells that CanHoldKey still refuses, hence this
            // separate test.
            if (!CanHoldKey(column, row))
                return Fail(where, "ячейка 255, 255 отведена для считывателя карт");
            if (!FirstUse(used, column, row, where))
                return false;
            // Keys are put one at a time, so a fault at Keys[3] leaves the first three in the
            // document.
            mDocument.PutKey(column, row, std::move(key));
        }
        return true;
    }

    bool ReadNotes(const QJsonObject& root)
    {
        QJsonArray notes;
        if (!Array(root, "Notes", notes))
            return false;
        std::set<std::pair<int, int>> used;
        std::set<Cp1251String> marks;
        for (qsizetype i = 0; i < notes.size(); ++i) {
            const std::string where = At("Notes", i);
            QJsonObject object;
            int column = 0;
            int row = 0;
            auto note = std::make_unique<TCellNote>();
            if (!Object(notes.at(i), where, object) || !OnlyFields(object, where, {"Column", "Row", "Note", "Mark"})
                || !Required(object, "Column", where, 1, kGridSize, column)
                || !Required(object, "Row", where, 1, kGridSize, row)
                || !CodePageText(object, "Note", where, kMaxKeyNoteLength, note->Note)
                || !CodePageText(object, "Mark", where, kMaxMarkLength, note->Mark)
                || !FirstUse(used, column, row, where))
                return false;
            // Empty marks may repeat, but a non-empty mark must be unique among these notes.
            if (!note->Mark.empty() && !marks.insert(note->Mark).second)
                return Fail(At(where, "Mark"), "закладка с таким именем уже есть");
            mDocument.PutNote(column, row, std::move(note));
        }
        return true;
    }

    bool ReadGroups(const QJsonObject& root)
    {
        QJsonArray groups;
        if (!Array(root, "Groups", groups))
            return false;
        // Every cell of a group repeats the group's rectangle and master; the groups are built once each.
        std::map<GroupShape, std::pair<int, int>> masters;
        std::vector<GroupShape> order;
        std::set<std::pair<int, int>> used;
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const std::string where = At("Groups", i);
            QJsonObject object;
            int column = 0, row = 0, flags = 0, masterColumn = 0, masterRow = 0;
            GroupShape shape;
            // Left and Top are read before Right and Bottom because they are the lower bounds of
            // those two. With Left 3, Right must lie between 3 and kGridSize.
            if (!Object(groups.at(i), where, object)
                || !OnlyFields(object, where, {"Column", "Row", "Flags", "MasterColumn", "MasterRow", "Left", "Top",
                                               "Right", "Bottom"})
                || !Required(object, "Column", where, 1, kGridSize, column)
                || !Required(object, "Row", where, 1, kGridSize, row)
                || !Integer(object, "Flags", where, 0, 255, flags)
                || !Required(object, "MasterColumn", where, 1, kGridSize, masterColumn)
                || !Required(object, "MasterRow", where, 1, kGridSize, masterRow)
                || !Required(object, "Left", where, 1, kGridSize, shape.Left)
                || !Required(object, "Top", where, 1, kGridSize, shape.Top)
                || !Required(object, "Right", where, shape.Left, kGridSize, shape.Right)
                || !Required(object, "Bottom", where, shape.Top, kGridSize, shape.Bottom)
                || !FirstUse(used, column, row, where))
                return false;
            const auto inside = [&shape](int c, int r) {
                return c >= shape.Left && c <= shape.Right && r >= shape.Top && r <= shape.Bottom;
            };
            if (!inside(column, row))
                return Fail(where, "ячейка лежит вне прямоугольника своей группы");
            if (!inside(masterColumn, masterRow))
                return Fail(where, "главная ячейка лежит вне прямоугольника группы");
            // The first cell of a shape records its master and fixes where that group comes in the
            // creation order. Later cells of the same shape must name the same master.
            const auto [it, added] = masters.emplace(shape, std::pair{masterColumn, masterRow});
            if (added)
                order.push_back(shape);
            else if (it->second != std::pair{masterColumn, masterRow})
                return Fail(where, "у ячеек одной группы разные главные ячейки");
        }
        // Groups are created only after every entry passes, in the order their shapes first
        // appeared. CanGroup is asked before each one, so a group can also clash with one created
        // earlier in this loop.
        for (const GroupShape& shape : order) {
            if (!mDocument.CanGroup(shape.Left, shape.Top, shape.Right, shape.Bottom))
                return Fail("Groups", "группа " + Rect(shape) + " перекрывает другую группу");
            mDocument.CreateGroup(shape.Left, shape.Top, shape.Right, shape.Bottom);
            // The shape was added in the loop above, so this lookup finds its stored master.
            const auto [masterColumn, masterRow] = masters[shape];
            // SetMaster comes after CreateGroup for the same shape.
            mDocument.SetMaster(masterColumn, masterRow);
        }
        return true;
    }

    static std::string Rect(const GroupShape& shape)
    {
        // For example "(2, 3) - (5, 6)".
        return "(" + std::to_string(shape.Left) + ", " + std::to_string(shape.Top) + ") - (" + std::to_string(shape.Right)
            + ", " + std::to_string(shape.Bottom) + ")";
    }

    TVM2Document& mDocument;
    std::string mError;
};

} // namespace

// Fields are written in a fixed order with fixed indentation, and every name written is one the
// reader accepts.
std::string LayoutToJson(const TVM2Document& document)
{
    std::string out = "{\n";
    out += "  " + Field("MaxLevel", int{document.MaxLevel()}) + ",\n";
    out += "  " + Field("CardTracks", int{document.CardTracks()}) + ",\n";
    out += "  " + Field("Language", int{document.Language()}) + ",\n";
    out += "  " + Field("LockCorrection", document.LockCorrection()) + ",\n";
    out += "  " + Field("CodeInterval", int{document.CodeInterval()}) + ",\n";
    out += "  " + Field("Buffered", document.Buffered()) + ",\n";
    out += "  " + Field("Password", Text(document.Password())) + ",\n";
    // KeyBody closes the card object opened here.
    out += "  \"Card\": { " + KeyBody(document.Card(), "  ") + ",\n";

    std::vector<std::string> items;
    // Keys come out in the order Cells().ForEach gives them.
    document.Cells().ForEach([&items](int column, int row, const TMacroButton& key) {
        items.push_back("{ " + Cell(column, row) + ", " + KeyBody(key, "    "));
    });
    out += "  \"Keys\": " + List(items) + ",\n";

    items.clear();
    document.Notes().ForEach([&items](int column, int row, const TCellNote& note) {
        items.push_back("{ " + Cell(column, row) + ", " + Field("Note", Text(note.Note)) + ", "
                        + Field("Mark", Text(note.Mark)) + " }");
    });
    out += "  \"Notes\": " + List(items) + ",\n";

    items.clear();
    document.Groups().ForEach([&items](int column, int row, const TCellGroup& group) {
        // Cells whose Flags are 0 are left out. Each written cell repeats its group's rectangle
        // and master, the form ReadGroups expects.
        if (group.Flags == 0)
            return;
        items.push_back("{ " + Cell(column, row) + ", " + Field("Flags", int{group.Flags}) + ", "
                        + Field("MasterColumn", int{group.MasterColumn}) + ", "
                        + Field("MasterRow", int{group.MasterRow}) + ", " + Field("Left", int{group.Left}) + ", "
                        + Field("Top", int{group.Top}) + ", " + Field("Right", int{group.Right}) + ", "
                        + Field("Bottom", int{group.Bottom}) + " }");
    });
    out += "  \"Groups\": " + List(items) + "\n";
    return out + "}\n";
}

bool LayoutFromJson(const QByteArray& json, TVM2Document& document, std::string& error)
{
    // A new reader is made for each call, so no error text carries over from an earlier read.
    return JsonLayoutReader(document).Read(json, error);
}

} // namespace vm::cli
