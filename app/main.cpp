#include "platform/appidentity.h"
#include "platform/shell/tcontacts.h"
#include "ui/shell/tfmmain.h"
#include "ui/shell/tfmpresent.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QThread>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vm::setupApplicationIdentity();
    QApplication::setApplicationDisplayName(QStringLiteral("Vormatic AT"));
    const QString programFolder = QDir::toNativeSeparators(QApplication::applicationDirPath() + QLatin1Char('/'));

    if (!vm::IsSupportedSystem()) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Внимание"),
                        vm::TContacts::Load(programFolder).UnsupportedSystemMessage());
        box.exec();
        return 1;
    }

    vm::TfmMain mainWindow(programFolder);
    {
        vm::TfmPresent splash;
        splash.show();
        splash.repaint();
        QApplication::processEvents();
        QThread::msleep(1500);
    }
    QStringList files = QApplication::arguments();
    files.removeFirst();
    mainWindow.Start(files);
    return app.exec();
}
