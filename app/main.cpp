#include "core/shell/filekbdesc.h"
#include "core/shell/settings.h"
#include "platform/appidentity.h"
#include "platform/shell/filesystemcase.h"
#include "platform/shell/nativesettingsstore.h"
#include "platform/shell/programfolder.h"
#include "platform/shell/tcontacts.h"
#include "ui/shell/tfmmain.h"
#include "ui/shell/tfmpresent.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vm::setupApplicationIdentity();
    QApplication::setApplicationDisplayName(QStringLiteral("Vormatic AT"));

    vm::NativeSettingsStore store;
    const std::string exePath = vm::programExePath(store);
    const QString programFolder = QString::fromStdString(exePath);
    vm::FileKbDesc models(exePath);
    models.Initialization("Vormatic");

    if (!vm::IsSupportedSystem()) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Внимание"),
                        vm::TContacts::Load(programFolder).UnsupportedSystemMessage());
        box.exec();
        return 1;
    }

    vm::Settings settings(vm::executableFolder());
    settings.load(store);
    int result = 0;
    {
        vm::TMainContext context;
        context.programFolder = programFolder;
        context.settings = &settings;
        context.models = &models.catalog();
        context.pathsIgnoreCase = vm::FileSystemIgnoresCase();
        vm::TfmMain mainWindow(context);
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
        result = app.exec();
    }
    // The layout windows are gone now, so the recent list holds every file that was open.
    settings.save(store);
    store.flush();
    models.Finalization();
    return result;
}
