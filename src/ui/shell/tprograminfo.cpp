/*
 * Supplies the program's title, read from kProgramTitle as UTF-8, its one-line description and its
 * version text as fixed strings.
 */
#include "ui/shell/tprograminfo.h"

#include "core/shell/programinfo.h"

namespace vm {

QString TProgramInfo::title()
{
    return QString::fromUtf8(kProgramTitle);
}

QString TProgramInfo::description()
{
    return QStringLiteral("Программирование POS-клавиатур и считывателей магнитных карт");
}

QString TProgramInfo::version()
{
    return QStringLiteral("Версия 2.51");
}

} // namespace vm
