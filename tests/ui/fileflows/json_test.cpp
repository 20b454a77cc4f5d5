/*
 * Drives the JSON export and import commands of the file menu through the FileFlowsTest fixture,
 * whose file dialogs and prompter answer from queues filled before each command. Each test pushes
 * one dialog answer, runs the menu item by its action name, and then checks the recorded dialog
 * call and any recorded question. Expected texts come from the same library functions the program
 * calls: LayoutToJson, SaveFailureMessage, OpenFailureMessage and LayoutFromJson. A change to
 * those functions' wording therefore moves the program and the expectations together.
 */
#include "fileflowsfixture.h"

#include "core/model/layoutjson.h"
#include "core/model/tmacrobutton.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace {

// Filter in the form of pipe-separated description and pattern pairs. It is compared exactly,
// after UTF-8 decoding, with what the command passed to the dialog, so its wording and spacing
// must match the program's.
const char* const kJsonFilter = "Раскладка в JSON (*.json)|*.json|Все файлы (*.*)|*.*";

// Reads a whole file for comparison. A failed open is only a non-fatal failure naming the path,
// and the empty result then makes the caller's comparison fail as well.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Returns void because ASSERT_TRUE may only be used in a void function. A failed open ends this
// helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST_F(FileFlowsTest, ExportToJsonWritesTheCommandLineToolsTextOfTheActiveLayout)
{
    window().Start({});
    window().OpenPath(makeLayout(QStringLiteral("shop")));
    vm::TfmGrid* layout = window().ActiveLayout();
    ASSERT_NE(layout, nullptr);
    const QString target = path("shop.json");
    // One queued answer: the save dialog returns target, with no callback while it is open.
    dialogs.answers.push_back({target, {}});
    runFileMenuItem(window(), "acExportJson");

    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_TRUE(dialogs.calls[0].save);
    EXPECT_EQ(dialogs.calls[0].filter, QString::fromUtf8(kJsonFilter));
    EXPECT_EQ(dialogs.calls[0].defaultExt, QStringLiteral("*.json"));
    // The proposed name is the caption "shop", not a path or a name with an extension.
    EXPECT_EQ(dialogs.calls[0].proposedName, QStringLiteral("shop"));
    // The written bytes must equal what LayoutToJson produces for the same document.
    EXPECT_EQ(readAll(target).toStdString(), vm::LayoutToJson(*layout->Document()));
    // A successful export asks and reports nothing.
    EXPECT_TRUE(prompter.asked.empty());
    // Exporting is not saving: the layout keeps its file and state.
    EXPECT_FALSE(layout->Document()->Modified());
}

TEST_F(FileFlowsTest, ExportToJsonCancelledWritesNothingAndAFailureIsShown)
{
    window().Start({});
    // An empty path stands for Cancel, and Cancel brings no message.
    dialogs.answers.push_back({QString(), {}});
    runFileMenuItem(window(), "acExportJson");
    EXPECT_TRUE(prompter.asked.empty());

    // A file inside a folder that does not exist cannot be opened for writing, so this answer
    // drives the failure branch.
    const QString unwritable = path("no-such-folder/out.json");
    dialogs.answers.push_back({unwritable, {}});
    runFileMenuItem(window(), "acExportJson");
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, vm::SaveFailureMessage(unwritable.toStdString()));
    EXPECT_EQ(prompter.asked[0].caption, "Ошибка");
    EXPECT_EQ(prompter.asked[0].icon, vm::PromptIcon::Error);
}

TEST_F(FileFlowsTest, ImportFromJsonOpensANewModifiedUntitledLayout)
{
    window().Start({});
    vm::TVM2Document source;
    // A note at (3, 2) and a key with a one-byte code on level 1 give the round trip more to carry
    // than an empty document.
    source.PutNote(3, 2, std::make_unique<vm::TCellNote>(vm::TCellNote{"Total", "till"}));
    auto key = std::make_unique<vm::TMacroButton>();
    key->Func = 0;
    // The length argument keeps the string at exactly one byte, whatever that byte is.
    key->Levels[1].Codes[0] = std::string("\x1C", 1);
    source.PutKey(2, 5, std::move(key));
    const QString json = path("in.json");
    // The input is written by the program's own exporter, so only the import side is under test.
    writeFile(json, QByteArray::fromStdString(vm::LayoutToJson(source)));

    dialogs.answers.push_back({json, {}});
    runFileMenuItem(window(), "acImportJson");
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_FALSE(dialogs.calls[0].save);
    EXPECT_EQ(dialogs.calls[0].filter, QString::fromUtf8(kJsonFilter));
    EXPECT_TRUE(prompter.asked.empty());

    // It took the place of the untouched start-up layout.
    EXPECT_EQ(captions(), QStringList{"Раскладка2"});
    vm::TfmGrid* imported = window().ActiveLayout();
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->windowTitle(), QStringLiteral("Раскладка2"));
    // The imported layout has no file name and counts as modified.
    EXPECT_TRUE(imported->Document()->FileName().empty());
    EXPECT_TRUE(imported->Document()->Modified());
    // Comparing the re-exported JSON checks the whole content round trip at once, not single
    // cells.
    EXPECT_EQ(vm::LayoutToJson(*imported->Document()), vm::LayoutToJson(source));
}

TEST_F(FileFlowsTest, ImportFromJsonShowsTheConversionsErrorsAndOpensNothing)
{
    window().Start({});
    struct Case {
        const char* name;
        QByteArray text;  // null: no such file
    };
    // The cases are a syntax error, well-formed JSON that LayoutFromJson still rejects (column
    // 300), and a file that is never written.
    const Case cases[] = {
        {"broken.json", QByteArray("{\"Keys\": [")},
        {"range.json", QByteArray("{\"Keys\": [{\"Column\": 300, \"Row\": 1}]}")},
        {"missing.json", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Questions from the previous case are cleared so that the count of one below holds per
        // case.
        prompter.asked.clear();
        const QString file = path(QString::fromLatin1(c.name));
        std::string expected;
        // A null QByteArray, not merely an empty one, marks the case in which no file is written;
        // the expected text is then the open-failure message for a file error.
        if (c.text.isNull()) {
            expected = vm::OpenFailureMessage(vm::FileOutcome::FileError, file.toStdString());
        } else {
            writeFile(file, c.text);
            vm::TVM2Document scratch;
            // The expected text comes from the converter's own error output, and ASSERT_FALSE also
            // confirms that the input really is rejected.
            ASSERT_FALSE(vm::LayoutFromJson(c.text.toStdString(), scratch, expected));
        }
        dialogs.answers.push_back({file, {}});
        runFileMenuItem(window(), "acImportJson");
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].text, expected);
        EXPECT_EQ(prompter.asked[0].caption, "Ошибка");
        // A failed import leaves the window count at one.
        EXPECT_EQ(window().LayoutWindows().size(), 1);
    }
}

} // namespace
