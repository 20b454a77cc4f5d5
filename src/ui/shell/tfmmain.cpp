#include "ui/shell/tfmmain.h"

#include "core/shell/programinfo.h"

#include <QMdiArea>

namespace vm {

TfmMain::TfmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    setCentralWidget(new QMdiArea(this));
    resize(1024, 700);
}

} // namespace vm
