#include "core/shell/filekbdesc.h"
#include "core/shell/settings.h"
#include "platform/appidentity.h"
#include "platform/device/keyboardhook.h"
#include "platform/device/simulatedkeyboard.h"
#include "platform/shell/filesystemcase.h"
#include "platform/shell/nativesettingsstore.h"
#include "platform/shell/programfolder.h"
#include "platform/shell/tcontacts.h"
#include "ui/common/qtrussiantexts.h"
#include "ui/shell/tfmmain.h"
#include "ui/shell/tfmpresent.h"
#include "ui/shell/tglyphs.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vm::setupApplicationIdentity();
    QApplication::setApplicationDisplayName(QStringLiteral("Vormatic AT"));
    QApplication::setWindowIcon(vm::TGlyphs::icon(vm::TGlyphs::Program));
    vm::InstallQtRussianTexts(app);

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
    // No keyboard of the maker is at hand: the program talks to the simulated one (see docs/simulated-keyboard.md).
    vm::SimulatedKeyboard keyboard;
    // On a till the programmable keyboard is the computer's keyboard: what is typed here is what it sends.
    vm::KeyboardHook hook(keyboard);
    app.installEventFilter(&hook);
    int result = 0;
    {
        vm::TMainContext context;
        context.programFolder = programFolder;
        context.settings = &settings;
        // The main window loads the settings now and writes them back when it goes, after its
        // layout windows have closed and left their files in the recent list.
        context.settingsStore = &store;
        context.models = &models.catalog();
        context.kbdesc = &models;
        context.device = &keyboard;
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
    store.flush();
    models.Finalization();
    return result;
}
