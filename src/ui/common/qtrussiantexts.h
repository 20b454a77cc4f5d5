#pragma once

class QCoreApplication;
class QTranslator;

namespace vm {

// Qt's own texts (the file dialogs' columns, the edit fields' menus, the standard buttons) in Russian like
// the rest of the program. The installed translation, owned by `app`; null when the system has none (the
// texts stay English then).
QTranslator* InstallQtRussianTexts(QCoreApplication& app);

} // namespace vm
