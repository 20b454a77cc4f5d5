/*
 * Tests NativeSettingsStore, which keeps integers, booleans and strings by a subkey path and a
 * name in one file. Most tests write through one store, drop it, then read the same file through a
 * new store or a plain QSettings in INI format, so every value checked has gone through the file.
 * Other tests check strict reading of hand-edited text, a failing flush, a vm::Settings save and
 * load, and where the store with no file argument puts its file.
 */
#include "core/shell/settings.h"
#include "platform/shell/nativesettingsstore.h"
#include "platform/shell/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vm::NativeSettingsStore;

namespace {

// Writes raw bytes so a test can shape a file as a person would; an ASSERT_TRUE failure returns
// from this helper only, not from the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(NativeSettingsStore, ValuesInKeyAndSubkeysSurviveAReopen)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Vormatic.conf"));
    {
        // Scoped so this store is gone before the second store opens the same file.
        NativeSettingsStore store(file);
        store.writeInteger("", "tab key", 3);
        store.writeInteger("Windows/Main", "rcNormalPosition_Left", -12);
        store.writeBool("Windows/Info", "Visible", true);
        store.writeBool("Windows/Key window", "Visible", false);
        // Non-ASCII letters and a comma must come back as one whole string.
        store.writeString("", "layouts path", "/home/анна/раскладки, старые");
        // An empty string is a stored value and reads back as "", not as std::nullopt.
        store.writeString("", "audio file", "");
        EXPECT_TRUE(store.flush());
    }
    NativeSettingsStore store(file);
    EXPECT_EQ(store.readInteger("", "tab key"), 3);
    EXPECT_EQ(store.readInteger("Windows/Main", "rcNormalPosition_Left"), -12);
    EXPECT_EQ(store.readBool("Windows/Info", "Visible"), true);
    EXPECT_EQ(store.readBool("Windows/Key window", "Visible"), false);
    EXPECT_EQ(store.readString("", "layouts path"), "/home/анна/раскладки, старые");
    EXPECT_EQ(store.readString("", "audio file"), "");
    // A name is found only in its own subkey: "Visible" exists under Windows/Info but not at the
    // root, and "tab key" only at the root.
    EXPECT_EQ(store.readInteger("", "Visible"), std::nullopt);
    EXPECT_EQ(store.readInteger("Windows/Main", "tab key"), std::nullopt);

    // Subkeys are groups, so other tools see the same layout.
    QSettings plain(file, QSettings::IniFormat);
    // Subkey and name join with "/" into one QSettings key.
    EXPECT_EQ(plain.value(QStringLiteral("Windows/Main/rcNormalPosition_Left")).toInt(), -12);
    EXPECT_EQ(plain.value(QStringLiteral("tab key")).toInt(), 3);
}

// A file edited by hand: text that is no number must read as unreadable.
TEST(NativeSettingsStore, HandEditedValuesReadStrictly)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hand.conf"));
    // "%20" stands for a space in INI keys, and "Info\\Visible" in [Windows] is the key
    // Windows/Info/Visible.
    writeFile(file, "[General]\ntab%20key=2\nis%20autosave=yes\nautosave%20value=1.5\nreopen1=/a, /b\n"
                    "[Windows]\nInfo\\Visible=1\nMain\\Flags=abc\n");
    NativeSettingsStore store(file);
    EXPECT_EQ(store.readInteger("", "tab key"), 2);
    // "yes" is neither an integer nor a boolean, and "1.5" is no integer; each gives std::nullopt
    // rather than a guessed value.
    EXPECT_EQ(store.readInteger("", "is autosave"), std::nullopt);
    EXPECT_EQ(store.readBool("", "is autosave"), std::nullopt);
    EXPECT_EQ(store.readInteger("", "autosave value"), std::nullopt);
    // QSettings reads an unquoted comma as a list separator; the store is expected to return the
    // text whole.
    EXPECT_EQ(store.readString("", "reopen1"), "/a, /b");
    EXPECT_EQ(store.readBool("Windows/Info", "Visible"), true);
    EXPECT_EQ(store.readInteger("Windows/Main", "Flags"), std::nullopt);
    EXPECT_EQ(store.readString("", "missing"), std::nullopt);
}

TEST(NativeSettingsStore, FlushReportsAFileThatCannotBeWritten)
{
    QTemporaryDir dir;
    // "plain" is a file, not a folder, so "plain/settings.conf" cannot be created.
    writeFile(dir.filePath(QStringLiteral("plain")), "x");
    NativeSettingsStore store(dir.filePath(QStringLiteral("plain/settings.conf")));
    store.writeInteger("", "tab key", 1);
    // The write above raises no error; only flush reports the failure.
    EXPECT_FALSE(store.flush());
}

TEST(NativeSettingsStore, SettingsRoundTripAndAMissingCountResets)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Vormatic.conf"));
    {
        vm::Settings s("/opt/vm");
        s.setGroupDownloadMode(2);
        s.setUploadInCard(true);
        s.recentFiles().add("/home/анна/a.vmd");
        NativeSettingsStore store(file);
        ASSERT_TRUE(s.save(store));
    }
    {
        NativeSettingsStore store(file);
        vm::Settings s("/opt/vm");
        ASSERT_TRUE(s.load(store));
        EXPECT_EQ(s.groupDownloadMode(), 2);
        // The path reads back with its ASCII letters in upper case while the Cyrillic ones stay as
        // written.
        EXPECT_EQ(s.recentFiles().entries(), std::vector<std::string> {"/HOME/анна/A.VMD"});
    }
    {
        QSettings plain(file, QSettings::IniFormat);
        // Removed through plain QSettings so the other saved values stay in the file.
        plain.remove(QStringLiteral("reopen count"));
    }
    NativeSettingsStore store(file);
    vm::Settings s("/opt/vm");
    // Without "reopen count" load reports failure; the saved mode 2 and the recent file do not
    // come back.
    EXPECT_FALSE(s.load(store));
    EXPECT_EQ(s.groupDownloadMode(), 0);
    EXPECT_EQ(s.recentFiles().count(), 0);
    EXPECT_TRUE(s.isUploadInCard());
}

// The program's own store goes to Brisko/Vormatic.conf in the user's configuration folder.
TEST(NativeSettingsStore, ProgramStoreLivesUnderBriskoVormatic)
{
    QTemporaryDir config;
    // Set before the default store is made, so its file lands in the temporary folder.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    {
        NativeSettingsStore store;
        store.writeInteger("", "reopen count", 0);
        store.writeString("", "ExePath", "/srv/vm");
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(store.location(), config.filePath(QStringLiteral("Brisko/Vormatic.conf")));
        // The stored ExePath comes back with a "/" appended.
        EXPECT_EQ(vm::programExePath(store), "/srv/vm/");
        store.writeString("", "ExePath", "");
        // An empty ExePath falls back to the application's own folder plus "/".
        EXPECT_EQ(vm::programExePath(store), QCoreApplication::applicationDirPath().toStdString() + "/");
    }
    EXPECT_TRUE(QFile::exists(config.filePath(QStringLiteral("Brisko/Vormatic.conf"))));
}
