// vormatic-cli: the program's layouts, checks and keyboard operations without a window.
#include "command.h"
#include "exitcodes.h"

#include "platform/appidentity.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <iostream>
#include <memory>

namespace {

void printUsage(std::ostream& out)
{
    out << "Использование: vormatic-cli КОМАНДА [ПАРАМЕТРЫ]\n       vormatic-cli --version\n\nКоманды:\n";
    for (const vm::cli::Command& c : vm::cli::allCommands())
        out << "  " << c.usage << '\n';
}

// The application class is chosen before anything else is parsed. Only a command marked `draws`
// gets a QGuiApplication; every other case, including no or unknown command, gets
// QCoreApplication.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    const vm::cli::Command* command = argc >= 2 ? vm::cli::findCommand(argv[1]) : nullptr;
    if (command == nullptr || !command->draws)
        return std::make_unique<QCoreApplication>(argc, argv);
    // A GUI application needs a platform plugin, so offscreen lets it draw without a display; a
    // platform the user already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    // The application object must exist before setupApplicationIdentity and before
    // applicationVersion is read for --version.
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    vm::setupApplicationIdentity();

    if (argc < 2) {
        printUsage(std::cerr);
        return vm::cli::ExitUsage;
    }
    const std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") {
        printUsage(std::cout);
        return vm::cli::ExitSuccess;
    }
    if (name == "--version") {
        std::cout << "vormatic-cli " << QCoreApplication::applicationVersion().toStdString() << '\n';
        return vm::cli::ExitSuccess;
    }
    const vm::cli::Command* command = vm::cli::findCommand(name);
    if (!command) {
        std::cerr << "Неизвестная команда: " << name << '\n';
        printUsage(std::cerr);
        return vm::cli::ExitUsage;
    }
    // Everything after the command name goes to the command, and its return value becomes the exit
    // code.
    std::vector<std::string> args(argv + 2, argv + argc);
    return command->run(args, std::cout, std::cerr);
}
