#include "core/shell/filekbdesc.h"
#include "core/shell/settings.h"
#include "platform/appidentity.h"
#include "platform/device/devicechoice.h"
#include "platform/device/keyboardhook.h"
#include "platform/shell/filesystemcase.h"
#include "platform/shell/nativesettingsstore.h"
#include "platform/shell/programfolder.h"
#include "platform/shell/tcontacts.h"
#include "ui/common/qtrussiantexts.h"
#include "ui/shell/tfmmain.h"
#include "ui/shell/tfmpresent.h"
#include "ui/shell/tglyphs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QThread>

#include <memory>

namespace {

// --help and --version answer and end the program; everything else on the command line is a layout file.
QStringList layoutFilesOf(const QApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vormatic AT: раскладки программируемых POS-клавиатур."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("файлы"), QStringLiteral("Раскладки (.vmd, .vmo), которые открыть."),
                                 QStringLiteral("[файлы...]"));
    parser.process(app);
    return parser.positionalArguments();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vm::setupApplicationIdentity();
    QApplication::setApplicationDisplayName(QStringLiteral("Vormatic AT"));
    QApplication::setWindowIcon(vm::TGlyphs::icon(vm::TGlyphs::Program));
    vm::InstallQtRussianTexts(app);
    const QStringList files = layoutFilesOf(app);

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

    vm::Settings settings(vm::defaultLayoutsPath(exePath));
    // The maker's device library when it is installed; otherwise the simulated keyboard
    // (see docs/simulated-keyboard.md and docs/device-library.md).
    vm::DeviceChoice device = vm::chooseDevice(programFolder);
    if (!device.problem.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Внимание"),
                        device.problem + QStringLiteral("\nПрограмма работает с имитатором клавиатуры."));
        box.exec();
    }
    // On a till the programmable keyboard is the computer's keyboard: what is typed here is what the
    // simulated one sends. The maker's library hooks the keyboard itself.
    std::unique_ptr<vm::KeyboardHook> hook;
    if (device.simulated) {
        hook = std::make_unique<vm::KeyboardHook>(*device.simulated);
        app.installEventFilter(hook.get());
    }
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
        context.device = &device.device();
        context.pathsIgnoreCase = vm::FileSystemIgnoresCase();
        vm::TfmMain mainWindow(context);
        {
            vm::TfmPresent splash;
            splash.show();
            splash.repaint();
            QApplication::processEvents();
            QThread::msleep(1500);
        }
        mainWindow.Start(files);
        result = app.exec();
    }
    if (hook)
        app.removeEventFilter(hook.get());
    store.flush();
    models.Finalization();
    return result;
}
