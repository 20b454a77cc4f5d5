/*
 * Exercises opening layouts: start-up with and without files, the Open command and its dialog,
 * reopening a file that is already open, read failures, and the recent-files list and menu. Tests
 * mostly use the window the fixture builds; one builds its own TfmMain with context(true) for
 * paths that ignore case. Answers are queued in prompter, dialogs and passwords before each
 * action. The captions, the recent list and the recorded questions are checked afterwards.
 */
#include "fileflowsfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "ui/shell/tmainactions.h"

namespace {

using vm::PromptAnswer;

// Open filter offering two extensions with .vmd first; the dialog's default extension is expected
// to be *.vmd.
const char* const kOpenFilter =
    "Раскладка Vormatic 2.0 (*.vmd)|*.vmd|Раскладка Vormatic 1.5 (*.vmo)|*.vmo|Все файлы (*.*)|*.*";

TEST_F(FileFlowsTest, StartWithoutFilesMakesOneUntitledLayoutAndNumbersTheNextOnes)
{
    window().Start({});
    // Untitled layouts are numbered from 1 upward, and NewLayout and the acNew action both take
    // the next number.
    EXPECT_EQ(captions(), QStringList{"Раскладка1"});
    window().NewLayout();
    window().Actions()->get("acNew")->trigger();
    EXPECT_EQ(captions(), (QStringList{"Раскладка1", "Раскладка2", "Раскладка3"}));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(FileFlowsTest, StartWithFilesOpensEachAndReportsAMissingOneWithoutListingIt)
{
    const QString a = makeLayout("first");
    const QString b = makeLayout("second");
    const QString missing = path("missing.vmd");
    // The missing path sits between two good ones: opening continues past it, and exactly one
    // question reports it.
    window().Start({a, missing, b});
    EXPECT_EQ(captions(), (QStringList{"first", "second"}));
    ASSERT_EQ(prompter.asked.size(), 1u);
    // The message is the read-error text, then "\n\r" (newline before carriage return), then the
    // path in parentheses.
    EXPECT_EQ(prompter.asked[0].text, "Ошибка чтения из файла.\n\r(" + missing.toStdString() + ")");
    EXPECT_EQ(prompter.asked[0].caption, "Ошибка");
    EXPECT_EQ(prompter.asked[0].icon, vm::PromptIcon::Error);
    // Neither the opened files nor the missing one are added to the recent list at start-up.
    EXPECT_TRUE(recent().empty());
    // The counter stays 0 because no untitled layout is made when files are given.
    EXPECT_EQ(window().NewLayoutCounter(), 0);
}

TEST_F(FileFlowsTest, OpenCommandShowsItsDialogAndReplacesTheUntouchedUntitledLayout)
{
    const QString a = makeLayout("alpha");
    window().Start({});
    dialogs.answers.push_back({a, {}});
    window().Actions()->get("acOpen")->trigger();
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_FALSE(dialogs.calls[0].save);
    EXPECT_EQ(dialogs.calls[0].filter, QString::fromUtf8(kOpenFilter));
    EXPECT_EQ(dialogs.calls[0].defaultExt, QStringLiteral("*.vmd"));
    // The open dialog starts in the layouts folder taken from settings.
    EXPECT_EQ(dialogs.calls[0].initialDir, QString::fromStdString(settings.layoutsPath()));
    EXPECT_EQ(captions(), QStringList{"alpha"});
    // The content is checked as well as the caption.
    EXPECT_EQ(noteOf(window().LayoutWindows()[0]), "alpha");

    // An edited untitled layout stays; a cancelled dialog does nothing.
    window().NewLayout()->Document()->SetModified(true);
    dialogs.answers.push_back({QString(), {}});
    window().OpenCommand();
    dialogs.answers.push_back({makeLayout("beta"), {}});
    window().OpenCommand();
    // Раскладка1 was already replaced by alpha, so the edited layout keeps number 2 and beta is
    // added after it.
    EXPECT_EQ(captions(), (QStringList{"alpha", "Раскладка2", "beta"}));
}

// Only the layout the program made at start-up gives way; a blank one the user asked for stays, though
// it is as untitled and untouched.
TEST_F(FileFlowsTest, OpeningAFileKeepsAnUntitledLayoutTheUserMade)
{
    window().Start({});
    window().Actions()->get("acNew")->trigger();
    ASSERT_FALSE(window().ActiveLayout()->Document()->Modified());
    dialogs.answers.push_back({makeLayout("alpha"), {}});
    window().OpenCommand();
    // Both untitled layouts stay: the active one was made by the user, and the start-up one is not
    // active.
    EXPECT_EQ(captions(), (QStringList{"Раскладка1", "Раскладка2", "alpha"}));

    // The start-up layout, active again and still untouched, is the one that goes.
    window().MdiArea()->setActiveSubWindow(window().MdiArea()->subWindowList(QMdiArea::CreationOrder)[0]);
    dialogs.answers.push_back({makeLayout("beta"), {}});
    window().OpenCommand();
    EXPECT_EQ(captions(), (QStringList{"Раскладка2", "alpha", "beta"}));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(FileFlowsTest, OpeningAnOpenFileDoesNothingUnlessItWasEditedAndTheUserGoesBackToTheFile)
{
    const QString a = makeLayout("alpha");
    window().Start({a});
    // Reopening an unedited open file asks nothing and adds no window.
    window().OpenPath(a);
    EXPECT_EQ(captions(), QStringList{"alpha"});
    EXPECT_TRUE(prompter.asked.empty());

    vm::TfmGrid* first = window().LayoutWindows()[0];
    // Both the content and the modified flag change, so a reload can be told apart by the note.
    first->Document()->PutNote(1, 1, std::make_unique<vm::TCellNote>(vm::TCellNote{"edited", {}}));
    first->Document()->SetModified(true);
    // No keeps the edited document as it is.
    prompter.answers = {PromptAnswer::No};
    window().OpenPath(a);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Файл " + a.toStdString() + " уже открыт. Вернуться к сохраненному файлу?");
    EXPECT_EQ(prompter.asked[0].caption, "Внимание");
    EXPECT_EQ(prompter.asked[0].buttons, vm::PromptButtons::YesNo);
    EXPECT_EQ(noteOf(window().LayoutWindows()[0]), "edited");

    // Yes reloads the file from disk into the same window: the note is the saved one again and
    // Modified clears.
    prompter.answers = {PromptAnswer::Yes};
    window().OpenPath(a);
    ASSERT_EQ(window().LayoutWindows().size(), 1);
    EXPECT_EQ(noteOf(window().LayoutWindows()[0]), "alpha");
    EXPECT_FALSE(window().LayoutWindows()[0]->Document()->Modified());
    // The path appears once in the recent list despite the repeated opens.
    EXPECT_EQ(recent(), std::vector<std::string>{a.toStdString()});
}

TEST_F(FileFlowsTest, PathsKeepTheirCaseOnACaseSensitiveSystem)
{
    const QString lower = makeLayout("same");
    QString upper = lower;
    // A second file whose name differs only in letter case; on a case-sensitive system the two
    // open as distinct layouts.
    upper.replace("same.vmd", "SAME.vmd");
    QFile::copy(lower, upper);
    window().Start({lower});
    window().OpenPath(upper);
    EXPECT_EQ(captions(), (QStringList{"same", "SAME"}));
    window().CloseAll();
    // After CloseAll the two paths are separate entries, upper before lower.
    EXPECT_EQ(recent(), (std::vector<std::string>{upper.toStdString(), lower.toStdString()}));
}

TEST_F(FileFlowsTest, ReadFailuresKeepOrDropTheRecentEntryAsTheirTableSays)
{
    // This file is protected by the password "Secret"; the wrong-password case differs from it
    // only in letter case.
    const QString locked = makeLayout("locked", "Secret");
    const QString broken = path("broken.vmd");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // An empty file ends inside the header.
    }
    struct Case {
        const char* name;
        QString file;
        std::deque<std::string> passwords;
        std::string message;  // empty: none
        bool staysInRecent;
    } cases[] = {
        {"wrong password", locked, {"secret"},
         "Указан неверный пароль. Не удается открыть раскладку.\n\r(" + locked.toStdString() + ")", true},
        {"password not given", locked, {""}, "", false},
        {"format error", broken, {}, "Ошибка чтения из файла.\n\r(" + broken.toStdString() + ")", false},
    };
    window().Start({});
    // Marking the start-up layout modified keeps it from being replaced, so every case can expect
    // the captions to stay {"Раскладка1"}.
    window().LayoutWindows()[0]->Document()->SetModified(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry is seeded before each open so the case can check whether the failure removes
        // it.
        settings.recentFiles().add(c.file.toStdString());
        prompter.asked.clear();
        passwords.answers = c.passwords;
        window().OpenPath(c.file);
        EXPECT_EQ(captions(), QStringList{"Раскладка1"});
        if (c.message.empty()) {
            EXPECT_TRUE(prompter.asked.empty());
        } else {
            ASSERT_EQ(prompter.asked.size(), 1u);
            EXPECT_EQ(prompter.asked[0].text, c.message);
            EXPECT_EQ(prompter.asked[0].caption, "Ошибка");
        }
        EXPECT_EQ(!recent().empty(), c.staysInRecent);
        // Clearing between cases keeps one case's entry from hiding another's outcome.
        settings.recentFiles().clear();
    }

    // The correct password opens the file beside the kept layout.
    passwords.answers = {"Secret"};
    window().OpenPath(locked);
    EXPECT_EQ(captions(), (QStringList{"Раскладка1", "locked"}));
}

TEST_F(FileFlowsTest, RecentMenuListsTheFilesAndOpensThem)
{
    window().Start({});
    // An empty list shows one disabled placeholder item.
    ASSERT_EQ(window().RecentMenu()->actions().size(), 1);
    EXPECT_EQ(window().RecentMenu()->actions()[0]->text(), QStringLiteral("(пусто)"));
    EXPECT_FALSE(window().RecentMenu()->actions()[0]->isEnabled());

    const QString a = makeLayout("alpha");
    const QString b = makeLayout("beta");
    window().AddRecentFile(a);
    window().AddRecentFile(b);
    const QList<QAction*> items = window().RecentMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    // Entries are newest first with an &-numbered accelerator, and each action's data holds its
    // 1-based position.
    EXPECT_EQ(items[0]->text(), "&1 " + b);
    EXPECT_EQ(items[1]->text(), "&2 " + a);
    EXPECT_EQ(items[1]->data().toInt(), 2);
    items[1]->trigger();
    EXPECT_EQ(captions(), QStringList{"alpha"});
}

TEST_F(FileFlowsTest, RecentListHoldsTenEntriesWithoutDuplicates)
{
    window().Start({});
    // Adding f1 to f12 keeps the ten newest, f12 down to f3. Adding f5 again moves it to the front
    // instead of duplicating it, giving f5, f12, f11, f10, f9, f8, f7, f6, f4, f3, which is still
    // ten entries.
    for (int i = 1; i <= 12; ++i)
        window().AddRecentFile(path(QStringLiteral("f%1.vmd").arg(i)));
    window().AddRecentFile(path("f5.vmd"));
    std::vector<std::string> expected{path("f5.vmd").toStdString()};
    for (int i = 12; i >= 3; --i)
        if (i != 5)
            expected.push_back(path(QStringLiteral("f%1.vmd").arg(i)).toStdString());
    EXPECT_EQ(recent(), expected);
    EXPECT_EQ(window().RecentMenu()->actions().size(), 10);
}

TEST_F(FileFlowsTest, WhereCaseIsIgnoredRecentPathsAreUpperCasedAndMatchInAnyCase)
{
    // context(true) builds a window for a system that ignores letter case in paths.
    mWindow = std::make_unique<vm::TfmMain>(context(true));
    window().AddRecentFile("c:\\Layouts\\Shop.vmd");
    window().AddRecentFile("C:\\LAYOUTS\\shop.VMD");
    // Both spellings fold into one entry, stored in upper case.
    EXPECT_EQ(recent(), std::vector<std::string>{"C:\\LAYOUTS\\SHOP.VMD"});
    // Removal matches the entry whatever the case of the given path.
    window().RemoveRecentFile("c:\\layouts\\SHOP.vmd");
    EXPECT_TRUE(recent().empty());
}

} // namespace
