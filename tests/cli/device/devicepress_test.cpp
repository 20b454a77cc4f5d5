/*
 * Exercises the device press command, which replays key events on a simulated keyboard and prints
 * the codes its downloaded program sends. program saves a two-key layout, creates a model 12
 * keyboard and downloads the layout into it, all through the shared state file. Tests that expect
 * codes must call program first. Each event names a key by column,row counted from zero; a leading
 * + or - marks a held key being pressed or released.
 */
#include "clirunner.h"
#include "testkeys.h"

#include "core/model/tvm2document.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vm;

namespace {

class DevicePressCli : public ::testing::Test {
protected:
    CliResult device(QStringList args)
    {
        args.prepend("device");
        args << "--state" << mDir.filePath("kbd.state");
        return runCli(args);
    }

    // Model 12 programmed with A on key 0,0 (Z on level 1) and a switch to level 1 while held on key 1,0.
    void program()
    {
        TVM2Document doc;
        doc.SetMaxLevel(1);
        // Document cells count from 1 while press positions count from 0, so cell 1,1 is press key
        // 0,0 and cell 2,1 is key 1,0.
        doc.PutKey(1, 1, test::MacroKey({{"\x1C", "\xF0\x1C"}, {"\x1A", "\xF0\x1A"}}));
        doc.PutKey(2, 1, test::FunctionKey(8));
        const QString file = mDir.filePath("in.vmd");
        // ASSERT in this void helper ends only the helper on failure, not the calling test.
        ASSERT_TRUE(doc.SaveToFile(file.toStdString()).IsOk());
        ASSERT_EQ(device({"create", "--model", "12", "--device-id", "7"}).exitCode, 0);
        ASSERT_EQ(device({"download", file}).exitCode, 0);
    }

    QTemporaryDir mDir;
};

} // namespace

TEST_F(DevicePressCli, RunsTheKeyboardsProgramOverItsMemory)
{
    program();
    // 0,0 prints its level 1 codes only while 1,0 is held. 2,2 and the swipe event add no line to
    // the output and do not make the run fail.
    const CliResult r = device({"press", "0,0", "+1,0", "0,0", "-1,0", "2,2", "swipe:;1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0,0: 1C F0 1C\n+1,0: level 1\n0,0: 1A F0 1A\n-1,0: level 0\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(DevicePressCli, AKeyboardThatSendsNothingSaysWhy)
{
    EXPECT_EQ(device({"press", "0,0"}).err, "Устройство Brisko (TR40, Orl) не подключено.\n");
    ASSERT_EQ(device({"create", "--model", "12", "--device-id", "7"}).exitCode, 0);
    // The keyboard now exists but nothing has been downloaded, so press reports empty memory, exit
    // 1, and prints nothing.
    const CliResult empty = device({"press", "0,0"});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "Память устройства пуста.\n");
    program();
    // With the absent fault, press fails with exit 1 and prints no codes.
    const CliResult absent = device({"press", "0,0", "--faults", "absent"});
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_EQ(absent.out, "");
    // Events run in order, so 0,0 prints its codes before 4,0, which is not on the keyboard, stops
    // the run with exit 1.
    const CliResult outside = device({"press", "0,0", "4,0"});
    EXPECT_EQ(outside.exitCode, 1);
    EXPECT_EQ(outside.out, "0,0: 1C F0 1C\n");
    EXPECT_EQ(outside.err, "Клавиши 4,0 на клавиатуре нет.\n");
    // An event that does not parse and an unknown option are both usage errors, exit 2.
    EXPECT_EQ(device({"press", "x"}).exitCode, 2);
    EXPECT_EQ(device({"press", "0,0", "--bogus"}).exitCode, 2);
}
