/*
 * Holds, as constant Russian strings, the texts the device operations show: step texts for the
 * dialog's operation field, error and question messages, the status-bar outcomes and the dialog's
 * field values. WithProblem is the only code here; it appends a file problem to a message. The
 * constants are static string literals, so callers may keep the pointers or build std::string from
 * them.
 */
#pragma once

// The texts the device operations show: step texts of the dialog's "операция" field and messages.
#include <string>

namespace vm::devicetext {

// Steps.
inline constexpr const char* kStepBuildImage = "создание протокола данных";
inline constexpr const char* kStepClearing = "Очистка памяти устройства";
inline constexpr const char* kStepDownloading = "загрузка данных в память устройства";
// Begins with a hyphenated suffix rather than a word, so it reads whole only once something is put
// in front of it; the same holds for the read retry and detection attempt texts.
inline constexpr const char* kStepWriteRetry = "-й повтор записи данных";
inline constexpr const char* kStepExtraInfo = "загрузка дополнительной информации";
inline constexpr const char* kStepInterval = "установка задержки между SCAN-кодами";
inline constexpr const char* kStepReset = "сброс устройства";
inline constexpr const char* kStepVerify = "проверка записанных данных";
inline constexpr const char* kStepClearAfterError = "очистка памяти устройства";
inline constexpr const char* kStepDataSize = "определение объема данных";
inline constexpr const char* kStepReading = "чтение данных из памяти устройства";
inline constexpr const char* kStepReadRetry = "-й повтор чтения данных";
inline constexpr const char* kStepParsing = "обработка раскладки";
// DeviceOperation::Prepare shows this right after opening the library, before detection runs.
inline constexpr const char* kStepDetect = "определение подключенного устройства";
// Prepare shows this only for download and upload, after the decoding table is loaded and the
// selection size is accepted.
inline constexpr const char* kStepControllerVersion = "определение версии контроллера устройства";
// Shown once the controller version could not be read and the keyboard has been reset and the
// library closed.
inline constexpr const char* kStepKeyboardReset = "сброс клавиатуры";

// Messages.
inline constexpr const char* kWriteErrorNormal =
    "Ошибка записи данных в память устройства. Используйте настройки программирования устройств (пункт меню "
    "Сервис-Параметры-Устройство).";
// The normal-mode message without the pointer to the device settings menu.
inline constexpr const char* kWriteErrorProtected = "Ошибка записи данных в память устройства.";
inline constexpr const char* kPrepareError = "Ошибка подготовки устройства.";
inline constexpr const char* kMemoryNotCleared =
    "Не удалось очистить память устройства. В ней осталась поврежденная раскладка: перед работой с клавиатурой "
    "очистите ее память (пункт меню Устройство-Очистка памяти) или загрузите раскладку еще раз.";
// DeviceOperation::Cancel shows this when the download worker cannot be suspended; the worker is
// resumed and the download runs to its end.
inline constexpr const char* kDownloadAlreadyWritten =
    "Раскладка уже записана в память устройства, загрузка завершается. Отменить ее нельзя.";
inline constexpr const char* kMemoryEmpty = "Память устройства пуста.";
inline constexpr const char* kDataSizeError = "Ошибка определения размера данных в памяти устройства.";
inline constexpr const char* kReadError = "Ошибка чтения раскладки.";
inline constexpr const char* kCrcError =
    "Ошибочная контрольная сумма. Закройте все программы и повторите попытку чтения.";
inline constexpr const char* kParseError = "Ошибка обработки раскладки.";
inline constexpr const char* kNotConnected = "Устройство Brisko (TR40, Orl) не подключено.";
// Ends with an open parenthesis: LoadDecodingTable appends the program folder and ")", e.g.
// "...Ошибочный путь (/opt/vm/)".
inline constexpr const char* kDecodingTableError = "Ошибка чтения файла декодирующей таблицы. Ошибочный путь (";
inline constexpr const char* kControllerVersionError = "Ошибка чтения версии контроллера устройства.";
// Asked with Yes/No when the selection has more columns or rows than the keyboard; any answer but
// Yes stops the operation as SelectionDeclined.
inline constexpr const char* kSelectionTooLarge =
    "Размер выделенной области превосходит размер клавиатуры. Продолжить?";
// Asked only when the layout check before a download returned remarks; any answer but Yes stops it
// as RemarksDeclined.
inline constexpr const char* kCheckRemarks =
    "При проверке загружаемого фрагмента обнаружены замечания. Продолжить загрузку?";
// Yes here means the download goes on; any other answer terminates the worker and closes the
// dialog.
inline constexpr const char* kCancelDownload =
    "После отмены загрузки память устройства будет очищена. Продолжить загрузку?";
// ConfirmClearMemory returns true only for a Yes to this.
inline constexpr const char* kConfirmClear = "Память устройства будет очищена. Продолжить?";
inline constexpr const char* kUnsupportedSeries =
    "Серия не поддерживается данным програмным обеспечением, обратитесь к разработчику за новым ПО";

// How an operation ended, for the main window's status bar.
inline constexpr const char* kDownloadDone = "Загрузка выполнена";
// DeviceOutcomeText indexes these nine texts as rows of download, upload and clear, each in the
// order done, failed, cancelled, so each group must keep that order.
inline constexpr const char* kDownloadFailed = "Загрузка не выполнена";
inline constexpr const char* kDownloadCancelled = "Загрузка отменена";
inline constexpr const char* kUploadDone = "Чтение выполнено";
inline constexpr const char* kUploadFailed = "Чтение не выполнено";
inline constexpr const char* kUploadCancelled = "Чтение отменено";
inline constexpr const char* kClearDone = "Очистка памяти выполнена";
inline constexpr const char* kClearFailed = "Очистка памяти не выполнена";
inline constexpr const char* kClearCancelled = "Очистка памяти отменена";
// Appended to whichever outcome text was chosen, hence the leading comma: "Загрузка не выполнена,
// память устройства не очищена".
inline constexpr const char* kStatusMemoryDamaged = ", память устройства не очищена";

// Dialog texts.
inline constexpr const char* kCaptionDownload = "Загрузка";
inline constexpr const char* kCaptionUpload = "Чтение";
// ModeText returns this for mode 0 and the protected text for any other value.
inline constexpr const char* kModeNormal = "нормальный (для рабочих станций)";
inline constexpr const char* kModeProtected = "защищенный (для портативных компьютеров)";
// LayoutFieldText returns this when there is no document, which is the clearing case.
inline constexpr const char* kClearLayoutName = "Пустая";
inline constexpr const char* kDetectCaption = "Автоопределение";
inline constexpr const char* kDetectText = "автоматическое определение типа подключенного устройства";
inline constexpr const char* kDetectAttempt = "-я попытка";
inline constexpr const char* kControllerCaption = "Контроллер";
inline constexpr const char* kControllerText = "чтение версии контроллера подключенного устройства";
inline constexpr const char* kUndoUpload = "чтение данных из устройства";

// A message followed, after an empty line, by what was found wrong in the files behind it (which file,
// which line); the message alone when nothing was.
inline std::string WithProblem(std::string message, const std::string& problem)
{
    if (!problem.empty())
        message += "\n\n" + problem;
    return message;
}

} // namespace vm::devicetext
