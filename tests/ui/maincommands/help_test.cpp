// F1: the compiled help where it is installed, the program's own pages otherwise, a message when neither.
#include "../fileflows/fileflowsfixture.h"

#include "ui/shell/tmainactions.h"

#include <QAction>
#include <QFile>

namespace {

class Help : public FileFlowsTest {
protected:
    void put(const QString& name)
    {
        ASSERT_TRUE(QDir(mFolder.path()).mkpath(QFileInfo(path(name)).path()));
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
};

TEST_F(Help, TheCompiledHelpComesFirstThenTheHelpPages)
{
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
    EXPECT_NE(prompter.asked[0].text.find("help/index.html"), std::string::npos);
}

TEST(ShippedHelp, ThePagesAreInTheProgramFolderAndNameTheMainCommands)
{
    QFile file(QStringLiteral(VM_BIN_DIR "/help/index.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* phrase : {"Ctrl+K", "Ctrl+B", "Загрузка", "Чтение", "Очистка памяти", "Тестирование"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;
}

} // namespace
