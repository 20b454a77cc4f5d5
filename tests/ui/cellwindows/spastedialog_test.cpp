/*
 * Tests the special paste dialog. It reads categories and their named entries from spaste.ini in
 * the program folder, and through a layout window's SpecialPaste it writes the chosen entry into
 * the viewed level of every selected key. The fixture makes a temporary program folder. writeTable
 * must put the table there before makeDialog, because the lists are already filled, or left empty,
 * right after the dialog is constructed. The tests cover list order and when OK is enabled, a
 * missing or unreadable table, and the result of each way of choosing or cancelling.
 */
#include "cellwindowsfixture.h"

#include "core/shell/prompter.h"
#include "modalanswer.h"
#include "scriptedprompter.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tfmspaste.h"
#include "ui/editor/tvm2grid.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

using namespace vm;
using namespace vm::test;

namespace {

// Three categories in file order, the last with no entries; the line starting with a semicolon
// must not appear in either list, and 'плохо' holds a character that is not a hex digit.
const char* const kTable = "; ready-made keys\n"
                           "[Буквы]\n"
                           "a=1CFFF01CFFletter a\n"
                           "b=32FFF032FF\n"
                           "[Служебные]\n"
                           "пусто=FF\n"
                           "плохо=1CFF1G\n"
                           "[Пустая]\n";

// A single click selects the row; with twice set, a double click follows, which the paste tests
// use to accept an entry without OK.
void clickRow(QListWidget* list, int row, bool twice = false)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // The click goes to the viewport at the item's centre, so the list's own mouse handling runs.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

class SpecialPaste : public CellWindowsTest
{
protected:
    void SetUp() override
    {
        CellWindowsTest::SetUp();
        ASSERT_TRUE(mProgramDir.isValid());
    }

    void writeTable(const QByteArray& text)
    {
        QFile file(mProgramDir.filePath(QStringLiteral("spaste.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    std::unique_ptr<TfmSpecialPaste> makeDialog()
    {
        // The program folder path with a trailing slash, passed as a std::string.
        auto dialog = std::make_unique<TfmSpecialPaste>((mProgramDir.path() + QLatin1Char('/')).toStdString());
        dialog->SetPrompter(&mPrompter);
        return dialog;
    }

    QTemporaryDir mProgramDir;
    ScriptedPrompter mPrompter;
};

TEST_F(SpecialPaste, CategoriesFillTheActionListInFileOrder)
{
    writeTable(kTable);
    auto dialog = makeDialog();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Специальная вставка"));
    // Categories keep the file's order.
    EXPECT_EQ(rows(dialog->Categories()), QStringList({"Буквы", "Служебные", "Пустая"}));
    // The first category starts selected, so its entries are listed at once.
    EXPECT_EQ(dialog->Categories()->currentRow(), 0);
    EXPECT_EQ(rows(dialog->Actions()), QStringList({"a", "b"}));
    EXPECT_FALSE(dialog->OkButton()->isEnabled()) << "no action chosen yet";

    clickRow(dialog->Actions(), 1);
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    clickRow(dialog->Categories(), 1);
    EXPECT_EQ(rows(dialog->Actions()), QStringList({"пусто", "плохо"}));
    EXPECT_FALSE(dialog->OkButton()->isEnabled()) << "the action chosen before belongs to another category";
    clickRow(dialog->Categories(), 2);
    EXPECT_TRUE(rows(dialog->Actions()).isEmpty());
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
}

TEST_F(SpecialPaste, WithoutTheTableFileBothListsAreEmpty)
{
    // No table was written into the folder.
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->Categories()->count(), 0);
    EXPECT_EQ(dialog->Actions()->count(), 0);
    answerNextModal<TfmSpecialPaste>([](TfmSpecialPaste* d) {
        // OK is not available without an action; the dialog stays until it is cancelled.
        QTest::mouseClick(d->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d->CancelButton(), Qt::LeftButton);
    });
    // Cancel yields no value, and a missing file raises no prompt, unlike the unreadable one
    // below.
    EXPECT_EQ(dialog->Execute(), std::nullopt);
    EXPECT_TRUE(mPrompter.AskedList().empty());
}

TEST_F(SpecialPaste, ATableThatCannotBeReadIsReportedAndLeavesTheListsEmpty)
{
    // A directory with the table's name exists but cannot be read as a file.
    ASSERT_TRUE(QDir(mProgramDir.path()).mkdir(QStringLiteral("spaste.ini")));
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->Categories()->count(), 0);
    answerNextModal<TfmSpecialPaste>([](TfmSpecialPaste* d) { QTest::mouseClick(d->CancelButton(), Qt::LeftButton); });
    EXPECT_EQ(dialog->Execute(), std::nullopt);
    ASSERT_EQ(mPrompter.AskedList().size(), 1u);
    // The error text must name the table file.
    EXPECT_NE(mPrompter.AskedList()[0].Text.find("spaste.ini"), std::string::npos) << mPrompter.AskedList()[0].Text;
    EXPECT_EQ(mPrompter.AskedList()[0].Caption, "Ошибка");
    EXPECT_EQ(mPrompter.AskedList()[0].Icon, PromptIcon::Error);
}

// The selected keys after the dialog: each case chooses an action one way and names what level 2
// of every selected key then holds.
TEST_F(SpecialPaste, TheChosenActionReplacesTheViewedLevelOfTheSelectedKeys)
{
    writeTable(kTable);
    struct Case {
        const char* Name;
        int ViewLevel;
        std::function<void(TfmSpecialPaste*)> Choose;
        bool Pasted;
        std::string Press, Release, Note;
        // Left empty when the case expects no prompt.
        std::string Message = {};
    } cases[] = {
        {"OK on the first action", 2,
         [](TfmSpecialPaste* d) {
             clickRow(d->Actions(), 0);
             QTest::mouseClick(d->OkButton(), Qt::LeftButton);
         },
         true, "1C", "F01C", "letter a"},
        {"double click", 2, [](TfmSpecialPaste* d) { clickRow(d->Actions(), 1, true); }, true, "32", "F032", ""},
        {"all levels viewed", 4, [](TfmSpecialPaste* d) { clickRow(d->Actions(), 1, true); }, true, "32", "F032",
         ""},
        {"FF alone still sets autorepeat", 2,
         [](TfmSpecialPaste* d) {
             clickRow(d->Categories(), 1);
             clickRow(d->Actions(), 0, true);
         },
         true, "", "", ""},
        {"Cancel", 2,
         [](TfmSpecialPaste* d) {
             clickRow(d->Actions(), 0);
             QTest::mouseClick(d->CancelButton(), Qt::LeftButton);
         },
         false, "", "", ""},
        {"malformed pair", 2,
         [](TfmSpecialPaste* d) {
             clickRow(d->Categories(), 1);
             clickRow(d->Actions(), 1, true);
         },
         false, "", "", "", "Ошибочный формат файла.\n\r(SPASTE.INI)"},
    };
    auto dialog = makeDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        mPrompter.ClearAsked();
        // The dialog is reused across cases, so the first category is selected again each time.
        dialog->Categories()->setCurrentRow(0);
        // A fresh window and document for each case.
        TfmGrid window(std::make_unique<TVM2Document>());
        window.SetPrompter(&mPrompter);
        TVM2Document& doc = *window.Document();
        // (2,2) holds level 0 and a longer level 2 that the paste replaces; (3,2) is empty; (4,2) is
        // outside the selection.
        putMacro(doc, 2, 2, 0, "15", "F015", "ноль");
        putMacro(doc, 2, 2, 2, "242424", "F024", "старое");
        putMacro(doc, 4, 2, 2, "24");
        doc.SetModified(false);
        window.Grid()->SetViewLevel(c.ViewLevel);
        window.Grid()->SelectRange(2, 2, 3, 2);

        answerNextModal<TfmSpecialPaste>(c.Choose);
        window.SpecialPaste(*dialog);

        // After every way of choosing or cancelling, the dialog is closed.
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(doc.Modified(), c.Pasted);
        if (c.Message.empty()) {
            EXPECT_TRUE(mPrompter.AskedList().empty());
        } else {
            ASSERT_EQ(mPrompter.AskedList().size(), 1u);
            EXPECT_EQ(mPrompter.AskedList()[0].Text, c.Message);
            EXPECT_EQ(mPrompter.AskedList()[0].Caption, "Ошибка");
            EXPECT_EQ(mPrompter.AskedList()[0].Icon, PromptIcon::Error);
        }
        // View level 4 means levels 0 to 3 all receive the entry; otherwise only level 2 does.
        const std::vector<int> levels = c.ViewLevel == 4 ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{2};
        for (int column : {2, 3}) {
            const TMacroButton* key = doc.GetKey(column, 2);
            // When nothing is pasted, (3,2) still has no key and (2,2) keeps its old level 2.
            if (!c.Pasted) {
                EXPECT_EQ(key != nullptr, column == 2);
                if (key) {
                    EXPECT_EQ(key->Levels[2].Codes[0], hexCodes("242424"));
                }
                continue;
            }
            ASSERT_NE(key, nullptr) << column;
            // The paste makes the key a macro key, even in the cell that had none.
            EXPECT_EQ(key->Func, kFuncMacro);
            for (int level : levels) {
                const TMacros& data = key->Levels[std::size_t(level)];
                EXPECT_EQ(data.Codes[0], hexCodes(c.Press)) << column << "/" << level;
                EXPECT_EQ(data.Codes[1], hexCodes(c.Release)) << column << "/" << level;
                EXPECT_EQ(data.Note, cp(c.Note)) << column << "/" << level;
                // Repeat is 1 in every pasted case, including the entry whose codes are empty.
                EXPECT_EQ(data.Repeat, 1) << column << "/" << level;
            }
        }
        // Level 0 of (2,2) can only be checked as untouched when a single level was viewed.
        if (c.Pasted && c.ViewLevel == 2) {
            EXPECT_EQ(doc.GetKey(2, 2)->Levels[0].Codes[0], hexCodes("15")) << "other levels stay";
        }
        EXPECT_EQ(doc.GetKey(4, 2)->Levels[2].Codes[0], hexCodes("24")) << "outside the selection";
    }
}

} // namespace
