/*
 * Runs the device-information operation and formats what it reads. RunDeviceInformation opens the
 * library, detects the keyboard, sets the model's check mode, and reads the data record and card
 * use count. It then passes the result to a callback and closes the library. The row, number and
 * code-interval helpers turn raw fields into the Russian texts shown, and SendCodeInterval sends a
 * new interval to the keyboard.
 */
#include "core/device/deviceinformation.h"

#include "core/device/devicedetection.h"
#include "core/device/deviceimage.h"
#include "core/device/devicelibrary.h"
#include "core/device/devicemessages.h"
#include "core/model/tdocument.h"
#include "core/shell/kbdesc.h"
#include "core/shell/prompter.h"
#include "core/text/cp1251.h"

#include <cstdio>

namespace vm {

namespace {

const char* yesNo(int value)
{
    return value != 0 ? "да" : "нет";
}

std::string bytesText(int size)
{
    return std::to_string(size) + "  байт";
}

std::string versionText(int major, int minor)
{
    // Each part must be one digit, e.g. 2 and 5 give "2,5", while 10 and 0 give "?".
    if (major >= 10 || minor >= 10)
        return "?";
    return std::to_string(major) + "," + std::to_string(minor);
}

const char* languageText(int language)
{
    switch (language) {
    case 0:
        return "английский";
    case 1:
        return "русский";
    case 2:
        return "украинский";
    default:
        return "?";
    }
}

const char* programmerName(int kind)
{
    switch (kind) {
    case 0:
        return "Vormatic AT";
    case 1:
        return "Quenta AT";
    case 2:
        return "Quenta (DOS)";
    default:
        return "?";
    }
}

} // namespace

bool RunDeviceInformation(DeviceLibrary& library, const KbDesc& models, int loadReadWriteMode, Prompter* prompter,
                          DeviceOperationView* view, const std::function<void(const DeviceInformation&)>& show)
{
    library.RAZE_Init(static_cast<std::uint8_t>(loadReadWriteMode));
    DeviceInformation information;
    bool shown = false;
    if (DetectDevice(library, prompter, view, information.Configuration)) {
        const std::string& model = information.Configuration.DeviceModel;
        // The check mode comes from the model the keyboard reported, so it can only be set after
        // detection.
        library.RAZE_SetCheckMode(static_cast<std::uint8_t>(models.GetCheckType(model)));
        const int size = models.GetSize(model);
        // The limit is memory less the reserve, or 0 for models of 32 bytes or less, e.g. 2048
        // gives 2016.
        const std::uint16_t limit = static_cast<std::uint16_t>(size > kMemoryReserve ? size - kMemoryReserve : 0);
        if (ReadControllerVersion(library, view, information.Configuration.DeviceId, limit, information.Info) == 0) {
            AskOrRefuse(prompter, devicetext::kControllerVersionError, kCaptionError, PromptIcon::Error,
                        PromptButtons::Ok);
        } else {
            DeviceBytes count;
            library.RAZE_ReadCardUseCount(count);
            // The count arrives as CP1251 text.
            information.CardUseCount = cp1251ToUtf8(std::string(count.begin(), count.end()));
            if (show)
                show(information);
            // Reported true even when no callback is set.
            shown = true;
        }
    }
    // Closed on every path, whether the keyboard was found or not.
    library.RAZE_Close();
    return shown;
}

std::vector<InformationRow> DeviceInformationRows(const DeviceInformation& information, const KbDesc& models)
{
    const TKeyboardConfiguration& c = information.Configuration;
    const DeviceDataInfo& i = information.Info;
    const std::string& model = c.DeviceModel;
    const int size = models.GetSize(model);
    // A record claiming more than the memory gives a negative value, shown as "?".
    const int free = size - i.DataSize;
    // The programmer row is "?" when its version is unreadable, else the programmer name followed
    // by the version, e.g. kind 0 with version 2.5.
    return {
        {"Наименование", models.GetTitle(model)},
        {"Модель", models.GetAbout(model)},
        {"Серия", model},
        {"Версия контроллера устройства", versionText(i.ControllerMajor, i.ControllerMinor)},
        {"Номер", DeviceNumberText(models.GetNumeration(model), c.DeviceId)},
        {"Исполнение", models.GetText(model)},
        {"Наличие считывателя магнитных карт", yesNo(c.CardReader)},
        {"Наличие считывателя Smart-карт", yesNo(c.SmartCardReader)},
        {"Наличие внешней клавиатуры", yesNo(c.ExternalKeyboard)},
        {"Объем памяти", bytesText(size)},
        {"Свободно", free < 0 ? std::string("?") : bytesText(free)},
        {"Язык раскладки", languageText(i.Language)},
        {"Автокорекция Num Lock и Caps Lock", yesNo(i.LockCorrection)},
        {"Задержка между SCAN-кодами (мс)", CodeIntervalText(i.CodeInterval)},
        {"Буферизация нажатых клавиш", yesNo(i.Buffered)},
        {"Программатор",
         versionText(i.ProgrammerMajor, i.ProgrammerMinor) == "?"
             ? std::string("?")
             : std::string(programmerName(i.ProgrammerKind)) + " " + versionText(i.ProgrammerMajor, i.ProgrammerMinor)},
        {"Количество клавиш", std::to_string(models.GetKeyCount(model))},
        {"Ресурс магнитной головки", information.CardUseCount},
    };
}

bool CheckSeriesSupported(const KbDesc& models, const std::string& model, Prompter* prompter)
{
    // A series is supported only when the model names a translate file.
    if (!models.GetTranslateFile(model).empty())
        return true;
    AskOrRefuse(prompter, devicetext::WithProblem(devicetext::kUnsupportedSeries, models.ModelProblem(model)),
                kCaptionError, PromptIcon::Error, PromptButtons::Ok);
    return false;
}

std::string DeviceNumberText(int numeration, std::uint16_t deviceId)
{
    char buffer[16];
    if (numeration == 0) {
        // E.g. 42 gives "0042".
        std::snprintf(buffer, sizeof buffer, "%04d", deviceId);
        return buffer;
    }
    if (numeration == 1) {
        // Two letters of the code page (past 'Z' for numbers of 26 000 and more, as the keyboards count).
        std::string letters;
        // Thousands pick the first letter and hundreds the second, then "00" and the last two
        // digits follow, e.g. 1234 gives "BC0034".
        letters += static_cast<char>('A' + deviceId / 1000);
        letters += static_cast<char>('A' + (deviceId / 100) % 10);
        std::snprintf(buffer, sizeof buffer, "00%02d", deviceId % 100);
        return cp1251ToUtf8(letters) + buffer;
    }
    return "?";
}

std::string CodeIntervalText(int k)
{
    // k counts 1.6 ms steps, kept in tenths to stay in integers, e.g. k 3 gives 48, shown as
    // "4,8", and k 5 gives 80, shown as "8".
    const int tenths = k * 16;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += "," + std::to_string(tenths % 10);
    return text;
}

std::vector<std::string> CodeIntervalChoices()
{
    std::vector<std::string> choices;
    // Choice i stands for k = i + 1, running from "1,6" to "24".
    for (int k = 1; k <= 15; ++k)
        choices.push_back(CodeIntervalText(k));
    return choices;
}

bool SendCodeInterval(DeviceLibrary& library, TDocument* document, int k, Prompter* prompter)
{
    library.RAZE_Init(0);
    DeviceBytes answer;
    // The interval travels as the code byte of an information request, with flag 0.
    library.RAZE_ReadInformationString(static_cast<std::uint8_t>(k), 0, answer);
    library.RAZE_Close();
    // The document takes k before the answer is checked, so it changes even when the keyboard does
    // not answer.
    if (document)
        document->SetCodeInterval(static_cast<std::uint8_t>(k));
    if (answer.size() != kInformationAnswerLength) {
        AskOrRefuse(prompter, devicetext::WithProblem(devicetext::kNotConnected, library.LastProblem()),
                    kCaptionError, PromptIcon::Error, PromptButtons::Ok);
        return false;
    }
    return true;
}

} // namespace vm
