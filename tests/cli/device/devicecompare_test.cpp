/*
 * Drives the device command through the command-line runner to check compare, which sets a layout
 * file against the layout held by a simulated keyboard. Every call in a test names the same state
 * file, so one test's commands act on one keyboard. create must come first, then download, before
 * compare has anything to compare against. save builds a base layout, lets a callback alter it,
 * and writes it to the temporary directory.
 */
#include "clirunner.h"

#include "core/model/tvm2document.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vm;

namespace {

class DeviceCompareCli : public ::testing::Test {
protected:
    CliResult device(QStringList args)
    {
        // The subcommand and its own arguments follow device in the list given to runCli.
        args.prepend("device");
        // The state file sits in mDir, which is removed with the fixture, so no test sees another
        // test's keyboard.
        args << "--state" << mDir.filePath("kbd.state");
        return runCli(args);
    }

    // Model 12 layout: A on key 1:1, B on level 1 of key 2:1; `change` alters it before saving.
    QString save(const char* name, const std::function<void(TVM2Document&)>& change = {})
    {
        TVM2Document doc;
        doc.SetMaxLevel(1);
        KeyPtr a = NewKey();
        a->Func = kFuncMacro;
        a->Levels[0].Codes = {"\x1C", "\xF0\x1C"};
        doc.PutKey(1, 1, std::move(a));
        KeyPtr b = NewKey();
        b->Func = kFuncMacro;
        b->Levels[1].Codes = {"\x32", "\xF0\x32"};
        doc.PutKey(2, 1, std::move(b));
        // The callback runs after the base keys are in place, so it can fetch them with GetKey and
        // edit them.
        if (change)
            change(doc);
        const QString file = mDir.filePath(name);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros work only in functions
        // returning void.
        EXPECT_TRUE(doc.SaveToFile(file.toStdString()).IsOk());
        return file;
    }

    QTemporaryDir mDir;
};

} // namespace

TEST_F(DeviceCompareCli, SameLayoutExitsZeroAndAChangedKeyIsListed)
{
    ASSERT_EQ(device({"create", "--model", "12", "--device-id", "7", "--card-reader"}).exitCode, 0);
    ASSERT_EQ(device({"download", save("a.vmd")}).exitCode, 0);

    // A change to a note alone gives no output and exit 0, so notes are not among the compared
    // fields.
    const CliResult same = device({"compare", save("same.vmd", [](TVM2Document& d) {
        d.GetKey(1, 1)->Levels[0].Note = "только заметка";
    })});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out, "");

    // Three differences are made: press code and click on level 1 of key 2:1, and a new key 4:3.
    // Each key is listed once with what differs, and exit is 1.
    const CliResult changed = device({"compare", save("b.vmd", [](TVM2Document& d) {
        d.GetKey(2, 1)->Levels[1].Codes[0] = "\x21";
        d.GetKey(2, 1)->Levels[1].Click = 3;
        KeyPtr up = NewKey();
        up->Func = 1;
        d.PutKey(4, 3, std::move(up));
    })});
    EXPECT_EQ(changed.exitCode, 1) << changed.err;
    EXPECT_EQ(changed.out, "Клавиша (2:1), уровень 1: нажатие, клик\nКлавиша (4:3): функция\n");
}

TEST_F(DeviceCompareCli, NoKeyboardOrNoLayoutFailsWithTheMessage)
{
    // No create precedes this, so the state holds no keyboard and compare fails with exit 1.
    const CliResult none = device({"compare", save("a.vmd")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err, "Устройство Brisko (TR40, Orl) не подключено.\n");
    // A missing layout argument is a usage error (2); a layout file that does not exist gives 4.
    EXPECT_EQ(device({"compare"}).exitCode, 2);
    EXPECT_EQ(device({"compare", mDir.filePath("missing.vmd")}).exitCode, 4);
}
