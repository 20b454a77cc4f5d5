/*
 * Tests the layout window's copy-to-levels command. The command copies the viewed level of each
 * selected key onto the levels ticked in the dialog, can clear the viewed level, and records one
 * undo step. The fixture builds a TfmGrid over a fresh document with a scripted prompter and fills
 * two keys. It then clears the modified flag and selects column 1, rows 1 to 2. Each test arms
 * answerNextModal with a callback that operates the dialog while it is modal, then calls Layers
 * with the fixture's single dialog object.
 */
#include "cellwindowsfixture.h"

#include "core/model/undo.h"
#include "modalanswer.h"
#include "scriptedprompter.h"
#include "ui/editor/tfmcopy.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tvm2grid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace vm;
using namespace vm::test;

namespace {

class CopyToLevelsTest : public CellWindowsTest
{
protected:
    void SetUp() override
    {
        CellWindowsTest::SetUp();
        window = std::make_unique<TfmGrid>(std::make_unique<TVM2Document>());
        window->SetPrompter(&prompter);
        // Key (1,1) holds press, release and note on level 1 only; key (2,1) holds a press on
        // level 1 and lies outside the selection.
        putMacro(doc(), 1, 1, 1, "1C", "F01C", "один");
        putMacro(doc(), 2, 1, 1, "32");
        // Cleared so each test can tell whether its own action set the modified flag.
        doc().SetModified(false);
        // The selection covers the filled key (1,1) and the empty cell (1,2).
        window->Grid()->SelectRange(1, 1, 1, 2);
    }

    TVM2Document& doc() { return *window->Document(); }
    // A cell without a key reads as empty levels.
    TMacros level(int column, int row, int l)
    {
        const TMacroButton* key = doc().GetKey(column, row);
        // Levels is indexed directly, so l must be a level index; the tests pass 0 to 3.
        return key ? key->Levels[std::size_t(l)] : TMacros{};
    }

    ScriptedPrompter prompter;
    // One dialog object serves every showing in a test, which is what lets the first test prove
    // that ticks left from an earlier showing are cleared.
    TfmCopy dialog;
    std::unique_ptr<TfmGrid> window;
};

TEST_F(CopyToLevelsTest, EachShowingStartsWithTheViewedLevelDisabledAndNothingTicked)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Копировать на уровень"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), QStringLiteral(" копировать  на уровень  "));
    EXPECT_EQ(dialog.DeleteBox()->text(), QStringLiteral("удалить с активного уровня"));
    // Each pass views one of levels 0 to 3 and expects exactly that box greyed out; level 4 is
    // covered by the last test.
    for (int viewed = 0; viewed < 4; ++viewed) {
        SCOPED_TRACE(viewed);
        // What the previous showing left ticked is forgotten.
        for (int l = 0; l < 4; ++l) {
            dialog.LevelBox(l)->setEnabled(true);
            dialog.LevelBox(l)->setChecked(true);
        }
        dialog.DeleteBox()->setChecked(true);
        window->Grid()->SetViewLevel(viewed);
        answerNextModal<TfmCopy>([&](TfmCopy* d) {
            for (int l = 0; l < 4; ++l) {
                EXPECT_EQ(d->LevelBox(l)->text(), QString::number(l));
                // The tag property carries the level number the box stands for.
                EXPECT_EQ(d->LevelBox(l)->property("tag").toInt(), l);
                EXPECT_EQ(d->LevelBox(l)->isEnabled(), l != viewed) << l;
                EXPECT_FALSE(d->LevelBox(l)->isChecked()) << l;
            }
            EXPECT_FALSE(d->DeleteBox()->isChecked());
            QTest::mouseClick(d->CancelButton(), Qt::LeftButton);
        });
        // Layers runs the dialog modally, and the callback above fires inside that run.
        window->Layers(dialog);
    }
}

TEST_F(CopyToLevelsTest, OkCopiesTheViewedLevelAndUndoTakesItBack)
{
    struct Case {
        const char* Name;
        std::vector<int> Ticked;
        bool Delete;
        std::vector<int> Holding;  // levels of key (1,1) that then hold its level 1
    } cases[] = {
        {"to levels 0 and 3", {0, 3}, false, {0, 1, 3}},
        {"to level 2, deleting level 1", {2}, true, {2}},
    };
    // With 0 and 3 ticked and no delete, level 1 stays and gains two copies, so {0,1,3} hold it;
    // with 2 ticked and delete, level 1 empties and only level 2 holds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        window->Grid()->SetViewLevel(1);
        answerNextModal<TfmCopy>([&](TfmCopy* d) {
            for (int l : c.Ticked)
                QTest::mouseClick(d->LevelBox(l), Qt::LeftButton);
            if (c.Delete)
                QTest::mouseClick(d->DeleteBox(), Qt::LeftButton);
            QTest::mouseClick(d->OkButton(), Qt::LeftButton);
        });
        window->Layers(dialog);
        EXPECT_TRUE(doc().Modified());
        for (int l = 0; l < 4; ++l) {
            const bool holds = std::find(c.Holding.begin(), c.Holding.end(), l) != c.Holding.end();
            EXPECT_EQ(level(1, 1, l).Codes[0], holds ? hexCodes("1C") : std::string()) << l;
            EXPECT_EQ(level(1, 1, l).Note, holds ? cp("один") : Cp1251String()) << l;
        }
        // The empty cell in the selection must not gain a key from the copy.
        EXPECT_EQ(doc().GetKey(1, 2), nullptr);
        EXPECT_EQ(level(2, 1, 1).Codes[0], hexCodes("32")) << "outside the selection";
        EXPECT_TRUE(level(2, 1, 0).Codes[0].empty()) << "outside the selection";
        EXPECT_EQ(doc().UndoName(), "копирование на уровни");

        // Undo restores the state before the copy, so only level 1 holds the press again.
        Undo(doc());
        for (int l = 0; l < 4; ++l)
            EXPECT_EQ(level(1, 1, l).Codes[0], l == 1 ? hexCodes("1C") : std::string()) << l;
        // Reset so the next case's Modified check reflects only its own copy.
        doc().SetModified(false);
    }
}

TEST_F(CopyToLevelsTest, CancelChangesNothingAndKeepsTheUndoOfTheEditBefore)
{
    // An earlier edit's undo entry, so the test can show that Cancel neither replaces nor records
    // one.
    SaveUndo(doc(), kUndoDelete);
    window->Grid()->SetViewLevel(1);
    answerNextModal<TfmCopy>([](TfmCopy* d) {
        QTest::mouseClick(d->LevelBox(0), Qt::LeftButton);
        QTest::mouseClick(d->CancelButton(), Qt::LeftButton);
    });
    window->Layers(dialog);
    EXPECT_FALSE(doc().Modified());
    EXPECT_TRUE(level(1, 1, 0).Codes[0].empty());
    EXPECT_EQ(doc().UndoName(), kUndoDelete);
}

TEST_F(CopyToLevelsTest, WhileAllLevelsAreViewedTheCommandIsNotAvailable)
{
    // Level 4 is the all-levels view, where there is no single level to copy from.
    window->Grid()->SetViewLevel(4);
    window->UpdateActions();
    EXPECT_FALSE(window->Action(QStringLiteral("acLayers"))->isEnabled());
    // Were the dialog to show, this closes it and the test fails.
    bool shown = false;
    // The timer fires after 300 ms, and the 350 ms wait below lets it run even when Layers returns
    // without opening a modal loop.
    QTimer::singleShot(300, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    window->Layers(dialog);
    QTest::qWait(350);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(doc().Modified());
    EXPECT_FALSE(doc().UndoAvailable());
}

} // namespace
