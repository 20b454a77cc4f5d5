/*
 * Sets Qt's application-wide organization name, application name and version from the program's
 * constants, the names QSettings uses by default.
 */
#include "platform/appidentity.h"

#include "core/shell/programinfo.h"

#include <QCoreApplication>

namespace vm {

void setupApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(kSettingsOrganization));
    QCoreApplication::setApplicationName(QString::fromLatin1(kSettingsApplication));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(VM_VERSION));
}

} // namespace vm
