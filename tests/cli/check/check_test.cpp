/*
 * Runs the command-line "check" command on layout files and compares its exit code, standard
 * output and error text with expected values. The files are written by TVM2Document or assembled
 * from raw bytes in the test temporary directory. Remarks are printed as numbered lines, with a
 * (column:row) place when a remark belongs to a key. Each table-driven test calls runCli once per
 * case and reports the arguments when a case fails.
 */
#include "clirunner.h"

#include "core/model/tvm2document.h"
#include "core/text/cp1251.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <fstream>
#include <string>

using namespace vm;

namespace {

std::string tempPath(const std::string& name)
{
    // The "check_" prefix keeps these files apart from other tests' files in the shared temporary
    // directory.
    return (std::filesystem::path(testing::TempDir()) / ("check_" + name)).string();
}

// MaxLevel 1; a macro at (3,4) with a note on level 3, a temporary switch to level 3 at (5,1).
std::string saveLayoutWithRemarks(const std::string& name, const Cp1251String& password = {})
{
    TVM2Document doc;
    // With MaxLevel 1, level 3 lies beyond the loaded levels; both remarks in kRemarks point at
    // it.
    doc.SetMaxLevel(1);
    KeyPtr macro = NewKey();
    macro->Func = kFuncMacro;
    macro->Levels[0].Codes[0] = "\x1C";
    macro->Levels[3].Note = "x";
    doc.PutKey(3, 4, std::move(macro));
    KeyPtr jump = NewKey();
    jump->Func = 10;
    doc.PutKey(5, 1, std::move(jump));
    // An empty password leaves the layout unprotected.
    if (!password.empty()) {
        EXPECT_TRUE(doc.SetPassword(password));
    }
    const std::string path = tempPath(name);
    EXPECT_TRUE(doc.SaveToFile(path).IsOk());
    return path;
}

std::string writeBytes(const std::string& name, const std::string& bytes)
{
    const std::string path = tempPath(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The output expected for saveLayoutWithRemarks: one line per remark, numbered from 1, the key at
// (3:4) before the one at (5:1).
const std::string kRemarks = "[1] (3:4) Содержится информация в незагружаемых уровнях (3)\n"
                             "[2] (5:1) Ссылка на незагружаемые уровни (3)\n";

} // namespace

TEST(CliCheck, PrintsTheRemarksOfTheWholeLayout)
{
    const std::string path = saveLayoutWithRemarks("remarks.vmd");
    const CliResult r = runCli({"check", q(path)});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kRemarks);

    // A default document has no remarks, so check prints nothing and still exits with 0.
    TVM2Document clean;
    const std::string cleanPath = tempPath("clean.vmd");
    ASSERT_TRUE(clean.SaveToFile(cleanPath).IsOk());
    const CliResult none = runCli({"check", q(cleanPath)});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "");
}

TEST(CliCheck, ProtectedLayouts)
{
    const std::string path = saveLayoutWithRemarks("protected.vmd", utf8ToCp1251("пароль").value());
    struct Case {
        QStringList args;
        int exitCode;
        std::string out;
        std::string inError;
    };
    // The password may come before or after the file. Without one the exit code is 6 and the error
    // names --password. A wrong one gives 5 with the message and path. One with characters outside
    // code page 1251 is a usage error with code 2.
    const Case cases[] = {
        {{"check", q(path), "--password", "пароль"}, 0, kRemarks, ""},
        {{"check", "--password", "пароль", q(path)}, 0, kRemarks, ""},
        {{"check", q(path)}, 6, "", "--password"},
        {{"check", q(path), "--password", "Пароль"}, 5, "",
         "Указан неверный пароль. Не удается открыть раскладку.\n\r(" + path + ")"},
        {{"check", q(path), "--password", "日本"}, 2, "", "1251"},
    };
    for (const Case& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.join(' ').toStdString();
        // An empty inError is found at position 0, so successful cases check only the exit code
        // and the output.
        EXPECT_NE(r.err.find(c.inError), std::string::npos) << r.err;
    }
}

TEST(CliCheck, OlderFormatNeedsConvert)
{
    // Keyboard type 5 (no key-kind table), version 1.5, four levels per key; one macro key at
    // (1,1) with codes on level 2 only, which no key switches to.
    const std::string level = std::string("\x00\x00\x00\x00\x00", 5);
    const std::string bytes = std::string("\x05\x51\x03\x00\x01", 5) + std::string("\x00\x00\x00", 3) + level + level
                            + std::string("\x01\x1C\x00\x00\x00\x00", 6) + level;
    const std::string path = writeBytes("old.vmo", bytes);

    // Without --convert the older format is refused with code 7, a hint to pass --convert, and
    // nothing on standard output.
    const CliResult declined = runCli({"check", q(path)});
    EXPECT_EQ(declined.exitCode, 7);
    EXPECT_NE(declined.err.find("--convert"), std::string::npos);
    EXPECT_EQ(declined.out, "");

    // The remark has no key place because it concerns a level, not a key.
    const CliResult converted = runCli({"check", q(path), "--convert"});
    EXPECT_EQ(converted.exitCode, 0) << converted.err;
    EXPECT_EQ(converted.out,
              "[1] Уровень 2 содержит данные, но раскладка не имеет клавиши перехода на этот уровень\n");
}

TEST(CliCheck, ReadingFailuresAndBadArguments)
{
    const std::string missing = tempPath("no-such-file.vmd");
    // Removing the file first keeps a file left by an earlier run from turning this into a
    // successful read.
    std::filesystem::remove(missing);
    // One byte is too short for a layout, so reading fails with code 3, while a missing file gives
    // 4; both print the same message followed by the path.
    const std::string garbage = writeBytes("short.vmd", "\x01");
    struct Case {
        QStringList args;
        int exitCode;
        std::string inError;
    };
    // Code 2 marks usage errors: no file, two files, --password without a value, or an unknown
    // option.
    const Case cases[] = {
        {{"check", q(missing)}, 4, "Ошибка чтения из файла.\n\r(" + missing + ")"},
        {{"check", q(garbage)}, 3, "Ошибка чтения из файла.\n\r(" + garbage + ")"},
        {{"check"}, 2, "Не задан файл раскладки"},
        {{"check", q(garbage), q(missing)}, 2, "больше одного файла"},
        {{"check", q(garbage), "--password"}, 2, "--password"},
        {{"check", q(garbage), "--fast"}, 2, "--fast"},
    };
    for (const Case& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << r.err;
        // No failing case may write anything to standard output.
        EXPECT_EQ(r.out, "") << c.args.join(' ').toStdString();
        EXPECT_NE(r.err.find(c.inError), std::string::npos) << c.args.join(' ').toStdString() << ": " << r.err;
    }
}
