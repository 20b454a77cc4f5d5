#include "platform/shell/programfolder.h"

#include "core/shell/exepath.h"

#include <QCoreApplication>
#include <QDir>

namespace vm {

std::string executableFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString();
}

std::string programExePath(const SettingsStore& store)
{
    return readExePath(store, executableFolder());
}

} // namespace vm
