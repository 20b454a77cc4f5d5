/*
 * Checks how device information becomes the eighteen labelled rows of the information window, and
 * how values out of range print as a question mark. It also checks how device numbers and
 * SCAN-code intervals become text. RunDeviceInformation, CheckSeriesSupported and SendCodeInterval
 * are driven against FakeDeviceLibrary, whose log records each call in order, and
 * ScriptedPrompter, which collects every message shown. Each library run is expected to end with
 * Close, whether or not the keyboard answered.
 */
#include "core/device/deviceinformation.h"

#include "core/device/devicemessages.h"
#include "core/model/tvm2document.h"
#include "fakedevicelibrary.h"
#include "fakekbdesc.h"
#include "recordingview.h"

#include <gtest/gtest.h>

using namespace vm;
using namespace vm::test;

// Each row comes from Configuration, Info, CardUseCount or the model description passed beside
// them, and the rows keep one fixed order that the next test indexes into.
TEST(DeviceInformation, EighteenRowsAsTheWindowShowsThem)
{
    FakeKbDesc models(3, 1, 2048, 0);
    DeviceInformation information;
    information.Configuration.DeviceModel = "7";
    // Numbering 0 pads the id to four digits, so 12 reads 0012.
    information.Configuration.DeviceId = 12;
    information.Configuration.CardReader = 1;
    information.Configuration.ExternalKeyboard = 1;
    information.Info.ControllerMajor = 3;
    information.Info.ControllerMinor = 1;
    // The free row is total memory minus used data: 2048 - 48 gives the 2000 shown under Свободно.
    information.Info.DataSize = 48;
    information.Info.Language = 1;
    // Interval code 3 prints as 4,8, the third entry of CodeIntervalChoices.
    information.Info.CodeInterval = 3;
    information.Info.Buffered = 1;
    information.Info.ProgrammerMajor = 2;
    information.Info.ProgrammerMinor = 5;
    information.CardUseCount = "4711";
    const std::vector<InformationRow> expected = {
        {"Наименование", "Тест"},
        {"Модель", "тестовая модель"},
        {"Серия", "7"},
        {"Версия контроллера устройства", "3,1"},
        {"Номер", "0012"},
        {"Исполнение", "исполнение"},
        {"Наличие считывателя магнитных карт", "да"},
        {"Наличие считывателя Smart-карт", "нет"},
        {"Наличие внешней клавиатуры", "да"},
        {"Объем памяти", "2048  байт"},
        {"Свободно", "2000  байт"},
        {"Язык раскладки", "русский"},
        {"Автокорекция Num Lock и Caps Lock", "нет"},
        {"Задержка между SCAN-кодами (мс)", "4,8"},
        {"Буферизация нажатых клавиш", "да"},
        {"Программатор", "Vormatic AT 2,5"},
        {"Количество клавиш", "8"},
        {"Ресурс магнитной головки", "4711"},
    };
    EXPECT_EQ(DeviceInformationRows(information, models), expected);
}

// Rows are picked by position in the order of the first test: 3 is the controller version, 10 free
// memory, 11 the language and 15 the programmer.
TEST(DeviceInformation, ValuesOutOfTheirRangeShowAQuestionMark)
{
    FakeKbDesc models(3, 1, 2048, 0);
    DeviceInformation information;
    information.Info.ControllerMajor = 10;
    // 3000 is more than the 2048 the models give, so no free amount can be computed.
    information.Info.DataSize = 3000;
    information.Info.Language = 3;
    information.Info.ProgrammerMajor = 1;
    information.Info.ProgrammerMinor = 4;
    // An unknown programmer kind replaces only the name with ?, and the version 1,4 is still
    // printed after it.
    information.Info.ProgrammerKind = 7;
    const auto rows = DeviceInformationRows(information, models);
    EXPECT_EQ(rows[3].second, "?");
    EXPECT_EQ(rows[10].second, "?");
    EXPECT_EQ(rows[11].second, "?");
    EXPECT_EQ(rows[15].second, "? 1,4");
    information.Info.ProgrammerKind = 1;
    // With a known kind, minor 12 turns the whole programmer row into ?.
    information.Info.ProgrammerMinor = 12;
    information.Info.DataSize = 0;
    EXPECT_EQ(DeviceInformationRows(information, models)[15].second, "?");
    EXPECT_EQ(DeviceInformationRows(information, models)[10].second, "2048  байт") << "empty memory is all free";
}

TEST(DeviceInformation, DeviceNumbersAndIntervals)
{
    struct Number { int numeration; std::uint16_t id; const char* text; };
    // Numbering 0 pads to four digits but never cuts, so 12345 keeps all five digits. Numbering 1
    // writes two letters and four digits: 1234 gives BC0034 and 5 gives AA0005. Any other
    // numbering gives ?.
    for (const Number& n : {Number{0, 7, "0007"}, Number{0, 12345, "12345"}, Number{1, 1234, "BC0034"},
                            Number{1, 5, "AA0005"}, Number{2, 5, "?"}})
        EXPECT_EQ(DeviceNumberText(n.numeration, n.id), n.text) << n.id;
    // The fifteen choices are codes 1 to 15 times 1,6, written with a decimal comma and no
    // trailing zero, as 8 and 24 show.
    EXPECT_EQ(CodeIntervalChoices(), (std::vector<std::string>{"1,6", "3,2", "4,8", "6,4", "8", "9,6", "11,2", "12,8",
                                                               "14,4", "16", "17,6", "19,2", "20,8", "22,4", "24"}));
    // Code 0 lies outside the choices but still prints as its product, 0.
    EXPECT_EQ(CodeIntervalText(0), "0");
}

// In each case the library must open with the mode given to RunDeviceInformation and close last.
// The callback runs once only when detection and the controller read both succeed; otherwise
// exactly one message reaches the prompter.
TEST(DeviceInformation, CommandShowsTheWindowOnlyWhenEverythingWasRead)
{
    struct Case { bool present; int sizeFailures; bool shown; const char* message; };
    for (const Case& c : {Case{true, 0, true, nullptr}, Case{false, 0, false, devicetext::kNotConnected},
                          Case{true, 5, false, devicetext::kControllerVersionError}}) {
        FakeKbDesc models(3, 1, 2048, 1);
        FakeDeviceLibrary library;
        library.present = c.present;
        // Five failed size reads use up every attempt of the controller read, so the version error
        // is the one message.
        library.sizeReadFailures = c.sizeFailures;
        library.configuration.DeviceModel = "7";
        library.info.CodeInterval = 4;
        ScriptedPrompter prompter;
        DeviceInformation seen;
        int shows = 0;
        const bool shown = RunDeviceInformation(library, models, 1, &prompter, nullptr,
                                                [&](const DeviceInformation& i) { seen = i; ++shows; });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(shows, c.shown ? 1 : 0);
        EXPECT_EQ(library.log.front(), "Init 1");
        EXPECT_EQ(library.log.back(), "Close");
        if (c.shown) {
            EXPECT_EQ(seen.Info.CodeInterval, 4);
            // CardUseCount arrives as the library reports it, and the check mode set to 1 shows up
            // in the log.
            EXPECT_EQ(seen.CardUseCount, "12");
            EXPECT_TRUE(library.logged("SetCheckMode 1"));
        } else {
            EXPECT_EQ(prompter.texts(), std::vector<std::string>{c.message});
        }
    }
}

TEST(DeviceInformation, UnsupportedSeriesAndTheInterval)
{
    FakeKbDesc models(3, 1, 2048, 1);
    ScriptedPrompter prompter;
    EXPECT_TRUE(CheckSeriesSupported(models, "7", &prompter));
    // Without a translate file the series counts as unsupported, and the reason goes to the
    // prompter.
    models.translateFile.clear();
    EXPECT_FALSE(CheckSeriesSupported(models, "7", &prompter));
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{devicetext::kUnsupportedSeries});

    // The layout takes the interval even when the keyboard does not answer.
    for (bool present : {true, false}) {
        FakeDeviceLibrary library;
        library.present = present;
        TVM2Document document;
        ScriptedPrompter p;
        // The result only tells whether the keyboard answered. The document takes the interval and
        // is marked modified either way, and the library sees the same three calls.
        EXPECT_EQ(SendCodeInterval(library, &document, 3, &p), present);
        EXPECT_EQ(document.CodeInterval(), 3);
        EXPECT_TRUE(document.Modified());
        EXPECT_EQ(library.log, (std::vector<std::string>{"Init 0", "ReadInformationString 3 0", "Close"}));
        EXPECT_EQ(p.prompts.size(), present ? 0u : 1u);
        if (!present) {
            EXPECT_EQ(p.prompts[0].caption, kCaptionError);
        }
    }
}
