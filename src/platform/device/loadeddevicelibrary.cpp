/*
 * Loads the device library with QLibrary, resolves every RAZE_* export into the Functions table,
 * and wraps each export in a method that converts the program's byte strings and records to the C
 * forms of razeabi.h and back. find tries the file in the program folder, then lets QLibrary
 * search by base name; open loads exactly one path; both end in adopt, which keeps the library
 * only when resolve finds every function. A hooked keyboard's bytes come back through the static
 * deliver by way of mSink, whose context is this object. deliver reads mReceiver under
 * mReceiverMutex and calls it on the application object's thread. When a receiver is set, the
 * destructor unhooks the keyboard and clears the handle before it unloads the library.
 */
#include "platform/device/loadeddevicelibrary.h"

#include "core/device/scancodereceiver.h"
#include "platform/device/razeconversions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace vm {

namespace {

// The library's base name as QLibrary completes it for the system ("libraze.so", "RAZE.dll").
QString baseName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("RAZE");
#else
    return QStringLiteral("raze");
#endif
}

// The scan-code receivers are windows: they get their bytes on the thread of the application object.
QObject* mainThreadContext()
{
    // Created once, on first use, and never deleted. It is moved to the application's thread only
    // if an application object exists at that first call; otherwise it keeps the affinity of the
    // thread that first called.
    static QObject* context = [] {
        auto* object = new QObject;
        if (QCoreApplication::instance() != nullptr)
            object->moveToThread(QCoreApplication::instance()->thread());
        return object;
    }();
    return context;
}

} // namespace

QString LoadedDeviceLibrary::fileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("RAZE.DLL");
#else
    return QStringLiteral("libraze.so");
#endif
}

LoadedDeviceLibrary::Loaded LoadedDeviceLibrary::find(const QString& programFolder)
{
    // An empty folder would make this a path relative to the current directory, so the isEmpty
    // check keeps such a file from being picked up by accident.
    const QString own = QDir(programFolder).filePath(fileName());
    if (!programFolder.isEmpty() && QFileInfo::exists(own))
        return open(own);
    // Not on the library path at all is the usual case, not a problem to report.
    auto library = std::make_unique<QLibrary>(baseName());
    // Any failure here, whether the library is absent or broken, gives a null library with an
    // empty problem, so no message is shown.
    if (!library->load())
        return {};
    // The system loader chose the actual file, so the message names only the bare file name.
    return adopt(std::move(library), fileName());
}

LoadedDeviceLibrary::Loaded LoadedDeviceLibrary::open(const QString& path)
{
    auto library = std::make_unique<QLibrary>(path);
    // Native separators make the message show backslashes on Windows.
    const QString shownName = QDir::toNativeSeparators(path);
    // A file that was asked for by path, or found in the program folder, but will not load is
    // reported with QLibrary's own error text.
    if (!library->load())
        return {nullptr, QStringLiteral("Библиотека устройства %1 не загружается: %2")
                             .arg(shownName, library->errorString())};
    return adopt(std::move(library), shownName);
}

LoadedDeviceLibrary::Loaded LoadedDeviceLibrary::adopt(std::unique_ptr<QLibrary> library, const QString& shownName)
{
    Loaded loaded;
    // The constructor is private, so std::make_unique cannot reach it and plain new is used here.
    // If resolve fails, this object is destroyed on return; mReceiver is still null then, so the
    // destructor only unloads the library.
    std::unique_ptr<LoadedDeviceLibrary> device(new LoadedDeviceLibrary(std::move(library)));
    const QString missing = device->resolve();
    if (!missing.isEmpty()) {
        loaded.problem = QStringLiteral("Библиотека устройства %1 не подходит: в ней нет функции %2.")
                             .arg(shownName, missing);
        return loaded;
    }
    loaded.library = std::move(device);
    return loaded;
}

LoadedDeviceLibrary::LoadedDeviceLibrary(std::unique_ptr<QLibrary> library)
    : mLibrary(std::move(library))
{
    // The sink lives inside this object, and copying is deleted, so the address handed to the
    // library stays valid for as long as the object exists.
    mSink.deliver = &LoadedDeviceLibrary::deliver;
    mSink.context = this;
}

LoadedDeviceLibrary::~LoadedDeviceLibrary()
{
    // The library must not call back into us once we are gone.
    if (mReceiver != nullptr) {
        // Unhooking first, then clearing the handle, leaves the library no pointer to mSink or to
        // this object before the code is unloaded and the object freed.
        mF.RAZE_UnHookKeyboard();
        mF.RAZE_SetControlHandle(nullptr);
    }
    mLibrary->unload();
}

QString LoadedDeviceLibrary::resolve()
{
// Expanded once per function, in RAZE_FUNCTIONS order. Each export is cast to the pointer type
// declared in Functions, and the first one that is missing returns its name at once. Later
// pointers then stay null, which does no harm because adopt discards the object.
#define VM_RAZE_RESOLVE(result, name, parameters)                                                           \
    mF.name = reinterpret_cast<decltype(mF.name)>(mLibrary->resolve(#name));                                \
    if (mF.name == nullptr)                                                                                 \
        return QStringLiteral(#name);
    RAZE_FUNCTIONS(VM_RAZE_RESOLVE)
#undef VM_RAZE_RESOLVE
    return {};
}

QString LoadedDeviceLibrary::path() const
{
    // After a successful load, QLibrary's fileName holds the file that was actually opened.
    return QDir::toNativeSeparators(mLibrary->fileName());
}

std::string LoadedDeviceLibrary::Description() const
{
    return "библиотека устройства " + path().toStdString();
}

void LoadedDeviceLibrary::deliver(void* context, std::uint8_t code)
{
    auto* self = static_cast<LoadedDeviceLibrary*>(context);
    // The receiver is copied under the lock but called outside it. The mutex is not recursive, so
    // a receiver that called RAZE_SetControlHandle while the lock was held would block forever.
    auto hand = [self, code] {
        ScanCodeReceiver* receiver = nullptr;
        {
            std::lock_guard lock(self->mReceiverMutex);
            receiver = self->mReceiver;
        }
        if (receiver != nullptr)
            receiver->scanCodeReceived(code);
    };
    // The bytes run at once when there is no application object or the caller is already on its
    // thread. Otherwise they are queued to the context object, so bytes posted from one thread
    // arrive in order. The receiver is read when the call runs, not when it is posted, so a
    // receiver cleared in between gets nothing.
    if (QCoreApplication::instance() == nullptr || QThread::currentThread() == mainThreadContext()->thread())
        hand();
    else
        QMetaObject::invokeMethod(mainThreadContext(), hand, Qt::QueuedConnection);
}

bool LoadedDeviceLibrary::RAZE_Init(std::uint8_t mode)
{
    // The library's int32 result counts as done when it is non-zero.
    return mF.RAZE_Init(mode) != 0;
}

void LoadedDeviceLibrary::RAZE_Close()
{
    mF.RAZE_Close();
}

void LoadedDeviceLibrary::RAZE_SetCheckMode(std::uint8_t checkType)
{
    mF.RAZE_SetCheckMode(checkType);
}

void LoadedDeviceLibrary::RAZE_ReadInformationString(std::uint8_t code, std::uint8_t flag, DeviceBytes& answer)
{
    // The buffer is zeroed first, so a library that writes nothing gives an empty answer: its
    // length byte is 0.
    RazeString buffer{};
    mF.RAZE_ReadInformationString(code, flag, buffer.data());
    answer = fromRazeString(buffer.data());
}

int LoadedDeviceLibrary::RAZE_CheckSummForInfo(const DeviceBytes& answer)
{
    return mF.RAZE_CheckSummForInfo(toRazeString(answer).data());
}

void LoadedDeviceLibrary::RAZE_ConvertConfiguration(TKeyboardConfiguration& configuration, const DeviceBytes& answer)
{
    // The record starts from the current configuration, so any field the library leaves alone
    // keeps its value when the record is converted back.
    RazeKeyboardConfiguration record = toRazeConfiguration(configuration);
    mF.RAZE_ConvertConfiguration(&record, toRazeString(answer).data());
    configuration = fromRazeConfiguration(record);
}

int LoadedDeviceLibrary::RAZE_ReadDataSize(std::uint16_t deviceId, std::uint16_t limit, DeviceDataInfo& info)
{
    // The data record is both input and output: it is sent as 14 bytes and read back from the same
    // buffer after the call.
    auto bytes = toRazeDataInfo(info);
    const int result = mF.RAZE_ReadDataSize(deviceId, limit, bytes.data());
    info = fromRazeDataInfo(bytes.data());
    return result;
}

int LoadedDeviceLibrary::RAZE_OutCscStringWithResult(const DeviceBytes& packet)
{
    return mF.RAZE_OutCscStringWithResult(toRazeString(packet).data());
}

int LoadedDeviceLibrary::RAZE_OutTetraCscStringWithResult(const DeviceBytes& data, std::uint16_t address)
{
    return mF.RAZE_OutTetraCscStringWithResult(toRazeString(data).data(), address);
}

int LoadedDeviceLibrary::RAZE_WriteDataSize(std::uint16_t deviceId, std::uint16_t limit, std::uint8_t minor,
                                            std::uint8_t major, const DeviceDataInfo& info)
{
    // The temporary array lives until the end of the full expression, so its pointer stays valid
    // for the whole call.
    return mF.RAZE_WriteDataSize(deviceId, limit, minor, major, toRazeDataInfo(info).data());
}

int LoadedDeviceLibrary::RAZE_WriteTetraDataSize(std::uint16_t deviceId, std::uint16_t limit, std::uint8_t minor,
                                                 std::uint8_t major, const DeviceDataInfo& info)
{
    return mF.RAZE_WriteTetraDataSize(deviceId, limit, minor, major, toRazeDataInfo(info).data());
}

void LoadedDeviceLibrary::RAZE_ReadDataFromKeyboard(std::uint16_t deviceId, std::uint16_t address,
                                                    DeviceBytes& answer)
{
    RazeString buffer{};
    mF.RAZE_ReadDataFromKeyboard(deviceId, address, buffer.data());
    answer = fromRazeString(buffer.data());
}

int LoadedDeviceLibrary::RAZE_CheckSumm(const DeviceBytes& answer)
{
    return mF.RAZE_CheckSumm(toRazeString(answer).data());
}

int LoadedDeviceLibrary::RAZE_ClearMemory(std::uint16_t deviceId, std::uint16_t limit, std::uint8_t dataSize,
                                          std::uint8_t minor, std::uint8_t major, std::uint8_t controllerMajor,
                                          std::uint8_t controllerMinor)
{
    return mF.RAZE_ClearMemory(deviceId, limit, dataSize, minor, major, controllerMajor, controllerMinor);
}

void LoadedDeviceLibrary::RAZE_OutByte(std::uint8_t byte)
{
    mF.RAZE_OutByte(byte);
}

void LoadedDeviceLibrary::RAZE_OutByteFF()
{
    mF.RAZE_OutByteFF();
}

void LoadedDeviceLibrary::RAZE_SetControlHandle(ScanCodeReceiver* receiver)
{
    {
        std::lock_guard lock(mReceiverMutex);
        // The receiver is stored before the library learns the handle, so a byte that arrives
        // right after the call finds it.
        mReceiver = receiver;
    }
#ifdef Q_OS_WIN
    // The Windows library posts to a window handle; no window of ours takes its messages yet.
    mF.RAZE_SetControlHandle(nullptr);
#else
    // Outside Windows, the library gets the address of mSink and calls its deliver with this
    // object as context; a null receiver clears the handle instead.
    mF.RAZE_SetControlHandle(receiver != nullptr ? &mSink : nullptr);
#endif
}

void LoadedDeviceLibrary::RAZE_HookKeyboard(std::uint8_t codeSet)
{
    mF.RAZE_HookKeyboard(codeSet);
}

void LoadedDeviceLibrary::RAZE_UnHookKeyboard()
{
    mF.RAZE_UnHookKeyboard();
}

std::uint8_t LoadedDeviceLibrary::RAZE_GetKeyboardState()
{
    return mF.RAZE_GetKeyboardState();
}

void LoadedDeviceLibrary::RAZE_ReadCardUseCount(DeviceBytes& answer)
{
    RazeString buffer{};
    mF.RAZE_ReadCardUseCount(buffer.data());
    answer = fromRazeString(buffer.data());
}

} // namespace vm
