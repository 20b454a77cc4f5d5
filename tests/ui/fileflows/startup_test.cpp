// The untitled layout made at start-up gives way, while untouched, to a layout made from a template, the
// wizard or a JSON import, as it does to an opened file; whatever makes no new layout keeps it.
#include "fileflowsfixture.h"

#include "modalanswer.h"

#include "core/model/layoutjson.h"
#include "ui/shell/tfmnew.h"
#include "ui/shell/tfmwizardmain.h"
#include "ui/shell/tmainactions.h"
#include "ui/shell/tstatuspanel.h"

#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

struct Way {
    const char* name;
    std::function<void()> run;
    std::string note;  // the note at 1,1 of what it made
};

class StartupLayoutTest : public FileFlowsTest
{
protected:
    void SetUp() override
    {
        FileFlowsTest::SetUp();
        ASSERT_TRUE(QDir(mFolder.path()).mkpath(QStringLiteral("TEMPLATE")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VM_BIN_DIR "/TEMPLATE/CASH64.VMD"), path("TEMPLATE/CASH.VMD")));
        write(path("template.ini"), "[Templates]\nКассовый аппарат=CASH\nНет такого=MISSING\n");
        vm::TVM2Document source;
        source.PutNote(1, 1, std::make_unique<vm::TCellNote>(vm::TCellNote{"imported", {}}));
        write(path("in.json"), QByteArray::fromStdString(vm::LayoutToJson(source)));
        write(path("broken.json"), "{\"Keys\": [");
        vm::TVM2Document shipped;
        ASSERT_TRUE(shipped.LoadFromFile(path("TEMPLATE/CASH.VMD").toStdString()).IsOk());
        ASSERT_NE(shipped.GetNote(1, 1), nullptr);
        mTemplateNote = shipped.GetNote(1, 1)->Note;
    }

    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // A fresh main window, started without files: the start-up layout "Раскладка1".
    vm::TfmGrid* start()
    {
        mWindow.reset();
        prompter.asked.clear();
        window().Start({});
        return window().ActiveLayout();
    }

    void trigger(const char* action) { window().Actions()->get(action)->trigger(); }

    // "Созд&ать" with the chooser answered: OK on entry `row`, or Cancel.
    void fromTemplate(int row, bool ok = true)
    {
        answerNextModal<vm::TfmNew>([row, ok](vm::TfmNew* chooser) {
            chooser->List()->setCurrentRow(row);
            QTest::mouseClick(ok ? chooser->OkButton() : chooser->CancelButton(), Qt::LeftButton);
        });
        trigger("acExtNew");
    }

    void wizard(bool ok)
    {
        answerNextModal<vm::TfmWizardMain>([ok](vm::TfmWizardMain* w) {
            QTest::mouseClick(ok ? w->FinishButton() : w->CancelButton(), Qt::LeftButton);
        });
        trigger("acWizard");
    }

    // "Импорт из JSON..." with the file dialog answered (empty: Cancel).
    void import(const QString& file)
    {
        dialogs.answers.push_back({file, {}});
        runFileMenuItem(window(), "acImportJson");
    }

    QMdiSubWindow* subOf(const vm::TfmGrid* layout)
    {
        for (QMdiSubWindow* sub : window().MdiArea()->subWindowList())
            if (sub->widget() == layout)
                return sub;
        return nullptr;
    }

    // The three ways to a new layout besides the blank one, each succeeding.
    std::vector<Way> ways()
    {
        return {
            {"template", [this] { fromTemplate(0); }, mTemplateNote},
            {"wizard", [this] { wizard(true); }, ""},
            {"JSON import", [this] { import(path("in.json")); }, "imported"},
        };
    }

    std::string mTemplateNote;
};

TEST_F(StartupLayoutTest, EachWayToANewLayoutReplacesTheUntouchedStartupLayoutInItsPlace)
{
    for (const Way& way : ways()) {
        SCOPED_TRACE(way.name);
        vm::TfmGrid* startup = start();
        const QRect place = subOf(startup)->geometry();
        way.run();

        ASSERT_EQ(window().LayoutWindows().size(), 1);
        vm::TfmGrid* made = window().LayoutWindows()[0];
        EXPECT_NE(made, startup);
        EXPECT_EQ(window().ActiveLayout(), made);
        // Numbered as it would be beside the start-up layout: the start-up layout took number 1.
        EXPECT_EQ(made->windowTitle(), QStringLiteral("Раскладка2"));
        EXPECT_EQ(noteOf(made), way.note);
        EXPECT_TRUE(made->Document()->FileName().empty());
        // It stands where the start-up layout stood, and the status bar speaks of it.
        EXPECT_EQ(subOf(made)->geometry(), place);
        EXPECT_EQ(window().StatusPanel(1)->text(), QStringLiteral("Клавиша (1,1)"));
        EXPECT_TRUE(prompter.asked.empty());
    }
}

// The place of a maximized or minimized start-up layout is no place for a layout window of its own.
TEST_F(StartupLayoutTest, AMaximizedStartupLayoutLeavesTheNewOneMaximizedAMinimizedOneLeavesItWhole)
{
    for (const bool maximized : {true, false}) {
        SCOPED_TRACE(maximized ? "maximized" : "minimized");
        vm::TfmGrid* startup = start();
        window().show();
        if (maximized)
            subOf(startup)->showMaximized();
        else
            subOf(startup)->showMinimized();
        fromTemplate(0);
        ASSERT_EQ(window().LayoutWindows().size(), 1);
        const QMdiSubWindow* made = subOf(window().LayoutWindows()[0]);
        EXPECT_EQ(made->isMaximized(), maximized);
        EXPECT_FALSE(made->isMinimized());
        EXPECT_GE(made->width(), 250);
        EXPECT_GE(made->height(), 250);
    }
}

TEST_F(StartupLayoutTest, AnEditedOrInactiveStartupLayoutStaysBesideTheNewOne)
{
    for (const Way& way : ways()) {
        SCOPED_TRACE(way.name);
        start()->Document()->SetModified(true);
        way.run();
        EXPECT_EQ(captions(), (QStringList{"Раскладка1", "Раскладка2"}));

        // Untouched but no longer active: the user went on to another layout.
        vm::TfmGrid* startup = start();
        trigger("acNew");
        way.run();
        EXPECT_EQ(window().LayoutWindows().size(), 3);
        EXPECT_TRUE(window().LayoutWindows().contains(startup));
    }
}

TEST_F(StartupLayoutTest, WhatMakesNoNewLayoutKeepsTheStartupLayout)
{
    struct Case {
        const char* name;
        std::function<void()> run;
        QStringList captions;
        std::size_t messages;
    };
    const Case cases[] = {
        {"plain new", [this] { trigger("acNew"); }, {"Раскладка1", "Раскладка2"}, 0},
        {"template chooser cancelled", [this] { fromTemplate(0, false); }, {"Раскладка1"}, 0},
        {"template missing", [this] { fromTemplate(1); }, {"Раскладка1"}, 1},
        {"wizard cancelled", [this] { wizard(false); }, {"Раскладка1"}, 0},
        {"import cancelled", [this] { import(QString()); }, {"Раскладка1"}, 0},
        {"import failed", [this] { import(path("broken.json")); }, {"Раскладка1"}, 1},
        {"open failed", [this] { window().OpenPath(path("missing.vmd")); }, {"Раскладка1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vm::TfmGrid* startup = start();
        c.run();
        EXPECT_EQ(captions(), c.captions);
        EXPECT_TRUE(window().LayoutWindows().contains(startup));
        EXPECT_EQ(prompter.asked.size(), c.messages);
    }
}

// "Созд&ать" without a template list makes a blank layout, as "Создать" does: the start-up one stays.
TEST_F(StartupLayoutTest, TemplateCommandWithoutTemplatesKeepsTheStartupLayout)
{
    ASSERT_TRUE(QFile::remove(path("template.ini")));
    start();
    trigger("acExtNew");
    EXPECT_EQ(captions(), (QStringList{"Раскладка1", "Раскладка2"}));
}

} // namespace
