#include "platform/shell/programfolder.h"

#include "core/shell/exepath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vm {

namespace {

// Where an installed executable in <prefix>/bin finds its shipped files.
constexpr const char* kInstalledDataFolder = "../share/vormatic";

std::string nativeUtf8(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

} // namespace

std::string executableFolder()
{
    return nativeUtf8(QCoreApplication::applicationDirPath());
}

std::string shippedFilesFolder()
{
    const QDir binary(QCoreApplication::applicationDirPath());
    const QString installed = binary.filePath(QString::fromLatin1(kInstalledDataFolder));
    if (QFileInfo(installed).isDir())
        return nativeUtf8(QDir::cleanPath(installed));
    return nativeUtf8(binary.path());
}

std::string programExePath(const SettingsStore& store)
{
    return readExePath(store, shippedFilesFolder());
}

std::string defaultLayoutsPath(const std::string& exePath)
{
    const QString folder = QString::fromStdString(exePath);
    const QFileInfo info(folder);
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        documents = QDir::homePath();
    return defaultLayoutsFolder(exePath, info.isDir() && info.isWritable(), nativeUtf8(documents));
}

} // namespace vm
