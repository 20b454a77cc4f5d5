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

// The installed program's data folder beside the executable; empty when there is none.
QString installedDataFolder()
{
    const QString installed
        = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kInstalledDataFolder));
    return QFileInfo(installed).isDir() ? QDir::cleanPath(installed) : QString();
}

} // namespace

std::string shippedFilesFolder()
{
    const QString installed = installedDataFolder();
    return nativeUtf8(installed.isEmpty() ? QCoreApplication::applicationDirPath() : installed);
}

std::string programExePath(const SettingsStore& store)
{
    return readExePath(store, shippedFilesFolder());
}

std::string defaultLayoutsPath(const std::string& exePath)
{
    const QString folder = QString::fromStdString(exePath);
    const QFileInfo info(folder);
    // An installed data folder holds the shipped templates even where it can be written (an
    // installation in the user's own prefix, a program run by the administrator).
    const QString installed = installedDataFolder();
    const bool portable = info.isDir() && info.isWritable()
                          && (installed.isEmpty() || QDir(installed) != QDir(folder));
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        documents = QDir::homePath();
    return defaultLayoutsFolder(exePath, portable, nativeUtf8(documents));
}

} // namespace vm
