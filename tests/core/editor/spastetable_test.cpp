/*
 * Tests the special paste table. ParseSpecialPasteValue splits one value into press codes, release
 * codes and a note, and on failure it reports the file's error message and the offset where
 * parsing stopped. SpecialPasteTable::FromText reads sections and entries in file order, and Load
 * reads spaste.ini from a folder. The last test walks every shipped action, tracking held keys to
 * check that each macro releases what it presses.
 */
#include "core/editor/spastetable.h"

#include "core/text/cp1251.h"
#include "hexbytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using namespace vm;

namespace {

// The message expected for every malformed value. It is compared byte for byte, including the
// "\n\r" order.
const std::string kMessage = "Ошибочный формат файла.\n\r(SPASTE.INI)";

// Each test gets its own empty folder under gtest's temporary directory. The folder is removed
// first, so files left from an earlier run cannot change the result.
std::filesystem::path freshFolder(const std::string& name)
{
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("spaste_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    // The temporary stream is flushed and closed at the end of this statement, before the caller
    // loads the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

// A value is hex pairs for the press codes, FF, hex pairs for the release codes, FF, then the
// note. Hex may be upper or lower case, and missing parts come out empty. The note is held in code
// page 1251 and capped at 50 characters, so of 49 n plus "ёж" only the ё still fits.
TEST(SpecialPasteValue, SplitsIntoPressReleaseAndNote)
{
    struct Case {
        std::string value;
        const char* press;
        const char* release;
        std::string note; // UTF-8
    };
    const Case cases[] = {
        {"1CFFF01CFFletter a", "1C", "F0 1C", "letter a"},
        {"", "", "", ""},
        {"FF", "", "", ""},
        {"FFFF", "", "", ""},
        {"1C", "1C", "", ""},
        {"1CFF", "1C", "", ""},
        {"e06bFFe0F06bff", "E0 6B", "E0 F0 6B", ""},
        {"FFFFjust a note", "", "", "just a note"},
        {"14FF5AF05AFFx=1; y", "14", "5A F0 5A", "x=1; y"},
        {"1CFFF01CFFцена", "1C", "F0 1C", "цена"},
        // UTF-8 carries я as two bytes, so it no longer ends the note
        {"1CFFF01CFFмясо", "1C", "F0 1C", "мясо"},
        {"FFFF" + std::string(60, 'n'), "", "", std::string(50, 'n')},
        {"FFFF" + std::string(49, 'n') + "ёж", "", "", std::string(49, 'n') + "ё"},
        // FF always ends a part, so the byte after it is never a pause value
        {"1C55FF", "1C 55", "", ""},
    };
    for (const Case& c : cases) {
        const SpecialPasteParse p = ParseSpecialPasteValue(c.value);
        ASSERT_TRUE(p.Ok) << c.value;
        EXPECT_EQ(p.Codes.Press, hexBytes(c.press)) << c.value;
        EXPECT_EQ(p.Codes.Release, hexBytes(c.release)) << c.value;
        // The note is kept in code page 1251, so it is converted back to UTF-8 before comparing.
        EXPECT_EQ(cp1251ToUtf8(p.Codes.Note), c.note) << c.value;
        EXPECT_TRUE(p.Error.empty()) << c.value;
    }
}

// ErrorOffset is where parsing stopped. In "1CF" it is the lone F at 2, in "1C FF" the space at 2,
// and in "0x1C" the x at 1. A note that cannot be encoded reports the note's start, 10. With 512
// hex digits the 256th byte, one more than a one-byte length allows, begins at 510, or at 512
// after the leading FF.
TEST(SpecialPasteValue, MalformedPairsAreErrorsWithTheFileMessage)
{
    struct Case {
        std::string value;
        std::size_t offset;
    };
    const Case cases[] = {
        {"G1", 0},
        {"1G", 1},
        {"1CF", 2},
        {"1CFF F0", 4},
        {"1C FF", 2},
        {"1CFFF01", 6},
        {"1CFFF0-1CFF", 6},
        {"0x1C", 1},
        // the note must fit the code page layouts keep text in
        {"1CFFF01CFFnote 日本", 10},
        // a code string is saved with a one-byte length
        {std::string(512, '1'), 510},
        {"FF" + std::string(512, '2'), 512},
    };
    for (const Case& c : cases) {
        const SpecialPasteParse p = ParseSpecialPasteValue(c.value);
        EXPECT_FALSE(p.Ok) << c.value;
        EXPECT_EQ(p.Error, kMessage) << c.value;
        EXPECT_EQ(p.ErrorOffset, c.offset) << c.value;
    }
    // 510 hex digits make 255 bytes, the most a one-byte length holds, so this is accepted while
    // 512 digits are not.
    const SpecialPasteParse longest = ParseSpecialPasteValue(std::string(510, '1'));
    ASSERT_TRUE(longest.Ok);
    EXPECT_EQ(longest.Codes.Press, std::string(255, '\x11'));
}

// Only the first '=' splits a line, so "eq" keeps "FFFFa=b". The byte-order mark is skipped, and
// names, values and bracketed section names are trimmed. Entries before the first section, ';'
// lines, blank lines and lines without '=' are dropped. A repeated section adds its entries to the
// first one instead of making a new category, and a section with no entries is still listed.
TEST(SpecialPasteTable, SectionsAndEntriesInFileOrder)
{
    const std::string text =
        "\xEF\xBB\xBF"
        "stray=1C\r\n"
        "; comment\r\n"
        "[Буквы]\r\n"
        "a=1CFFF01CFFletter a\r\n"
        "  b  =  32FFF032FF  \r\n"
        "\r\n"
        "not an entry\r\n"
        "[ Клавиши ]\n"
        "Ctrl+C=1421FFF021F014FF\n"
        "empty=\n"
        "eq=FFFFa=b\n"
        "[Буквы]\n"
        "c=21FFF021FF\n"
        "[Пусто]\n";
    const SpecialPasteTable table = SpecialPasteTable::FromText(text);
    ASSERT_EQ(table.Categories().size(), 3u);
    const auto& letters = table.Categories()[0];
    const auto& keys = table.Categories()[1];
    EXPECT_EQ(letters.Name, "Буквы");
    EXPECT_EQ(keys.Name, "Клавиши");
    EXPECT_EQ(table.Categories()[2].Name, "Пусто");
    EXPECT_TRUE(table.Categories()[2].Entries.empty());

    ASSERT_EQ(letters.Entries.size(), 3u);
    EXPECT_EQ(letters.Entries[0].Name, "a");
    EXPECT_EQ(letters.Entries[0].Value, "1CFFF01CFFletter a");
    EXPECT_EQ(letters.Entries[1].Name, "b");
    EXPECT_EQ(letters.Entries[1].Value, "32FFF032FF");
    EXPECT_EQ(letters.Entries[2].Name, "c");

    ASSERT_EQ(keys.Entries.size(), 3u);
    EXPECT_EQ(keys.Entries[0].Name, "Ctrl+C");
    EXPECT_EQ(keys.Entries[1].Value, "");
    EXPECT_EQ(keys.Entries[2].Name, "eq");
    EXPECT_EQ(keys.Entries[2].Value, "FFFFa=b");
}

// A file in code page 1251 is read too. The category name comes out in UTF-8, while the parsed
// note keeps its 1251 bytes.
TEST(SpecialPasteTable, Cp1251FilesAreReadToo)
{
    // "[Цены]" and a note "сдача" in code page 1251
    const SpecialPasteTable table = SpecialPasteTable::FromText("[\xD6\xE5\xED\xFB]\r\nx=1CFFFF\xF1\xE4\xE0\xF7\xE0\r\n");
    ASSERT_EQ(table.Categories().size(), 1u);
    EXPECT_EQ(table.Categories()[0].Name, "Цены");
    ASSERT_EQ(table.Categories()[0].Entries.size(), 1u);
    const SpecialPasteParse p = ParseSpecialPasteValue(table.Categories()[0].Entries[0].Value);
    ASSERT_TRUE(p.Ok);
    EXPECT_EQ(p.Codes.Note, "\xF1\xE4\xE0\xF7\xE0");
}

TEST(SpecialPasteTable, LoadFromProgramFolder)
{
    // A folder without spaste.ini gives an empty table and no read error. The folder path is
    // accepted with or without a trailing slash.
    const auto missing = SpecialPasteTable::Load((freshFolder("missing")).string());
    EXPECT_TRUE(missing.Categories().empty());
    EXPECT_TRUE(missing.ReadError().empty());

    const auto folder = freshFolder("present");
    writeFile(folder / "spaste.ini", "[Клавиши]\nEnter=5AFFF05AFF\n");
    for (const std::string& given : {folder.string(), folder.string() + "/"}) {
        const auto table = SpecialPasteTable::Load(given);
        ASSERT_EQ(table.Categories().size(), 1u) << given;
        EXPECT_EQ(table.Categories()[0].Entries[0].Name, "Enter");
        EXPECT_TRUE(table.ReadError().empty());
    }

    const auto unreadable = freshFolder("unreadable");
    // A directory with the file's name makes the path exist without being readable as a file. Load
    // then returns an empty table and an error that names the file.
    std::filesystem::create_directory(unreadable / "spaste.ini");
    const auto bad = SpecialPasteTable::Load(unreadable.string());
    EXPECT_TRUE(bad.Categories().empty());
    EXPECT_NE(bad.ReadError().find("spaste.ini"), std::string::npos);
}

// Every action of the shipped table parses, and leaves no key held once its release codes have
// been sent: a macro that did would leave the computer with a stuck Shift or Ctrl.
TEST(SpecialPasteTable, ShippedTableIsUsable)
{
    const auto table = SpecialPasteTable::Load(VM_SOURCE_DIR "/data");
    ASSERT_TRUE(table.ReadError().empty());
    // The shipped table must have at least six categories. Category names must be unique, and so
    // must action names within each category.
    ASSERT_GE(table.Categories().size(), 6u);
    std::set<std::string> categoryNames;
    for (const SpecialPasteCategory& category : table.Categories()) {
        EXPECT_FALSE(category.Name.empty());
        EXPECT_FALSE(category.Entries.empty()) << category.Name;
        EXPECT_TRUE(categoryNames.insert(category.Name).second) << category.Name;
        std::set<std::string> actionNames;
        for (const SpecialPasteEntry& entry : category.Entries) {
            const std::string where = category.Name + " / " + entry.Name;
            EXPECT_FALSE(entry.Name.empty()) << where;
            EXPECT_TRUE(actionNames.insert(entry.Name).second) << where;
            const SpecialPasteParse p = ParseSpecialPasteValue(entry.Value);
            ASSERT_TRUE(p.Ok) << where << " at " << p.ErrorOffset;
            EXPECT_FALSE(p.Codes.Press.empty()) << where;

            // Press and release bytes are walked as one stream. E0 sets a prefix kept for the next
            // key byte, and F0 marks the next key as a release. Any other byte is a key, stored
            // with its prefix, so 14 and E0 14 are different keys. A multiset allows the same key
            // to be pressed and released twice. A release without a matching press fails at once,
            // and keys still held at the end fail the entry.
            std::multiset<std::string> held;
            const std::string all = p.Codes.Press + p.Codes.Release;
            std::string prefix;
            bool release = false;
            for (std::size_t i = 0; i < all.size(); ++i) {
                const auto b = static_cast<unsigned char>(all[i]);
                if (b == 0xE0) {
                    prefix = "\xE0";
                } else if (b == 0xF0) {
                    release = true;
                } else {
                    const std::string key = prefix + static_cast<char>(b);
                    if (release) {
                        auto it = held.find(key);
                        ASSERT_NE(it, held.end()) << where << ": release of a key not pressed at " << i;
                        held.erase(it);
                    } else {
                        held.insert(key);
                    }
                    prefix.clear();
                    release = false;
                }
            }
            EXPECT_TRUE(held.empty()) << where << ": keys left held";
        }
    }
}
