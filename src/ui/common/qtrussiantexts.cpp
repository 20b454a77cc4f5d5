/*
 * Loads Qt's own Russian qtbase translation from Qt's translations folder and installs it on the
 * application; if the load fails, the translator is freed and null is returned.
 */
#include "ui/common/qtrussiantexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vm {

QTranslator* InstallQtRussianTexts(QCoreApplication& app)
{
    auto* texts = new QTranslator(&app);
    if (!texts->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texts;
        return nullptr;
    }
    QCoreApplication::installTranslator(texts);
    return texts;
}

} // namespace vm
