/*
 * Checks the models command of vormatic-cli, which prints one tab-separated line per model:
 * number, title, columns x rows, size and check type. The first test reads the build's own model
 * list. The second builds a program folder in a temporary directory and points the tool at it,
 * first with --program-dir and then with ExePath in a config file. The third checks the exit codes
 * and messages for a missing or broken list and for wrong arguments.
 */
#include "clirunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE leaves only this helper on failure, so the calling test goes on and fails later at
// its own checks.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A program folder holding one good model, one with a broken table and one the program does not support.
void makeProgramFolder(const QTemporaryDir& dir)
{
    writeFile(dir.filePath("DEVICES.TYP"),
              "[5]\nTitle=Пятая\nNumeration=0\nKeyCount=2\nColumns=2\nRows=1\nSize=512\nCheckType=1\n"
              "TranslateFile=T5.TAB\n"
              "[6]\nTitle=Шестая\nNumeration=1\nKeyCount=2\nColumns=1\nRows=2\nSize=1024\nCheckType=0\n"
              "TranslateFile=T6.TAB\n"
              "[9]\nTitle=Без таблицы\nNumeration=0\nKeyCount=1\nColumns=1\nRows=1\nSize=64\nCheckType=0\n"
              "TranslateFile=\n");
    writeFile(dir.filePath("T5.TAB"), "0 0 1 0\n1 0 0 0\n");
    writeFile(dir.filePath("T6.TAB"), "0 0 0 0\n0 0 0 1\n");
}

} // namespace

TEST(CliModels, ListsTheShippedModels)
{
    CliResult r = runCli({"models"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("12\tКП-12\t4x3\t2048\t0\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("176\tКП-176\t22x8\t32768\t1\n"), std::string::npos) << r.out;
    // Ten newlines mean exactly ten models are shipped in the build's DEVICES.TYP.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 10);
}

TEST(CliModels, ProgramDirOptionAndStoredExePathChooseTheFolder)
{
    QTemporaryDir dir;
    makeProgramFolder(dir);
    // Model 6 stays in the list even though its table is broken. The fault is only reported after
    // the list, with exit code 3.
    const std::string expected = "5\tПятая\t2x1\t512\t1\n6\tШестая\t1x2\t1024\t0\n9\tБез таблицы\t1x1\t64\t0\n";

    CliResult byOption = runCli({"models", "--program-dir", dir.path()});
    EXPECT_EQ(byOption.out, expected);
    EXPECT_EQ(byOption.exitCode, 3);
    EXPECT_EQ(byOption.err, "модель 6: " + dir.filePath("T6.TAB").toStdString() +
                                ", строка 2: клавиша (0, 0) указана повторно\n");

    QTemporaryDir config;
    // The tool reads Brisko/Vormatic.conf under XDG_CONFIG_HOME. With no --program-dir given, its
    // ExePath chooses the folder.
    QDir(config.path()).mkpath("Brisko");
    writeFile(config.filePath("Brisko/Vormatic.conf"), ("[General]\nExePath=" + dir.path() + "\n").toUtf8());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config.path());
    CliResult byStore = runCli({"models"}, {}, env);
    EXPECT_EQ(byStore.out, expected);
    EXPECT_EQ(byStore.exitCode, 3);
}

TEST(CliModels, FaultsOfTheModelListAndUsage)
{
    QTemporaryDir empty;
    // A folder with no DEVICES.TYP gives exit 4 and nothing on standard output.
    CliResult missing = runCli({"models", "--program-dir", empty.path()});
    EXPECT_EQ(missing.exitCode, 4);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "не удается открыть файл " + empty.filePath("DEVICES.TYP").toStdString() + "\n");

    writeFile(empty.filePath("DEVICES.TYP"), "[1]\nTitle=Одна\nColumns=x\n");
    CliResult broken = runCli({"models", "--program-dir", empty.path()});
    EXPECT_EQ(broken.exitCode, 3);
    EXPECT_EQ(broken.out, "");
    EXPECT_NE(broken.err.find("DEVICES.TYP, строка 3: модель 1: значение параметра \"Columns\""), std::string::npos)
        << broken.err;

    // A missing option value, an extra argument and an unknown option each give exit 2 and the
    // usage line.
    const QStringList usage[] = {{"models", "--program-dir"}, {"models", "extra"}, {"models", "--state", "x"}};
    for (const QStringList& args : usage) {
        CliResult r = runCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_NE(r.err.find("Использование: vormatic-cli models [--program-dir DIR]"), std::string::npos);
    }
}
