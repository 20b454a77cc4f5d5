#pragma once

#include <QString>

namespace vm {

// The maker's web address and support e-mail, kept in "contacts.ini" in the
// program folder so they can be filled in without rebuilding. Empty when unknown.
struct TContacts
{
    QString Web;
    QString EMail;

    // Reads [Contacts] Web= and EMail= from programFolder + "contacts.ini"; a
    // missing file or value gives empty texts.
    static TContacts Load(const QString& programFolder);

    // The message of the start-up check on a system the program does not run on,
    // naming only the addresses that are known.
    QString UnsupportedSystemMessage() const;
};

// False only on Windows outside the NT family, where the program refuses to start.
bool IsSupportedSystem();

} // namespace vm
