/*
 * Tests going to a bookmark from a layout window through TfmGrid::Goto with a TfmMark dialog. With
 * no bookmarks Goto only asks the scripted prompter. Otherwise it shows the dialog modally, and
 * answerNextModal, set up before the call, works it because Goto returns only once the dialog
 * closes. The fixture selects cell (10,10), which no bookmark uses, so an unchanged selection
 * shows that no bookmark was taken.
 */
#include "cellwindowsfixture.h"

#include "modalanswer.h"
#include "scriptedprompter.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tfmmark.h"
#include "ui/editor/tvm2grid.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace vm;
using namespace vm::test;

namespace {

class Bookmarks : public CellWindowsTest
{
protected:
    void SetUp() override
    {
        CellWindowsTest::SetUp();
        window = std::make_unique<TfmGrid>(std::make_unique<TVM2Document>());
        window->SetPrompter(&prompter);
        window->resize(500, 400);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->Grid()->SelectRange(10, 10, 10, 10);
    }

    TVM2Grid& grid() { return *window->Grid(); }

    ScriptedPrompter prompter;
    // One dialog serves every Goto of a test, so state left from one call must not carry into the
    // next.
    TfmMark dialog;
    std::unique_ptr<TfmGrid> window;
};

TEST_F(Bookmarks, ALayoutWithoutBookmarksSaysSoInsteadOfTheList)
{
    // A note with an empty bookmark name does not count as a bookmark.
    putNote(*window->Document(), 3, 3, "примечание без закладки");
    bool shown = false;
    // Closes any modal window that shows within 300 ms, so a wrongly shown list is caught instead
    // of hanging the test.
    QTimer::singleShot(300, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    window->Goto(dialog);
    QTest::qWait(350);
    EXPECT_FALSE(shown);
    ASSERT_EQ(prompter.AskedList().size(), 1u);
    EXPECT_EQ(prompter.AskedList()[0].Text, "Активное окно не содержит закладок.");
    EXPECT_EQ(prompter.AskedList()[0].Caption, "Внимание");
    EXPECT_EQ(prompter.AskedList()[0].Icon, PromptIcon::Information);
    EXPECT_EQ(grid().Selection(), (TGridRect{10, 10, 10, 10}));
}

TEST_F(Bookmarks, TheSortedListMovesTheSelectionToTheChosenName)
{
    // Sorted expectation: "Апельсин", "банан", "Яблоко". By plain code order "Я" sorts before "б",
    // so the order ignores case, and it does not follow cell position either.
    putNote(*window->Document(), 5, 6, "", "Яблоко");
    putNote(*window->Document(), 2, 90, "", "банан");
    putNote(*window->Document(), 200, 1, "ящик", "Апельсин");
    // With twice set, clicks then double-clicks item `row`; otherwise presses OK with the current
    // row, which each case expects to be 0.
    const auto pick = [](int row, bool twice) {
        return [row, twice](TfmMark* d) {
            const QPoint at = d->Marks()->visualItemRect(d->Marks()->item(row)).center();
            if (twice) {
                QTest::mouseClick(d->Marks()->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(d->Marks()->viewport(), Qt::LeftButton, {}, at);
            } else {
                QTest::mouseClick(d->OkButton(), Qt::LeftButton);
            }
        };
    };
    struct Case {
        const char* Name;
        std::function<void(TfmMark*)> Answer;
        TGridRect Expected;
    } cases[] = {
        {"OK takes the first", pick(0, false), {200, 1, 200, 1}},
        {"double click", pick(1, true), {2, 90, 2, 90}},
        {"double click on the last", pick(2, true), {5, 6, 5, 6}},
        {"Cancel", [](TfmMark* d) { QTest::mouseClick(d->CancelButton(), Qt::LeftButton); }, {10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        grid().SelectRange(10, 10, 10, 10);
        // A name chosen last time does not stay chosen.
        dialog.Marks()->setCurrentRow(dialog.Marks()->count() - 1);
        answerNextModal<TfmMark>([&](TfmMark* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Перейти к закладке"));
            ASSERT_EQ(d->Marks()->count(), 3);
            EXPECT_EQ(d->Marks()->item(0)->text(), QStringLiteral("Апельсин"));
            EXPECT_EQ(d->Marks()->item(1)->text(), QStringLiteral("банан"));
            EXPECT_EQ(d->Marks()->item(2)->text(), QStringLiteral("Яблоко"));
            EXPECT_EQ(d->Marks()->currentRow(), 0);
            EXPECT_EQ(d->focusWidget(), d->Marks());
            c.Answer(d);
        });
        window->Goto(dialog);
        // The selection becomes the one bookmarked cell, with Left the column and Top the row as
        // given to putNote.
        EXPECT_EQ(grid().Selection(), c.Expected);
        EXPECT_EQ(grid().CurrentColumn(), c.Expected.Left);
        EXPECT_EQ(grid().CurrentRow(), c.Expected.Top);
    }
    EXPECT_TRUE(prompter.AskedList().empty());
    // Moving to a bookmark must not mark the layout changed.
    EXPECT_FALSE(window->Document()->Modified());
}

} // namespace
