// F1: the compiled help where it is installed, the program's own pages otherwise, a message when neither.
#include "../fileflows/fileflowsfixture.h"

#include "ui/shell/tmainactions.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace {

// Help files are made in the fixture's folder; path names a file there, the place HelpFile is
// expected to look.
class Help : public FileFlowsTest {
protected:
    void put(const QString& name)
    {
        // Creates the subfolder first, since help/index.html sits in one; the file's content is
        // just one byte.
        ASSERT_TRUE(QDir(mFolder.path()).mkpath(QFileInfo(path(name)).path()));
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
};

TEST_F(Help, TheCompiledHelpComesFirstThenTheHelpPages)
{
    // With no file the result is empty; the pages are found once present, and the compiled help
    // takes over when it appears as well.
    EXPECT_TRUE(window().HelpFile().isEmpty());
    put("help/index.html");
    EXPECT_EQ(window().HelpFile(), path("help/index.html"));
    put("VTOOLS.CHM");
    EXPECT_EQ(window().HelpFile(), path("VTOOLS.CHM"));
}

TEST_F(Help, WithoutAnyHelpF1SaysSo)
{
    window().Actions()->get("acHelp")->trigger();
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].caption, "Ошибка");
    // The message names the path where the pages were looked for.
    EXPECT_NE(prompter.asked[0].text.find("help/index.html"), std::string::npos);
}

// Stands for a help viewer: takes what F1 opens.
class HelpViewer : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // A slot, so that QDesktopServices can call it by name; the moc include at the end builds it.
    void open(const QUrl& url) { opened << url; }
};

TEST_F(Help, F1SaysWhichIsMissingTheHelpOrItsViewer)
{
    struct Case {
        const char* Name;
        QStringList Files;
        bool Viewer;
        std::string Message;  // empty: none
        QString Opened;
    } cases[] = {
        {"nothing", {}, false, "Не найден файл справочной системы.\n(" + path("help/index.html").toStdString() + ")", {}},
        {"help without a viewer", {"help/index.html", "VTOOLS.CHM"}, false,
         "Не найдена программа для просмотра справочной системы.\n(" + path("VTOOLS.CHM").toStdString() + ")", {}},
        {"help with a viewer", {"help/index.html", "VTOOLS.CHM"}, true, "", path("VTOOLS.CHM")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Files are never removed between cases, so the first case, with none, must run before the
        // others.
        for (const QString& file : c.Files)
            put(file);
        prompter.asked.clear();
        HelpViewer viewer;
        if (c.Viewer)
            QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "open");
        window().Actions()->get("acHelp")->trigger();
        // Unset right after the trigger, before viewer goes out of scope, so later cases never
        // reach a destroyed handler.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        if (c.Message.empty()) {
            EXPECT_TRUE(prompter.asked.empty());
            EXPECT_EQ(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(c.Opened)});
        } else {
            ASSERT_EQ(prompter.asked.size(), 1u);
            EXPECT_EQ(prompter.asked[0].text, c.Message);
            EXPECT_EQ(prompter.asked[0].caption, "Ошибка");
        }
    }
}

TEST(ShippedHelp, ThePagesAreInTheProgramFolderAndNameTheMainCommands)
{
    // VM_BIN_DIR is a compile-time string naming the program folder, from which the shipped pages
    // are read.
    QFile file(QStringLiteral(VM_BIN_DIR "/help/index.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* phrase : {"Ctrl+K", "Ctrl+B", "Загрузка", "Чтение", "Очистка памяти", "Тестирование"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;
}

} // namespace

#include "help_test.moc"
