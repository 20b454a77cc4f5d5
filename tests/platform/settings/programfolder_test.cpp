// Where the program finds its shipped files and where it proposes to keep the user's layouts.
#include "platform/shell/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points HOME and the configuration folder at a temporary home for the test's life.
class TemporaryHome {
public:
    TemporaryHome() : mHome(qgetenv("HOME")), mConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", mDir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", mDir.filePath("config").toUtf8());
    }
    ~TemporaryHome()
    {
        qputenv("HOME", mHome);
        qputenv("XDG_CONFIG_HOME", mConfig);
    }
    QString path(const QString& relative = {}) const { return relative.isEmpty() ? mDir.path() : mDir.filePath(relative); }

private:
    QTemporaryDir mDir;
    QByteArray mHome, mConfig;
};

} // namespace

TEST(ProgramFolder, TheBuildTreeKeepsItsFilesBesideTheExecutable)
{
    // The test programs have no ../share/vormatic: the shipped files are beside them, as before installing.
    EXPECT_EQ(vm::shippedFilesFolder(), QCoreApplication::applicationDirPath().toStdString());
}

TEST(ProgramFolder, LayoutsDefaultToAWritableProgramFolderElseToTheDocuments)
{
    TemporaryHome home;
    QTemporaryDir portable;
    EXPECT_EQ(vm::defaultLayoutsPath(portable.path().toStdString() + "/"), portable.path().toStdString());

    // A program folder the user cannot write to (here: one that is not there) sends the layouts home:
    // to the documents folder, or the home folder itself while there is none.
    const std::string installed = home.path("no-such-folder/share/vormatic/").toStdString();
    EXPECT_EQ(vm::defaultLayoutsPath(installed), home.path().toStdString());
    ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
    EXPECT_EQ(vm::defaultLayoutsPath(installed), home.path("Documents").toStdString());
}
