/*
 * Shows the wait cursor through Qt's application-wide override-cursor stack; each BeginBusy pushes
 * a cursor that only its matching EndBusy removes.
 */
#include "ui/common/overridebusycursor.h"

#include <QApplication>
#include <QCursor>

namespace vm {

void OverrideBusyCursor::BeginBusy()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void OverrideBusyCursor::EndBusy()
{
    QApplication::restoreOverrideCursor();
}

OverrideBusyCursor* OverrideBusyCursor::instance()
{
    static OverrideBusyCursor cursor;
    return &cursor;
}

} // namespace vm
