/*
 * Tests the template chooser: Fill replaces its list and selects the first row, and Choose shows
 * it modally. Choose returns the selected row only when the dialog closes by OK, Enter or a double
 * click. Each case drives the open dialog from a zero-delay timer.
 */
#include "ui/shell/tfmnew.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace vm;

namespace {

TEST(TfmNewTest, ShowsTheNamesWithTheFirstSelected)
{
    TfmNew chooser;
    chooser.Fill({"старое"});
    // The second Fill replaces the first list rather than adding to it, as the count of 3 shows.
    chooser.Fill({"Касса", "Аптека", "A"});
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Создать"));
    EXPECT_FALSE(chooser.findChildren<QLabel*>().isEmpty());
    EXPECT_EQ(chooser.findChildren<QLabel*>().first()->text(), QStringLiteral("Выберите раскладку"));
    EXPECT_EQ(chooser.OkButton()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(chooser.OkButton()->isDefault());
    EXPECT_EQ(chooser.CancelButton()->text(), QStringLiteral("Отмена"));
    ASSERT_EQ(chooser.List()->count(), 3);
    EXPECT_EQ(chooser.List()->item(1)->text(), QStringLiteral("Аптека"));
    // The first row is selected after filling, so OK at once gives row 0.
    EXPECT_EQ(chooser.ItemIndex(), 0);
}

TEST(TfmNewTest, ChooseGivesTheSelectedLineOnlyForOk)
{
    struct Case {
        const char* what;
        std::function<void(TfmNew&)> act;
        std::optional<std::size_t> expected;
    };
    // Clicks the centre of a row in the viewport. With `twice`, a double click follows, and that
    // alone has to accept the dialog.
    const auto clickRow = [](TfmNew& chooser, int row, bool twice) {
        QListWidget* list = chooser.List();
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    const Case cases[] = {
        {"OK at once", [](TfmNew& c) { QTest::mouseClick(c.OkButton(), Qt::LeftButton); }, 0},
        {"Enter", [](TfmNew& c) { QTest::keyClick(c.List(), Qt::Key_Return); }, 0},
        {"another line, then OK",
         [&](TfmNew& c) {
             clickRow(c, 2, false);
             QTest::mouseClick(c.OkButton(), Qt::LeftButton);
         },
         2},
        {"double click", [&](TfmNew& c) { clickRow(c, 1, true); }, 1},
        {"Cancel", [](TfmNew& c) { QTest::mouseClick(c.CancelButton(), Qt::LeftButton); }, std::nullopt},
        {"Escape", [](TfmNew& c) { QTest::keyClick(c.List(), Qt::Key_Escape); }, std::nullopt},
    };
    for (const Case& c : cases) {
        TfmNew chooser;
        // The timer fires inside the modal loop of Choose. A result other than Accepted or
        // Rejected ends a loop that the action left open, so the test cannot hang.
        QTimer::singleShot(0, &chooser, [&] {
            c.act(chooser);
            if (chooser.isVisible())
                chooser.done(QDialog::Rejected + 100); // not closed: the case fails below
        });
        // Each case gets a fresh chooser, so one case's selection cannot carry into the next.
        EXPECT_EQ(chooser.Choose({"Касса", "Аптека", "A"}), c.expected) << c.what;
    }
}

} // namespace
