// Keys pressed in the real main window reach the active layout once, whichever of the frame's
// or the layout window's actions owns them.
#include "../fileflows/fileflowsfixture.h"

#include "core/model/tvm2document.h"
#include "ui/editor/tvm2grid.h"
#include "ui/shell/tmainactions.h"

#include <QAction>
#include <QTest>

#include <optional>

namespace {

class MainWindowShortcuts : public FileFlowsTest {
protected:
    void SetUp() override
    {
        FileFlowsTest::SetUp();
        window().Start({});
        window().show();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        layout = window().ActiveLayout();
        ASSERT_NE(layout, nullptr);
        layout->SetInputLine([this](const QString& title, const QString&, int) -> std::optional<QString> {
            inputTitles << title;
            return inputAnswer;
        });
        grid().setFocus();
        mQuestionsBefore = prompter.asked.size();
    }

    vm::TVM2Grid& grid() { return *layout->Grid(); }
    vm::TVM2Document& doc() { return *layout->Document(); }
    void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(target, key, modifiers);
    }
    void putKey(int column, int row, int func)
    {
        vm::KeyPtr key = vm::NewKey();
        key->Func = func;
        doc().PutKey(column, row, std::move(key));
    }

    vm::TfmGrid* layout = nullptr;
    QStringList inputTitles;
    QString inputAnswer;
    size_t mQuestionsBefore = 0;
};

// The edit keys go through the frame's actions, with focus on the grid or on the layout window itself.
TEST_F(MainWindowShortcuts, EditKeysWorkWithFocusOnTheGridOrOnItsWindow)
{
    int at = 2;
    for (QWidget* target : {static_cast<QWidget*>(&grid()), static_cast<QWidget*>(layout)}) {
        SCOPED_TRACE(target->metaObject()->className());
        target->setFocus();
        putKey(at, at, 9);
        grid().SelectRange(at, at, at, at);
        press(target, Qt::Key_C, Qt::ControlModifier);
        grid().SelectRange(at + 2, at, at + 2, at);
        press(target, Qt::Key_V, Qt::ControlModifier);
        ASSERT_NE(doc().GetKey(at + 2, at), nullptr) << "Ctrl+C, Ctrl+V";
        EXPECT_EQ(doc().GetKey(at + 2, at)->Func, 9);

        grid().SelectRange(at, at, at, at);
        press(target, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(doc().GetKey(at, at), nullptr) << "Ctrl+X";
        press(target, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_NE(doc().GetKey(at, at), nullptr) << "Ctrl+Z";

        press(target, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(grid().Selection().Right, 255) << "Ctrl+A";
        EXPECT_EQ(grid().Selection().Bottom, 255);
        at += 10;
    }
    EXPECT_EQ(prompter.asked.size(), mQuestionsBefore);
}

TEST_F(MainWindowShortcuts, ViewKeysSetTheLevelAndTheDetail)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int level;   // -1: not checked
        int detail;  // -1: not checked
    };
    const Case cases[] = {
        {Qt::Key_F3, Qt::ShiftModifier, 2, -1}, {Qt::Key_F1, Qt::ShiftModifier, 0, -1},
        {Qt::Key_F4, Qt::ShiftModifier, 3, -1}, {Qt::Key_F5, Qt::ShiftModifier, 4, -1},
        {Qt::Key_F2, Qt::ControlModifier, -1, 1}, {Qt::Key_F1, Qt::ControlModifier, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        press(&grid(), c.key, c.modifiers);
        if (c.level >= 0) {
            EXPECT_EQ(grid().ViewLevel(), c.level);
        }
        if (c.detail >= 0) {
            EXPECT_EQ(grid().Detail(), c.detail);
        }
    }
}

// Ctrl+M (the frame's) and Ctrl+Q (the layout window's own) both ask for a bookmark; Ctrl+T for a note.
TEST_F(MainWindowShortcuts, BookmarkAndNoteKeysAskThroughTheInputLine)
{
    grid().SelectRange(3, 3, 3, 3);
    inputAnswer = QStringLiteral("Итого");
    press(&grid(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(inputTitles, QStringList({QStringLiteral("Закладка")}));
    ASSERT_NE(doc().GetNote(3, 3), nullptr);
    EXPECT_EQ(doc().GetNote(3, 3)->Mark, vm::utf8ToCp1251("Итого").value());

    grid().SelectRange(5, 5, 5, 5);
    inputAnswer = QStringLiteral("Сумма");
    press(&grid(), Qt::Key_M, Qt::ControlModifier);
    press(&grid(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(inputTitles, QStringList({QStringLiteral("Закладка"), QStringLiteral("Закладка"),
                                        QStringLiteral("Примечание")}));
    ASSERT_NE(doc().GetNote(5, 5), nullptr);
    EXPECT_EQ(doc().GetNote(5, 5)->Mark, vm::utf8ToCp1251("Сумма").value());
    EXPECT_EQ(doc().GetNote(5, 5)->Note, vm::utf8ToCp1251("Сумма").value());
}

// Grouping keys carry Ctrl+Alt; Delete stays the grid's own key.
TEST_F(MainWindowShortcuts, GroupingKeysAndDelete)
{
    grid().SelectRange(1, 1, 2, 2);
    press(&grid(), Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(doc().GetGroup(2, 2).Right, 2) << "Ctrl+Alt+G";
    EXPECT_NE(doc().GetGroup(1, 1).Flags & vm::kGroupMaster, 0);
    press(&grid(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(doc().GetGroup(1, 1).Flags, 0) << "Ctrl+Alt+D";

    putKey(6, 6, 9);
    grid().SelectRange(6, 6, 6, 6);
    press(&grid(), Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(doc().GetKey(6, 6), nullptr) << "Delete";
}

} // namespace
