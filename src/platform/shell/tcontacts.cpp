/*
 * Reads the contact addresses from an INI file and builds the unsupported-system message from
 * whichever addresses are set. IsSupportedSystem decides from Qt's reported product and kernel
 * types.
 */
#include "platform/shell/tcontacts.h"

#include <QSettings>
#include <QSysInfo>

namespace vm {

TContacts TContacts::Load(const QString& programFolder)
{
    // The folder is joined as text, so it must end with a separator: "C:/prog/" gives
    // "C:/prog/contacts.ini", but "C:/prog" gives "C:/progcontacts.ini".
    QSettings ini(programFolder + QStringLiteral("contacts.ini"), QSettings::IniFormat);
    TContacts contacts;
    contacts.Web = ini.value(QStringLiteral("Contacts/Web")).toString().trimmed();
    contacts.EMail = ini.value(QStringLiteral("Contacts/EMail")).toString().trimmed();
    return contacts;
}

QString TContacts::UnsupportedSystemMessage() const
{
    QString text = QStringLiteral("Используемая версия программы не работает под управлением установленной ОС.");
    // With neither address known, the message stops after its first sentence.
    if (Web.isEmpty() && EMail.isEmpty())
        return text;
    text += QStringLiteral(" Для получения программного обеспечения обращайтесь ");
    if (!Web.isEmpty())
        text += Web;
    // The joining word appears only when both addresses are present.
    if (!Web.isEmpty() && !EMail.isEmpty())
        text += QStringLiteral(" или ");
    if (!EMail.isEmpty())
        text += QStringLiteral("e-mail:") + EMail;
    return text + QLatin1Char('.');
}

bool IsSupportedSystem()
{
    // Any non-Windows system passes; on Windows only the winnt kernel type does.
    if (QSysInfo::productType() != QLatin1String("windows"))
        return true;
    return QSysInfo::kernelType() == QLatin1String("winnt");
}

} // namespace vm
