/*
 * Tests vm::FileKbDesc against files written into a fresh temporary folder that is passed in as
 * the program folder. Initialization reads DEVICES.TYP from that folder into a model catalog and a
 * list of problem lines. The per-model getters answer from that catalog, with fixed fallbacks for
 * ids it lacks. ReadTranslateFile loads a decoding table for a given matrix size, GetRealKey
 * answers from that table, and ModelProblem builds one model's message from both sources. Each
 * test writes its files before it constructs the object, because the reading happens in the calls
 * that follow.
 */
#include "core/shell/filekbdesc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// A program folder of its own for each test, removed afterwards.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A random number in the name gives each test its own folder under the system temporary
        // folder; TearDown removes it along with everything the test wrote.
        mDir = fs::temp_directory_path() / ("vm-kbdesc-" + std::to_string(std::random_device()()));
        fs::create_directories(mDir);
        // The trailing slash matters: the tests build every path as mExePath plus a file name, and
        // the expected error texts show that plain concatenation.
        mExePath = mDir.string() + "/";
    }
    void TearDown() override { fs::remove_all(mDir); }

    void write(const std::string& name, const std::string& text)
    {
        // Binary mode writes the text byte for byte, so line ends stay as \n on every platform and
        // the UTF-8 titles reach the reader unchanged.
        std::ofstream(mDir / name, std::ios::binary) << text;
    }

    fs::path mDir;
    std::string mExePath;
};

// Model 21 is complete. Model 22 has an empty TranslateFile and no About or Text, and is still
// accepted. Model 23, whose header is the 21st line, has only a title.
const char* kModels =
    "[21]\nTitle=Двадцать один\nAbout=малая\nText=встраиваемое\nNumeration=1\nKeyCount=5\nColumns=3\nRows=2\n"
    "Size=1024\nCheckType=1\nTranslateFile=T21.TAB\n"
    "[22]\nTitle=Без таблицы\nNumeration=0\nKeyCount=1\nColumns=1\nRows=1\nSize=64\nCheckType=0\nTranslateFile=\n"
    "[23]\nTitle=Сломанная\n";

// Each line after the comment gives a column and row, then the key they map to. Column c maps to
// column 2 - c and rows stay the same, so (0, 1) becomes (2, 1).
const char* kTable = "; 3 x 2, columns reversed\n0 0 2 0\n0 1 2 1\n1 0 1 0\n1 1 1 1\n2 0 0 0\n2 1 0 1\n";

} // namespace

TEST_F(ProgramFolder, AnswersForKnownAndUnknownModels)
{
    write("DEVICES.TYP", kModels);
    vm::FileKbDesc lib(mExePath);
    lib.Initialization("Vormatic");
    ASSERT_EQ(lib.catalog().models().size(), 2u);
    // Model 23 lacks seven values; each is reported at its section's line.
    ASSERT_EQ(lib.problems().size(), 7u);
    for (const std::string& p : lib.problems())
        EXPECT_EQ(p.rfind("DEVICES.TYP, строка 21: модель 23: не указан параметр", 0), 0u) << p;

    EXPECT_EQ(lib.GetTitle("21"), "Двадцать один");
    EXPECT_EQ(lib.GetAbout("21"), "малая");
    EXPECT_EQ(lib.GetText("21"), "встраиваемое");
    EXPECT_EQ(lib.GetNumeration("21"), 1);
    EXPECT_EQ(lib.GetKeyCount("21"), 5);
    // GetWidthHeight gives the last zero-based index, not the count: Columns=3 and Rows=2 give
    // column 2 and row 1, the same pair ReadTranslateFile takes below.
    EXPECT_EQ(lib.GetWidthHeight("21").column, 2);
    EXPECT_EQ(lib.GetWidthHeight("21").row, 1);
    EXPECT_EQ(lib.GetSize("21"), 1024);
    EXPECT_EQ(lib.GetCheckType("21"), 1);
    EXPECT_EQ(lib.GetTranslateFile("21"), "T21.TAB");
    EXPECT_EQ(lib.GetTranslateFile("22"), "");

    // Model 23 was dropped for its missing values, so it answers like an id never listed: empty
    // text, -1 numeration and zero counts.
    for (const char* unknown : {"23", "99", "", "abc"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(lib.GetTitle(unknown), "");
        EXPECT_EQ(lib.GetNumeration(unknown), -1);
        EXPECT_EQ(lib.GetKeyCount(unknown), 0);
        EXPECT_EQ(lib.GetSize(unknown), 0);
        EXPECT_EQ(lib.GetWidthHeight(unknown).column, 0);
        EXPECT_EQ(lib.GetTranslateFile(unknown), "");
    }
}

TEST_F(ProgramFolder, MissingModelListLeavesNoModelsAndSaysWhy)
{
    vm::FileKbDesc lib(mExePath);
    lib.Initialization("Vormatic");
    EXPECT_TRUE(lib.catalog().models().empty());
    ASSERT_EQ(lib.problems().size(), 1u);
    EXPECT_EQ(lib.problems()[0], "не удается открыть файл " + mExePath + "DEVICES.TYP");
}

TEST_F(ProgramFolder, TranslateFileLoadsAndAFailedLoadForgetsTheTable)
{
    write("T21.TAB", kTable);
    write("SHORT.TAB", "0 0 0 0\n");
    vm::FileKbDesc lib(mExePath);
    // Before any table is loaded there is nothing to look up.
    EXPECT_FALSE(lib.GetRealKey(0, 0));

    ASSERT_TRUE(lib.ReadTranslateFile(mExePath + "T21.TAB", 2, 1)) << lib.translateFileError();
    EXPECT_EQ(lib.translateFileError(), "");
    EXPECT_EQ(lib.GetRealKey(0, 1)->dCol, 2);
    EXPECT_EQ(lib.GetRealKey(0, 1)->dRow, 1);
    // Column 3 lies past the loaded 3 x 2 table.
    EXPECT_FALSE(lib.GetRealKey(3, 0));

    // The same table does not fit a larger matrix.
    EXPECT_FALSE(lib.ReadTranslateFile(mExePath + "T21.TAB", 2, 2));
    // The failed load drops the table loaded before it, not only the new one.
    EXPECT_FALSE(lib.GetRealKey(0, 0));
    EXPECT_EQ(lib.translateFileError(), mExePath + "T21.TAB, нет клавиши (0, 2)");

    // Reloading the good table first lets each failure below show that it clears a table that was
    // loaded.
    ASSERT_TRUE(lib.ReadTranslateFile(mExePath + "T21.TAB", 2, 1));
    const std::pair<std::string, std::string> failures[] = {
        {mExePath + "SHORT.TAB", mExePath + "SHORT.TAB, нет клавиши (0, 1)"},
        {mExePath + "NONE.TAB", "не удается открыть файл " + mExePath + "NONE.TAB"},
        {mExePath, "не удается открыть файл " + mExePath},   // an empty table name leaves the folder
    };
    for (const auto& [path, error] : failures) {
        EXPECT_FALSE(lib.ReadTranslateFile(path, 2, 1)) << path;
        EXPECT_EQ(lib.translateFileError(), error);
        EXPECT_FALSE(lib.GetRealKey(0, 0));
    }
}

// A failure with a model names what is wrong in the files behind it: the model list's faults for a model
// it lost, the decoding table's for a known one; a long list is cut to ten lines and a count.
TEST_F(ProgramFolder, ModelProblemNamesTheFaultsBehindAModel)
{
    // Model 24 lacks the same seven values as model 23, so the list yields 14 problems.
    write("DEVICES.TYP", std::string(kModels) + "[24]\nTitle=Еще одна\n");
    write("SHORT.TAB", "0 0 0 0\n");
    vm::FileKbDesc lib(mExePath);
    lib.Initialization("Vormatic");
    ASSERT_EQ(lib.problems().size(), 14u);
    const std::string lost = lib.ModelProblem("23");
    EXPECT_EQ(lost.rfind(lib.problems()[0] + "\n" + lib.problems()[1] + "\n", 0), 0u) << lost;
    // A lost model gets every problem in the list, not only its own seven: ten lines, each ending
    // in a newline, followed by a count of the other four.
    EXPECT_EQ(std::count(lost.begin(), lost.end(), '\n'), 10);
    EXPECT_TRUE(lost.ends_with("\n(и еще 4)")) << lost;

    // A known model whose table has not been read has nothing to report; after a failed read it
    // reports that table's error.
    EXPECT_EQ(lib.ModelProblem("21"), "");
    EXPECT_FALSE(lib.ReadTranslateFile(mExePath + "SHORT.TAB", 2, 1));
    EXPECT_EQ(lib.ModelProblem("21"), mExePath + "SHORT.TAB, нет клавиши (0, 1)");
}
