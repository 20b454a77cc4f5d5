// The installed program: `cmake --install` into a temporary prefix, the tree moved elsewhere, and the
// programs run from there with nothing of the build tree.
#include "clirunner.h"

#include "core/model/tvm2document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Starts the program with the given environment and waits up to five minutes. Its streams are
// returned as std::string.
CliResult runProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(300000);
    CliResult r;
    // A crash or kill counts as exit code -1, so it can never pass a check for 0.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    // A program that never started has empty streams, so the error names the program instead. This
    // shows which tool is missing from PATH.
    if (p.error() == QProcess::FailedToStart)
        r.err = "cannot start " + program.toStdString();
    return r;
}

std::string readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty string, so the find checks on it fail without
    // further errors.
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// One installation for all tests of this file: installing copies every file of the program.
class Installed : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The tree is renamed only if cmake succeeded,
    // because && stops at the first false.
    static void SetUpTestSuite()
    {
        // Allocated on the heap so that TearDownTestSuite can delete it, which removes the whole
        // installed tree after the last test.
        sRoot = new QTemporaryDir;
        const QString prefix = sRoot->filePath("staging");
        // The cmake binary and the build folder come in as macros. The install runs in the same
        // environment as the programs.
        const CliResult install = runProgram(QStringLiteral(VM_CMAKE_COMMAND),
                                {"--install", QStringLiteral(VM_BUILD_DIR), "--prefix", prefix}, environment());
        // Both streams are kept so that every test can print why the installation failed.
        sInstallOutput = install.out + install.err;
        sInstalled = install.exitCode == 0;
        // Relocatable: the tree works wherever it is put.
        sInstalled = sInstalled && QDir().rename(prefix, sRoot->filePath("moved"));
    }
    static void TearDownTestSuite()
    {
        // QTemporaryDir removes its folder when destroyed.
        delete sRoot;
        sRoot = nullptr;
    }

    // If the installation failed, each test stops here and shows cmake's output.
    void SetUp() override { ASSERT_TRUE(sInstalled) << sInstallOutput; }

    // No settings, data or program folder of the user's own.
    static QProcessEnvironment environment()
    {
        // HOME and the XDG folders point into sHome, which keeps the user's settings out of reach.
        // The offscreen platform lets the GUI program run with no display. LD_LIBRARY_PATH is
        // dropped so that no library is found through it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", sHome.path());
        env.insert("XDG_CONFIG_HOME", sHome.filePath("config"));
        env.insert("XDG_DATA_HOME", sHome.filePath("data"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("LD_LIBRARY_PATH");
        return env;
    }

    // Paths are always resolved under moved, the tree after it was relocated.
    static QString installed(const QString& relative) { return sRoot->filePath("moved/" + relative); }

    static CliResult cli(const QStringList& args) { return runProgram(installed("bin/vormatic-cli"), args, environment()); }

    static inline QTemporaryDir* sRoot = nullptr;
    // Created once for the whole suite. Only its path is given to the programs; the config and
    // data folders are not created here.
    static inline QTemporaryDir sHome;
    static inline bool sInstalled = false;
    static inline std::string sInstallOutput;
};

} // namespace

TEST_F(Installed, TheTreeHoldsTheProgramsTheirFolderAndTheDesktopFiles)
{
    const char* const files[] = {
        "bin/vormatic",
        "bin/vormatic-cli",
        "share/vormatic/DEVICES.TYP",
        "share/vormatic/KP64.TAB",
        "share/vormatic/template.ini",
        "share/vormatic/TEMPLATE/CASH64.VMD",
        "share/vormatic/spaste.ini",
        "share/vormatic/VMAT.TOD",
        "share/vormatic/contacts.ini",
        "share/vormatic/help/index.html",
        "share/applications/org.vormatic.Vormatic.desktop",
        "share/mime/packages/org.vormatic.Vormatic.xml",
        "share/metainfo/org.vormatic.Vormatic.metainfo.xml",
        "share/icons/hicolor/scalable/apps/org.vormatic.Vormatic.svg",
        "share/icons/hicolor/scalable/mimetypes/application-x-vormatic-layout.svg",
        "share/icons/hicolor/scalable/mimetypes/application-x-vormatic-old-layout.svg",
        "share/man/man1/vormatic-cli.1",
        "share/man/man1/vormatic.1",
    };
    for (const char* f : files)
        EXPECT_TRUE(QFileInfo::exists(installed(f))) << f;
    // Nothing shipped lies beside the programs, and no device library comes with them.
    EXPECT_EQ(QDir(installed("bin")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"vormatic", "vormatic-cli"}));
    // The last test copies a library to this place and removes it again, so this absence also
    // holds between tests.
    EXPECT_FALSE(QFileInfo::exists(installed("share/vormatic/libraze.so")));
}

TEST_F(Installed, TheInstalledToolFindsItsModelsAndTemplates)
{
    // Run without --program-dir, so the installed tool must find share/vormatic relative to its
    // own location.
    const CliResult models = cli({"models"});
    ASSERT_EQ(models.exitCode, 0) << models.err;
    // The same models as the build tree's tool lists from its own folder.
    const CliResult fromBuild = runCli({"models", "--program-dir", VM_BIN_DIR});
    ASSERT_EQ(fromBuild.exitCode, 0);
    EXPECT_EQ(models.out, fromBuild.out);
    // Not a single warning may go to standard error.
    EXPECT_EQ(models.err, "");

    const CliResult check = cli({"check", installed("share/vormatic/TEMPLATE/CASH64.VMD")});
    EXPECT_EQ(check.exitCode, 0) << check.err;
    // The installed tool runs a shipped template on the model's own decoding table, as the build tree's does.
    const CliResult tried = cli({"try", installed("share/vormatic/TEMPLATE/CASH64.VMD"), "--model", "64", "0,0"});
    EXPECT_EQ(tried.exitCode, 0) << tried.err;
    // The build tree's tool needs --program-dir to reach its model tables.
    const CliResult triedInBuild = runCli({"try", VM_BIN_DIR "/TEMPLATE/CASH64.VMD", "--model", "64",
                                           "--program-dir", VM_BIN_DIR, "0,0"});
    ASSERT_EQ(triedInBuild.exitCode, 0) << triedInBuild.err;
    EXPECT_EQ(tried.out, triedInBuild.out);
    // rfind(..., 0) checks that the output begins with the echoed event.
    EXPECT_NE(tried.out.rfind("0,0: ", 0), std::string::npos) << tried.out;
    const CliResult version = cli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "vormatic-cli " VM_VERSION "\n");
}

TEST_F(Installed, TheInstalledProgramAnswersHelpAndVersion)
{
    // The GUI program answers --version and --help without a display, thanks to the offscreen
    // platform.
    const CliResult version = runProgram(installed("bin/vormatic"), {"--version"}, environment());
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "Vormatic " VM_VERSION "\n");
    const CliResult help = runProgram(installed("bin/vormatic"), {"--help"}, environment());
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    // The help text must show the placeholder for the file arguments.
    EXPECT_NE(help.out.find("[файлы...]"), std::string::npos) << help.out;
}

TEST_F(Installed, DesktopEntryFileTypesAndMetadataAreValid)
{
    const QString desktop = installed("share/applications/org.vormatic.Vormatic.desktop");
    // Exit code 0 with no output means no warnings at all.
    const CliResult entry = runProgram("desktop-file-validate", {desktop}, environment());
    EXPECT_EQ(entry.exitCode, 0) << entry.out << entry.err;
    EXPECT_EQ(entry.out, "");
    const std::string text = readAll(desktop);
    // Each key is searched with a newline on both sides, so the whole line must match.
    EXPECT_NE(text.find("\nExec=vormatic %F\n"), std::string::npos);
    EXPECT_NE(text.find("\nMimeType=application/x-vormatic-layout;application/x-vormatic-old-layout;\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nIcon=org.vormatic.Vormatic\n"), std::string::npos);

    // --no-net keeps the validation offline.
    const CliResult metadata = runProgram("appstreamcli",
                             {"validate", "--no-net", installed("share/metainfo/org.vormatic.Vormatic.metainfo.xml")},
                             environment());
    EXPECT_EQ(metadata.exitCode, 0) << metadata.out << metadata.err;
    EXPECT_NE(readAll(installed("share/metainfo/org.vormatic.Vormatic.metainfo.xml")).find("version=\"" VM_VERSION "\""),
              std::string::npos);

    // The MIME database takes the two types with their extensions.
    const CliResult mime = runProgram("update-mime-database", {installed("share/mime")}, environment());
    ASSERT_EQ(mime.exitCode, 0) << mime.err;
    // update-mime-database writes one XML file per type under share/mime/application in the
    // installed tree.
    const std::string layout = readAll(installed("share/mime/application/x-vormatic-layout.xml"));
    EXPECT_NE(layout.find("<glob pattern=\"*.vmd\"/>"), std::string::npos) << layout;
    const std::string older = readAll(installed("share/mime/application/x-vormatic-old-layout.xml"));
    EXPECT_NE(older.find("<glob pattern=\"*.vmo\"/>"), std::string::npos) << older;

    // man -l renders the local file, and --warnings sends any formatting warning to standard
    // error, which must stay empty.
    const CliResult manual = runProgram("man", {"--warnings", "-l", "-Tutf8", installed("share/man/man1/vormatic-cli.1")},
                           environment());
    EXPECT_EQ(manual.exitCode, 0);
    EXPECT_EQ(manual.err, "");
    EXPECT_NE(manual.out.find("vormatic-cli"), std::string::npos);
}

TEST_F(Installed, ADeviceLibraryInTheProgramFolderIsUsedInsteadOfTheSimulatedKeyboard)
{
    // A keyboard in the simulated keyboard's usual place, which our own build of the library drives.
    const CliResult created = cli({"device", "create", "--model", "12", "--device-id", "7"});
    // Model 12 with device number 7. Before a library is present, device info reports the keyboard
    // simulator.
    ASSERT_EQ(created.exitCode, 0) << created.err;
    const CliResult simulated = cli({"device", "info"});
    ASSERT_EQ(simulated.exitCode, 0) << simulated.err;
    EXPECT_NE(simulated.out.find("\nСвязь с устройством\tимитатор клавиатуры\n"), std::string::npos) << simulated.out;

    const QString library = installed("share/vormatic/libraze.so");
    // The library comes from the build's device library folder, placed where the installed tool
    // looks for it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VM_DEVICELIB_DIR "/complete/libraze.so"), library));
    const CliResult loaded = cli({"device", "info"});
    // The library is removed before any ASSERT can end the test, so the file-list test never sees
    // it in the shared tree.
    QFile::remove(library);
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    EXPECT_NE(loaded.out.find("\nСвязь с устройством\tбиблиотека устройства " + library.toStdString() + "\n"),
              std::string::npos)
        << loaded.out;
    // Everything before the last link line must match, so the library changes only that line.
    EXPECT_EQ(loaded.out.substr(0, loaded.out.rfind("Связь")), simulated.out.substr(0, simulated.out.rfind("Связь")));
}
