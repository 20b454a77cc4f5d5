#include "platform/appidentity.h"
#include "ui/shell/tfmmain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vm::setupApplicationIdentity();
    vm::TfmMain mainWindow;
    mainWindow.show();
    return app.exec();
}
