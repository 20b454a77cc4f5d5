/*
 * Converts a SimulatedKeyboardState to and from a line-based text file. The file opens with a
 * fixed header line, then one "key value" line per field and any number of "memory offset hex"
 * lines; blank lines and lines starting with '#' are ignored. StateParser checks every key, range
 * and memory byte and reports the first problem with its line number. stateText writes the fields
 * in a fixed order and only the memory lines that are not wholly erased. The read and write
 * functions wrap these in file handling, and fresh and forModel build new states with erased
 * memory.
 */
#include "platform/device/simulatedkeyboardstate.h"

#include "core/shell/kbdesc.h"
#include "core/text/hexdigit.h"
#include "platform/device/simulatedfaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <charconv>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

namespace vm {

namespace {

constexpr std::string_view kMagic = "vormatic-simulated-keyboard 1";
// Each memory line carries up to 32 bytes, that is 64 hex digits.
constexpr std::size_t kMemoryLineBytes = 32;

const char* const kHex = "0123456789ABCDEF";

std::string hexBytes(const std::uint8_t* bytes, std::size_t count)
{
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0F];
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> parseHex(std::string_view text)
{
    // An odd count cannot form whole bytes; an empty text gives an empty vector, which callers
    // reject themselves.
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        // A negative value from HexDigitValue marks a character that is not a hex digit.
        const int hi = HexDigitValue(text[i]);
        const int lo = HexDigitValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return out;
}

std::optional<std::uint64_t> parseUnsigned(std::string_view text, std::uint64_t max, int base = 10)
{
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars must consume the whole text, so "12a" in base 10, a leading '+' or a blank fails,
    // as does any value above max.
    if (ec != std::errc() || end != text.data() + text.size() || value > max)
        return std::nullopt;
    return value;
}

// The line parser: the first blank separates the key from its value.
class StateParser {
public:
    explicit StateParser(std::string_view text) : mText(text) {}

    SimulatedKeyboardStateRead run()
    {
        SimulatedKeyboardStateRead result;
        // Each key maps to its value and its line number, so later errors can point at the line.
        std::map<std::string, std::pair<std::string, int>> values;
        std::vector<std::pair<std::string, int>> memoryLines;
        int lineNumber = 0;
        bool sawMagic = false;
        std::size_t pos = 0;
        while (pos < mText.size()) {
            std::size_t end = mText.find('\n', pos);
            if (end == std::string_view::npos)
                end = mText.size();
            std::string_view line = mText.substr(pos, end - pos);
            pos = end + 1;
            ++lineNumber;
            // Strips the carriage return of CRLF files.
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (line.empty() || line.front() == '#')
                continue;
            // The header must be the first line that is neither blank nor a comment.
            if (!sawMagic) {
                if (line != kMagic)
                    return fail(result, lineNumber, "это не файл состояния клавиатуры");
                sawMagic = true;
                continue;
            }
            const std::size_t blank = line.find(' ');
            // Only the first space splits, so "model  5" has the value " 5" and fails later as a
            // number.
            const std::string key(line.substr(0, blank));
            const std::string value(blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1));
            if (key == "memory") {
                // Memory lines may repeat and are parsed after the other keys, once memory-size is
                // known.
                memoryLines.emplace_back(value, lineNumber);
                continue;
            }
            if (!kKeys.count(key))
                return fail(result, lineNumber, "неизвестный ключ \"" + key + "\"");
            if (values.count(key))
                return fail(result, lineNumber, "ключ \"" + key + "\" повторяется");
            values[key] = {value, lineNumber};
        }
        // An empty or comment-only file ends here, reporting the last line read.
        if (!sawMagic)
            return fail(result, lineNumber, "это не файл состояния клавиатуры");
        for (const std::string& key : kRequired)
            if (!values.count(key))
                return fail(result, lineNumber, "нет ключа \"" + key + "\"");

        SimulatedKeyboardState s;
        const auto number = [&](const std::string& key, std::uint64_t max, auto& field) {
            const auto& [text, line] = values[key];
            const auto v = parseUnsigned(text, max);
            if (!v) {
                mErrorLine = line;
                return false;
            }
            field = static_cast<std::remove_reference_t<decltype(field)>>(*v);
            return true;
        };
        std::uint64_t size = 0;
        std::uint8_t card = 0, smart = 0, external = 0;
        // The chain stops at the first bad field, whose line the lambda left in mErrorLine; flags
        // allow only 0 or 1, interval up to 15 and memory-size up to kMaxMemorySize.
        if (!number("model", 0xFFFF, s.Model) || !number("device-id", 0xFFFF, s.DeviceId)
            || !number("check-type", 0xFF, s.CheckType) || !number("interval", 15, s.Interval)
            || !number("card-reader", 1, card) || !number("smart-card-reader", 1, smart)
            || !number("external-keyboard", 1, external) || !number("card-use-count", 0xFFFFFFFF, s.CardUseCount)
            || !number("lock-state", 0xFF, s.LockState) || !number("lights", 0xFF, s.Lights)
            || !number("memory-size", SimulatedKeyboardState::kMaxMemorySize, size))
            return fail(result, mErrorLine, "неверное значение");
        // Interval 0 passes the range test above but is refused here, leaving 1..15.
        if (s.Interval < 1)
            return fail(result, values["interval"].second, "неверное значение");
        if (size < SimulatedKeyboardState::kMinMemorySize)
            return fail(result, values["memory-size"].second, "слишком мало памяти");
        s.CardReader = card;
        s.SmartCardReader = smart;
        s.ExternalKeyboard = external;
        {
            const auto& [text, line] = values["controller"];
            // "2.5" gives major 2 and minor 5; without a dot, or with an empty or above-255 part,
            // the version is refused.
            const std::size_t dot = text.find('.');
            const auto major = parseUnsigned(std::string_view(text).substr(0, dot), 0xFF);
            const auto minor = dot == std::string::npos ? std::nullopt
                                                        : parseUnsigned(std::string_view(text).substr(dot + 1), 0xFF);
            if (!major || !minor)
                return fail(result, line, "неверная версия контроллера");
            s.ControllerMajor = static_cast<std::uint8_t>(*major);
            s.ControllerMinor = static_cast<std::uint8_t>(*minor);
        }
        {
            const auto& [text, line] = values["info"];
            const auto bytes = parseHex(text);
            // DeviceDataInfo::fromBytes decides whether the bytes form a record; bad hex and a
            // rejected record give the same error.
            const auto info = bytes ? DeviceDataInfo::fromBytes(*bytes) : std::nullopt;
            if (!info)
                return fail(result, line, "нужны 14 байт записи данных");
            s.Info = *info;
        }
        if (values.count("faults")) {
            std::string why;
            // The list is checked here but kept as text, so the file's own spelling is written
            // back.
            if (!SimulatedFaults::parse(values["faults"].first, why))
                return fail(result, values["faults"].second, why);
            s.Faults = values["faults"].first;
        }

        // Memory not named by any memory line stays kErased, which matches stateText leaving such
        // lines out.
        s.Memory.assign(size, SimulatedKeyboardState::kErased);
        std::set<std::uint64_t> seen;
        for (const auto& [text, line] : memoryLines) {
            const std::size_t blank = text.find(' ');
            const auto offset = parseUnsigned(std::string_view(text).substr(0, blank), 0xFFFF, 16);
            const auto bytes = blank == std::string::npos ? std::nullopt : parseHex(std::string_view(text).substr(blank + 1));
            if (!offset || !bytes || bytes->empty())
                return fail(result, line, "неверная строка памяти");
            // The offset is at most 0xFFFF, so the sum cannot overflow; with memory-size 256, 32
            // bytes at 00F0 reach 272 and are refused.
            if (*offset + bytes->size() > size)
                return fail(result, line, "данные за пределами памяти");
            for (std::size_t i = 0; i < bytes->size(); ++i) {
                // seen spans all memory lines, so overlapping lines fail even when they give the
                // same bytes.
                if (!seen.insert(*offset + i).second)
                    return fail(result, line, "байт памяти задан дважды");
                s.Memory[*offset + i] = (*bytes)[i];
            }
        }
        result.state = std::move(s);
        return result;
    }

private:
    SimulatedKeyboardStateRead fail(SimulatedKeyboardStateRead& result, int line, const std::string& why)
    {
        // Any partly built state is dropped, so a caller gets either a full state or an error.
        result.state.reset();
        result.error = "строка " + std::to_string(line) + ": " + why;
        return result;
    }

    // Every key in kKeys except "faults" is also in kRequired.
    inline static const std::set<std::string> kKeys = {
        "model", "device-id", "controller", "card-reader", "smart-card-reader", "external-keyboard",
        "check-type", "interval", "card-use-count", "lock-state", "lights", "memory-size", "info", "faults"};
    inline static const std::vector<std::string> kRequired = {
        "model", "device-id", "controller", "card-reader", "smart-card-reader", "external-keyboard",
        "check-type", "interval", "card-use-count", "lock-state", "lights", "memory-size", "info"};

    std::string_view mText;
    int mErrorLine = 0;
};

std::string stateText(const SimulatedKeyboardState& s)
{
    std::ostringstream out;
    // The 8-bit fields go through int so they print as numbers rather than as characters.
    out << kMagic << '\n'
        << "model " << s.Model << '\n'
        << "device-id " << s.DeviceId << '\n'
        << "controller " << int(s.ControllerMajor) << '.' << int(s.ControllerMinor) << '\n'
        << "card-reader " << int(s.CardReader) << '\n'
        << "smart-card-reader " << int(s.SmartCardReader) << '\n'
        << "external-keyboard " << int(s.ExternalKeyboard) << '\n'
        << "check-type " << int(s.CheckType) << '\n'
        << "interval " << int(s.Interval) << '\n'
        << "card-use-count " << s.CardUseCount << '\n'
        << "lock-state " << int(s.LockState) << '\n'
        << "lights " << int(s.Lights) << '\n'
        << "memory-size " << s.Memory.size() << '\n';
    const auto info = s.Info.toBytes();
    out << "info " << hexBytes(info.data(), info.size()) << '\n';
    if (!s.Faults.empty())
        out << "faults " << s.Faults << '\n';
    // Erased lines are left out: a fresh or cleared keyboard makes a short file.
    for (std::size_t offset = 0; offset < s.Memory.size(); offset += kMemoryLineBytes) {
        // The last line may be short: 100 bytes of memory give lines at 0, 32 and 64 and a 4-byte
        // line at 96.
        const std::size_t count = std::min(kMemoryLineBytes, s.Memory.size() - offset);
        bool erased = true;
        for (std::size_t i = 0; i < count && erased; ++i)
            erased = s.Memory[offset + i] == SimulatedKeyboardState::kErased;
        if (erased)
            continue;
        char address[24];
        // Offsets are written as at least four upper-case hex digits, which the parser reads back
        // in base 16.
        std::snprintf(address, sizeof address, "%04zX", offset);
        out << "memory " << address << ' ' << hexBytes(s.Memory.data() + offset, count) << '\n';
    }
    return out.str();
}

} // namespace

SimulatedKeyboardState SimulatedKeyboardState::fresh(std::uint16_t model, std::uint16_t deviceId,
                                                     std::uint16_t memorySize, std::uint8_t checkType,
                                                     std::uint8_t controllerMajor, std::uint8_t controllerMinor)
{
    SimulatedKeyboardState s;
    s.Model = model;
    s.DeviceId = deviceId;
    s.CheckType = checkType;
    s.ControllerMajor = controllerMajor;
    s.ControllerMinor = controllerMinor;
    // Every byte starts erased, and the data-info record carries the controller version and a code
    // interval of 1; fields not set here keep their defaults.
    s.Memory.assign(memorySize, kErased);
    s.Info.ControllerMajor = controllerMajor;
    s.Info.ControllerMinor = controllerMinor;
    s.Info.CodeInterval = 1;
    return s;
}

std::optional<SimulatedKeyboardState> SimulatedKeyboardState::forModel(const KbDesc& models, std::string_view model,
                                                                       std::uint16_t deviceId,
                                                                       std::uint8_t controllerMajor,
                                                                       std::uint8_t controllerMinor)
{
    const auto number = parseUnsigned(model, 0xFFFF);
    const std::uint16_t size = models.GetSize(model);
    const int checkType = models.GetCheckType(model);
    // The model name must itself be a decimal number up to 65535, and models must report a memory
    // size of at least kMinMemorySize and a check type within 0..255.
    if (!number || size < kMinMemorySize || checkType < 0 || checkType > 0xFF)
        return std::nullopt;
    return fresh(static_cast<std::uint16_t>(*number), deviceId, size, static_cast<std::uint8_t>(checkType),
                 controllerMajor, controllerMinor);
}

SimulatedKeyboardStateRead readSimulatedKeyboardState(const QString& path)
{
    SimulatedKeyboardStateRead result;
    QFile file(path);
    // A missing file is no error: missing is set and state stays empty, which the simulated
    // keyboard treats as no keyboard.
    if (!file.exists()) {
        result.missing = true;
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = "не удалось открыть " + path.toStdString() + ": " + file.errorString().toStdString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = "ошибка чтения " + path.toStdString() + ": " + file.errorString().toStdString();
        return result;
    }
    result = StateParser(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))).run();
    // Parser errors gain the path in front, as in "path, строка N: reason".
    if (!result.error.empty())
        result.error = path.toStdString() + ", " + result.error;
    return result;
}

std::string writeSimulatedKeyboardState(const QString& path, const SimulatedKeyboardState& state)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return "не удалось создать папку " + info.absolutePath().toStdString();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return "не удалось записать " + path.toStdString() + ": " + file.errorString().toStdString();
    const std::string text = stateText(state);
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
        || !file.commit())
        return "не удалось записать " + path.toStdString() + ": " + file.errorString().toStdString();
    // An empty text means success.
    return {};
}

QString defaultSimulatedKeyboardStatePath()
{
    // The file lives in the application's writable data folder, which writeSimulatedKeyboardState
    // creates on first write.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/simulated-keyboard.state");
}

} // namespace vm
