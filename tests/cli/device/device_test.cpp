/*
 * Drives the "device" commands against a simulated keyboard whose state lives in a file in a
 * per-test temporary directory. Each test creates a keyboard first, then downloads, uploads, dumps
 * memory, clears memory or sets the interval, and checks exit codes, printed lines and the stored
 * state. Faults injected with --faults make the commands fail, and the tests check the exact
 * message and that memory ends up cleared. "image" runs without a keyboard and prints the bytes a
 * download would write.
 */
#include "clirunner.h"

#include "core/model/tvm2document.h"
#include "platform/device/simulatedkeyboard.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vm;

namespace {

class DeviceCli : public ::testing::Test {
protected:
    QString state() const { return mDir.filePath("kbd.state"); }
    std::string path(const char* name) const { return mDir.filePath(name).toStdString(); }

    // Every call uses the same state file, so create must come first, and later commands see what
    // earlier ones stored.
    CliResult device(QStringList args)
    {
        args.prepend("device");
        args << "--state" << state();
        return runCli(args);
    }

    // A layout for model 12 (4 x 3 keys) saved as a file.
    std::string saveLayout(const char* name)
    {
        TVM2Document doc;
        doc.SetMaxLevel(1);
        for (int c = 1; c <= 4; ++c) {
            KeyPtr key = NewKey();
            key->Func = kFuncMacro;
            key->Levels[0].Codes = {std::string(1, static_cast<char>(0x15 + c)), "\xF0\x16"};
            key->Levels[1].Codes[0] = "\x12";
            doc.PutKey(c, 1, std::move(key));
        }
        KeyPtr up = NewKey();
        up->Func = 1;
        doc.PutKey(1, 2, std::move(up));
        const std::string file = path(name);
        EXPECT_TRUE(doc.SaveToFile(file).IsOk());
        return file;
    }

    // Splits on '\n' without yielding an empty last line. Example: "a\nb\n" gives {"a","b"} and an
    // empty text gives no lines; when no newline follows, substr clamps the npos length to the
    // rest of the text.
    std::vector<std::string> lines(const std::string& text)
    {
        std::vector<std::string> out;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            out.push_back(text.substr(start, end - start));
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return out;
    }

    QTemporaryDir mDir;
};

} // namespace

TEST_F(DeviceCli, CreateThenInfoShowsTheEighteenRows)
{
    // Controller "3.1" is shown as "3,1" and device id 345 as "0345", padded to four digits.
    const CliResult created
        = device({"create", "--model", "12", "--device-id", "345", "--controller", "3.1", "--card-reader"});
    ASSERT_EQ(created.exitCode, 0) << created.err;
    const CliResult info = device({"info"});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const std::vector<std::string> rows = lines(info.out);
    // The eighteen rows of the information window, then which keyboard answered.
    ASSERT_EQ(rows.size(), 19u) << info.out;
    EXPECT_EQ(rows[18], "Связь с устройством\tимитатор клавиатуры");
    EXPECT_EQ(rows[0], "Наименование\tКП-12");
    EXPECT_EQ(rows[2], "Серия\t12");
    EXPECT_EQ(rows[3], "Версия контроллера устройства\t3,1");
    EXPECT_EQ(rows[4], "Номер\t0345");
    EXPECT_EQ(rows[6], "Наличие считывателя магнитных карт\tда");
    EXPECT_EQ(rows[7], "Наличие считывателя Smart-карт\tнет");
    // A keyboard that has just been created reports all of its memory as free.
    EXPECT_EQ(rows[9], "Объем памяти\t2048  байт");
    EXPECT_EQ(rows[10], "Свободно\t2048  байт");
    EXPECT_EQ(rows[13], "Задержка между SCAN-кодами (мс)\t1,6");
    EXPECT_EQ(rows[16], "Количество клавиш\t12");
    EXPECT_EQ(rows[17], "Ресурс магнитной головки\t0");
}

TEST_F(DeviceCli, DownloadUploadRoundTripAndMemory)
{
    ASSERT_EQ(device({"create", "--model", "12", "--device-id", "7"}).exitCode, 0);
    const std::string layout = saveLayout("in.vmd");
    const CliResult down = device({"download", QString::fromStdString(layout)});
    ASSERT_EQ(down.exitCode, 0) << down.err;
    const std::vector<std::string> steps = lines(down.out);
    // At least six progress lines: detection first, reset second to last, then "100%".
    ASSERT_GE(steps.size(), 6u);
    EXPECT_EQ(steps.front(), "определение подключенного устройства");
    EXPECT_NE(std::find(steps.begin(), steps.end(), "загрузка данных в память устройства"), steps.end());
    EXPECT_EQ(steps[steps.size() - 2], "сброс устройства");
    EXPECT_EQ(steps.back(), "100%");

    const CliResult memory = device({"memory"});
    ASSERT_EQ(memory.exitCode, 0) << memory.err;
    const std::vector<std::string> dump = lines(memory.out);
    // One line holds the record and one the data; substr(6) skips the first two bytes ("XX XX "),
    // which hold DataSize.
    ASSERT_EQ(dump.size(), 2u);
    // DataSize, reserved, language 0, no lock correction, interval 1, writer 2.5, controller 1.0,
    // buffered, this program, further bytes.
    EXPECT_EQ(dump[0].substr(6), "00 00 00 01 05 02 00 01 01 00 00 00");
    EXPECT_EQ(dump[1].substr(0, 11), "07 00 0C 50") << "device 7, 12 keys, MaxLevel 1";
    // DataSize is little-endian, so the second byte comes first in the hex number; n bytes print
    // as n*3-1 characters, two digits each with single spaces between them.
    EXPECT_EQ(dump[1].size(), (std::stoul(dump[0].substr(3, 2) + dump[0].substr(0, 2), nullptr, 16)) * 3 - 1);

    const std::string out = path("out.vmd");
    const CliResult up = device({"upload", QString::fromStdString(out)});
    ASSERT_EQ(up.exitCode, 0) << up.err;
    TVM2Document back;
    ASSERT_TRUE(back.LoadFromFile(out).IsOk());
    TVM2Document original;
    ASSERT_TRUE(original.LoadFromFile(layout).IsOk());
    // Every cell of the 4 x 3 grid, empty ones included, must survive the round trip.
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 3; ++r)
            EXPECT_TRUE(KeysEqual(back.GetKey(c, r), original.GetKey(c, r))) << c << ":" << r;
    EXPECT_EQ(back.MaxLevel(), 1);
}

TEST_F(DeviceCli, FailuresExitNonZeroWithTheProgramsMessage)
{
    ASSERT_EQ(device({"create", "--model", "32", "--device-id", "1"}).exitCode, 0);
    const std::string layout = saveLayout("in.vmd");
    ASSERT_EQ(device({"download", QString::fromStdString(layout)}).exitCode, 0);

    struct Case { QStringList args; std::string message; };
    // Each fault makes the command exit with 1 and print exactly the program's message and a
    // newline; the flipped address 0x40 appears in the message as 0x0040.
    const Case cases[] = {
        {{"download", QString::fromStdString(layout), "--faults", "refuse-block=16"},
         "Ошибка записи данных в память устройства. Используйте настройки программирования устройств (пункт меню "
         "Сервис-Параметры-Устройство)."},
        {{"download", QString::fromStdString(layout), "--faults", "size-never-stores", "--protected"},
         "Ошибка подготовки устройства."},
        {{"download", QString::fromStdString(layout), "--faults", "flip-stored=0x40"},
         "Данные в памяти устройства отличаются от записанных (адрес 0x0040). Память устройства будет очищена."},
        {{"info", "--faults", "absent"}, "Устройство Brisko (TR40, Orl) не подключено."},
        {{"upload", QString::fromStdString(path("x.vmd"))}, "Память устройства пуста."},
    };
    for (const Case& c : cases) {
        const CliResult r = device(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, c.message + "\n") << c.args.join(' ').toStdString();
    }
    // The failed downloads left the keyboard cleared.
    EXPECT_EQ(lines(device({"memory"}).out)[0].substr(0, 5), "00 00");
    // A failed upload writes no file.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("x.vmd"))));
}

// A failed download whose clearing fails too leaves a damaged layout: the terminal is told so, after the
// write error, and the exit code says the keyboard is not usable as it is.
TEST_F(DeviceCli, ADownloadThatCannotClearSaysTheMemoryIsDamaged)
{
    ASSERT_EQ(device({"create", "--model", "12", "--device-id", "7"}).exitCode, 0);
    const std::string layout = saveLayout("in.vmd");
    ASSERT_EQ(device({"download", QString::fromStdString(layout)}).exitCode, 0);
    // The record line as it stood before the failing download.
    const std::string before = lines(device({"memory"}).out)[0];

    const CliResult r = device({"download", QString::fromStdString(layout), "--faults", "refuse=0.9,seed=12"});
    EXPECT_EQ(r.exitCode, 1);
    const std::size_t writeError = r.err.find("Ошибка записи данных в память устройства.");
    const std::size_t damaged = r.err.find("Не удалось очистить память устройства.");
    ASSERT_NE(writeError, std::string::npos) << r.err;
    ASSERT_NE(damaged, std::string::npos) << r.err;
    // The write error is reported before the message that clearing failed.
    EXPECT_LT(writeError, damaged);
    EXPECT_EQ(lines(device({"memory"}).out)[0], before) << "the old record over partly new data";
}

// A broken keyboard state file is named, with its line, in the message that the keyboard is not there.
TEST_F(DeviceCli, ABrokenStateFileIsNamedInTheNotConnectedMessage)
{
    ASSERT_EQ(device({"create", "--model", "12", "--device-id", "7"}).exitCode, 0);
    QFile file(state());
    ASSERT_TRUE(file.open(QIODevice::Append));
    // An unknown line appended to the state file makes it unreadable.
    file.write("bogus 1\n");
    file.close();
    // Every command that opens the keyboard reports the broken file the same way.
    for (const QStringList& args : {QStringList{"info"}, QStringList{"clear"}, QStringList{"interval", "3"}}) {
        const CliResult r = device(args);
        EXPECT_EQ(r.exitCode, 1) << args.join(' ').toStdString();
        const std::size_t message = r.err.find("Устройство Brisko (TR40, Orl) не подключено.\n\nФайл состояния клавиатуры: ");
        EXPECT_NE(message, std::string::npos) << r.err;
        EXPECT_NE(r.err.find("строка "), std::string::npos) << r.err;
        const std::size_t named = r.err.find("Файл состояния клавиатуры");
        // Searching again past the first match proves the file is named only once.
        EXPECT_EQ(r.err.find("Файл состояния клавиатуры", named + 1), std::string::npos) << "said once: " << r.err;
    }
}

TEST_F(DeviceCli, ClearIntervalAndUsage)
{
    ASSERT_EQ(device({"create", "--model", "12", "--device-id", "7"}).exitCode, 0);
    ASSERT_EQ(device({"download", QString::fromStdString(saveLayout("in.vmd"))}).exitCode, 0);

    // --no answers the confirmation with "No": exit 1, the prompt and answer on standard error,
    // memory untouched.
    const CliResult declined = device({"clear", "--no"});
    EXPECT_EQ(declined.exitCode, 1);
    EXPECT_EQ(declined.err, "Память устройства будет очищена. Продолжить? Нет\n");
    EXPECT_NE(lines(device({"memory"}).out)[0].substr(0, 5), "00 00");

    const CliResult cleared = device({"clear"});
    EXPECT_EQ(cleared.exitCode, 0) << cleared.err;
    EXPECT_EQ(lines(device({"memory"}).out)[0].substr(0, 5), "00 00");

    EXPECT_EQ(device({"interval", "5"}).exitCode, 0);
    // The interval is read back by opening the state file directly.
    EXPECT_EQ(SimulatedKeyboard(state()).state()->Interval, 5);
    // Usage errors exit with 2: an interval of 16, a missing value, an unknown command, a bad
    // --rect, create without --device-id, an unknown option and a bad fault value.
    for (const QStringList& bad : {QStringList{"interval", "16"}, QStringList{"interval"}, QStringList{"frobnicate"},
                                   QStringList{"download", "x.vmd", "--rect", "3,1,2,1"},
                                   QStringList{"create", "--model", "12"}, QStringList{"info", "--bogus"},
                                   QStringList{"clear", "--faults", "loss=2"}})
        EXPECT_EQ(device(bad).exitCode, 2) << bad.join(' ').toStdString();
    // An unknown model is a failure (1), not a usage error.
    EXPECT_EQ(device({"create", "--model", "999", "--device-id", "1"}).exitCode, 1);
}

TEST_F(DeviceCli, ImagePrintsTheBytesOfTheDownload)
{
    TVM2Document empty;
    const std::string file = path("empty.vmd");
    ASSERT_TRUE(empty.SaveToFile(file).IsOk());
    // Called without the fixture's --state, since image needs no keyboard.
    const CliResult r = runCli({"image", QString::fromStdString(file), "--model", "12", "--device-id", "42"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 12 keys, MaxLevel 3: tables of 96 bytes, D = 108, every entry the EmptyRecord at 110 (0x6E).
    EXPECT_EQ(r.out.substr(0, 17), "2A 00 0C 70 6E 00");
    const std::vector<std::string> one = lines(r.out);
    ASSERT_EQ(one.size(), 1u);
    // The same 3-characters-per-byte rule, inverted: 404 characters give 135 bytes.
    const std::size_t bytes = (one[0].size() + 1) / 3;
    // 108 + 2 + 12 + 12 + 1 = 135, the size the summary line reports.
    EXPECT_EQ(bytes, 108u + 2 + 12 + 12 + 1);
    // The two bytes just after the first D = 108 bytes.
    EXPECT_EQ(one[0].substr(108 * 3, 5), "FF FF");
    // 135 of 2016 is 6.7%, printed rounded as 7%.
    EXPECT_EQ(r.err, "Объем раскладки: 135 из 2016 байт (7%)\n");

    const CliResult clear = runCli({"image", QString::fromStdString(file), "--model", "12", "--device-id", "42",
                                    "--clear"});
    // --clear changes only the fourth byte of this prefix.
    EXPECT_EQ(clear.out.substr(0, 11), "2A 00 0C 40");
    // image without --device-id is a usage error.
    EXPECT_EQ(runCli({"image", QString::fromStdString(file), "--model", "12"}).exitCode, 2);
}
