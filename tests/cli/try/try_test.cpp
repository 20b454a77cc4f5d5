/*
 * Checks the try command, which replays keyboard events against a layout and a model and prints,
 * for each event, what the keyboard would send. Events are written as "c,r" for a press, "+c,r"
 * for a hold, "-c,r" for a release, wait:ms to wait and swipe: for a card. Device key 0,0 reaches
 * the layout's cell 1,1. The first test checks one whole session line by line. The second compares
 * exit codes, output and the start of the error text for each case, including a password-locked
 * layout.
 */
#include "clirunner.h"
#include "testkeys.h"

#include "core/model/tvm2document.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vm;

namespace {

class TryCli : public ::testing::Test {
protected:
    // A layout for model 12 (4 x 3 keys, decoding table one to one): A and Z on levels 0 and 2 of the first
    // key, a temporary switch to level 2 on the second column, a key with a pause and autorepeat, a card.
    std::string saveLayout(const char* name, const Cp1251String& password = {})
    {
        TVM2Document doc;
        // Level 2 is used below, so MaxLevel must reach it.
        doc.SetMaxLevel(2);
        doc.PutKey(1, 1, test::MacroKey({{"\x1C", "\xF0\x1C"}, {"", ""}, {"\x1A", "\xF0\x1A"}}));
        doc.PutKey(2, 1, test::FunctionKey(9)); // to level 2 while held
        // Only a press code is given, so releasing this key prints nothing.
        doc.PutKey(1, 2, test::MacroKey({{"\x1C\xFF\x52\x32", ""}}, true));
        doc.SetCardTracks(0x02);
        TMacroButton card = doc.Card();
        card.Levels[1].Codes = {"\x05", "\x5A"};
        // Sets Click to 1 on every level of the card.
        for (TMacros& track : card.Levels)
            track.Click = 1;
        doc.SetCard(card);
        if (!password.empty())
            doc.SetPassword(password);
        const std::string file = mDir.filePath(name).toStdString();
        EXPECT_TRUE(doc.SaveToFile(file).IsOk());
        return file;
    }

    QTemporaryDir mDir;
};

} // namespace

TEST_F(TryCli, PrintsWhatTheKeyboardSendsForEachEvent)
{
    const QString layout = QString::fromStdString(saveLayout("try.vmd"));
    // 3,2 and -0,1 print no line. The wait after +0,1 repeats the held key's output, so autorepeat
    // continues while the key is down.
    const CliResult r = runCli({"try", layout, "--model", "12", "0,0", "+1,0", "0,0", "-1,0", "3,2", "+0,1",
                                "wait:400", "-0,1", "swipe:|42"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0,0: 1C F0 1C\n"
                     "+1,0: level 2\n"
                     "0,0: 1A F0 1A\n"
                     "-1,0: level 0\n"
                     "+0,1: 1C (200 ms) 32\n"
                     "wait:400: 1C (200 ms) 32\n"
                     "swipe:|42: 05 4C F0 4C 25 F0 25 1E F0 1E 12 4A F0 4A F0 12 5A\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(TryCli, ErrorsAndPasswords)
{
    const QString plain = QString::fromStdString(saveLayout("plain.vmd"));
    const QString locked = QString::fromStdString(saveLayout("locked.vmd", "secret"));
    struct Case {
        QStringList Args;
        int Exit;
        std::string Out;
        std::string ErrStart;
    };
    // The text after the bar in swipe: goes to track 2, as the "Дорожка 2" message for swipe:|ab
    // shows.
    const Case cases[] = {
        {{"try", locked, "--model", "12", "--password", "secret", "0,0"}, 0, "0,0: 1C F0 1C\n", ""},
        {{"try", plain, "--model", "12", "--rect", "2,1,4,3", "1,0"}, 0, "", ""},
        {{"try", plain, "--model", "12", "0,0", "4,0"}, 1, "0,0: 1C F0 1C\n", "Клавиши 4,0 на клавиатуре нет.\n"},
        {{"try", plain, "--model", "12", "swipe:|ab"}, 1, "", "Дорожка 2: символ \"a\" не может быть записан на карту.\n"},
        {{"try", plain, "--model", "12", "0;0"}, 2, "", "Неверное событие \"0;0\""},
        {{"try", plain, "0,0"}, 2, "", "Нужен --model"},
        {{"try", "--model", "12"}, 2, "", "Не задан файл раскладки"},
        {{"try", plain, "--model", "999", "0,0"}, 1, "", "Модель 999 не описана"},
    };
    for (const Case& c : cases) {
        const CliResult r = runCli(c.Args);
        const std::string name = c.Args.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, c.Exit) << name << "\n" << r.err;
        EXPECT_EQ(r.out, c.Out) << name;
        // Only the start of standard error is compared, so an empty ErrStart accepts any error
        // text.
        EXPECT_EQ(r.err.substr(0, c.ErrStart.size()), c.ErrStart) << name;
    }
    // A locked layout with no password must fail, whatever the exit code.
    EXPECT_NE(runCli({"try", locked, "--model", "12", "0,0"}).exitCode, 0);
}
