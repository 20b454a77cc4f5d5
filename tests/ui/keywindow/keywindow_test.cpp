/*
 * Tests for the key window that edits the selected keys of a layout grid, driven the way a user
 * drives it. Each test builds a TfmGrid over a fresh TVM2Document holding three keys on row 1,
 * then a TfmKeyInputWnd that follows that grid, with a simulated keyboard, a scripted prompter and
 * a dialog runner that hands every modal dialog to the test's `answer`. Edits made in the window
 * reach the document only when the window loses activation, so most tests work inside
 * `inKeyWindow`, which activates the window, runs the work and then activates the layout again.
 * Undo and Modified are used to check that exactly one change was written. The pause and click
 * dialogs (TfmPauseWnd, TfmBeep) are also tested directly for their bars, labels and limits.
 */
#include "core/device/devicelibrary.h"
#include "core/editor/pauseitems.h"
#include "core/model/tvm2document.h"
#include "core/model/undo.h"
#include "core/shell/settings.h"
#include "boxprompter.h"
#include "hookedkeyboard.h"
#include "platform/device/simulatedkeyboard.h"
#include "scriptedprompter.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tvm2grid.h"
#include "ui/keys/tfmbeep.h"
#include "ui/keys/tfmkeyinputwnd.h"
#include "ui/keys/tfmpausewnd.h"
#include "ui/keys/tfmpreskey.h"
#include "ui/keys/tportedit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace vm;
using namespace vm::test;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Passed as the native scan code of a synthesized QKeyEvent; the expectations below show one tap
// of it recorded as 1C F0 1C.
constexpr quint32 kA = 38; // X11 key code of a

CodeString codes(const Bytes& b) { return CodeString(b.begin(), b.end()); }

// Builds a key with distinct values on different levels, so a test can tell which field a write
// touched: press codes on level 0, release codes on level 1, a note on level 2 and click 2 on
// level 3.
TMacroButton keyWith(std::uint8_t func, const Bytes& press0 = {}, const Bytes& release1 = {})
{
    TMacroButton key;
    key.Func = func;
    key.Levels[0].Codes[0] = codes(press0);
    key.Levels[1].Codes[1] = codes(release1);
    key.Levels[2].Note = "n";
    key.Levels[3].Click = 2;
    return key;
}

// The fixture is public because the table-driven cases take a `KeyWindow&` and reach its members
// from lambdas.
class KeyWindow : public ::testing::Test
{
public: // the table cases below reach the fixture through a reference
    void SetUp() override
    {
        layout = std::make_unique<TfmGrid>(std::make_unique<TVM2Document>());
        layout->SetPrompter(&prompter);
        layout->resize(500, 400);
        // Column 1 has press codes and function 0; columns 2 and 3 have none, with functions 1 and
        // 7. All three share release codes 21 on level 1, so a selection of all three shows those
        // in common.
        doc().PutKey(1, 1, std::make_unique<TMacroButton>(keyWith(0, {0x32, 0xF0, 0x32}, {0x21})));
        doc().PutKey(2, 1, std::make_unique<TMacroButton>(keyWith(1, {}, {0x21})));
        doc().PutKey(3, 1, std::make_unique<TMacroButton>(keyWith(7, {}, {0x21})));

        wnd = std::make_unique<TfmKeyInputWnd>();
        wnd->SetDevice(keyboard);
        wnd->SetPrompter(&prompter);
        wnd->SetSettings(&settings);
        // Modal dialogs are not run; the test's `answer` decides the result, and with no answer
        // set every dialog counts as rejected. Tests that set `answer` clear it afterwards so
        // later triggers are not answered by a stale lambda.
        wnd->SetDialogRunner([this](QDialog& dialog) { return answer ? answer(dialog) : int(QDialog::Rejected); });
        layout->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(layout.get()));
        // The window is given the grid only after the layout is exposed, and it reads the grid's
        // selection from then on.
        wnd->SetGrid(layout->Grid());
        wnd->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.get()));
    }

    void TearDown() override
    {
        // The window goes first because it holds the layout's grid and must not outlive it.
        wnd.reset();
        layout.reset();
    }

    TVM2Document& doc() { return *layout->Document(); }
    const TMacroButton* key(int column, int row = 1) { return doc().GetKey(column, row); }
    // Selects columns left to right of row 1 only; UpdateSummary comes after so the window already
    // shows the new selection when the test reads it.
    void select(int left, int right) { layout->Grid()->SelectRange(left, 1, right, 1); layout->Grid()->UpdateSummary(); }

    void activate(QWidget* w)
    {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // The user goes to the key window, works there and clicks back into the layout.
    void inKeyWindow(const std::function<void()>& work)
    {
        activate(wnd.get());
        work();
        activate(layout.get());
    }
    // Clicking a record editor enters recording mode; the assertion stops a test early if the
    // click did not start recording.
    void focusEditor(int level, int which)
    {
        wnd->Pages()->setCurrentIndex(which);
        QTest::mouseClick(wnd->Editor(level, which), Qt::LeftButton);
        ASSERT_TRUE(wnd->Editor(level, which)->Entered());
    }
    void tapA()
    {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, 0, Qt::NoModifier, kA, 0, 0);
            // While the focus is on its way back to the window, the keys arrive at the window.
            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : wnd.get(), &event);
        }
    }
    // Throws if the action name is unknown to the window, since the returned pointer is
    // dereferenced at once.
    void trigger(const char* action) { wnd->Action(QString::fromLatin1(action))->trigger(); }

    HookedKeyboard hooked;
    SimulatedKeyboard* keyboard = hooked.keyboard.get();
    Settings settings{"/nonexistent"};
    ScriptedPrompter prompter;
    std::unique_ptr<TfmGrid> layout;
    std::unique_ptr<TfmKeyInputWnd> wnd;
    std::function<int(QDialog&)> answer;
};

} // namespace

TEST_F(KeyWindow, ShowsWhatTheSelectedKeysHaveInCommon)
{
    // A single selected key: the title shows its column and row, and every field shows that key's
    // own values.
    select(1, 1);
    EXPECT_EQ(wnd->windowTitle(), "(1,1)");
    EXPECT_EQ(wnd->FunctionBox()->currentText(), "Макрос");
    EXPECT_EQ(wnd->Editor(0, 0)->Codes(), codes({0x32, 0xF0, 0x32}));
    EXPECT_EQ(wnd->Editor(1, 1)->Columns().back().Text, "c");
    EXPECT_EQ(wnd->NoteField(2)->text(), "n");
    EXPECT_EQ(wnd->Click(3), 2);
    EXPECT_TRUE(wnd->Pages()->isVisible());

    // Function 1 is not a macro, so the code pages and row labels are hidden.
    select(2, 2);
    EXPECT_EQ(wnd->FunctionBox()->currentText(), "Переход на уровень вверх");
    EXPECT_FALSE(wnd->Pages()->isVisible());
    EXPECT_FALSE(wnd->RowLabel(0)->isVisible());

    // Over three keys, fields that differ show empty or no function (index -1), while the release
    // codes 21 are shown because all three keys share them.
    select(1, 3);
    EXPECT_EQ(wnd->windowTitle(), "размер (3,1)");
    EXPECT_EQ(wnd->FunctionBox()->currentIndex(), -1) << "the functions differ";
    EXPECT_TRUE(wnd->Pages()->isVisible());
    EXPECT_TRUE(wnd->RowLabel(0)->isVisible());
    EXPECT_TRUE(wnd->Editor(0, 0)->Codes().empty());
    EXPECT_EQ(wnd->Editor(1, 1)->Codes(), codes({0x21})) << "common to all three";
    EXPECT_EQ(wnd->NoteField(2)->text(), "n");

    const QStringList items = {"Макрос", "Переход на уровень вверх", "Переход на уровень вниз", "Переход на 0 уровень",
                               "Переход на 1 уровень", "Переход на 2 уровень", "Переход на 3 уровень",
                               "Временный переход на 0 уровень", "Временный переход на 1 уровень",
                               "Временный переход на 2 уровень", "Временный переход на 3 уровень"};
    ASSERT_EQ(wnd->FunctionBox()->count(), items.size());
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(wnd->FunctionBox()->itemText(i), items[i]);
    EXPECT_EQ(wnd->Pages()->tabText(0), "Нажатие и автоповтор");
    EXPECT_EQ(wnd->Pages()->tabText(1), "Отжатие");
    EXPECT_EQ(wnd->Pages()->tabText(2), "Примечание");
    EXPECT_EQ(wnd->RepeatBox(0)->toolTip(), "Автоповтор кодов нажатия");
}

TEST_F(KeyWindow, LeavingWritesOnlyTheChangedFieldToEverySelectedKey)
{
    select(1, 3);
    inKeyWindow([&] {
        // Key 1 had 32 F0 32 and keys 2 and 3 had no press codes, so the window showed them empty
        // and one tap of a makes them exactly 1C F0 1C on all three.
        focusEditor(0, 0);
        tapA();
    });
    EXPECT_TRUE(doc().Modified());
    const Bytes a = {0x1C, 0xF0, 0x1C};
    for (int column = 1; column <= 3; ++column) {
        SCOPED_TRACE(column);
        ASSERT_NE(key(column), nullptr);
        EXPECT_EQ(key(column)->Levels[0].Codes[0], codes(a));
    }
    // Everything else stays as each key had it, the functions included.
    EXPECT_EQ(key(1)->Func, 0);
    EXPECT_EQ(key(2)->Func, 1);
    EXPECT_EQ(key(3)->Func, 7);
    EXPECT_EQ(key(1)->Levels[1].Codes[1], codes({0x21}));
    EXPECT_EQ(key(2)->Levels[1].Codes[1], codes({0x21}));
    EXPECT_EQ(key(2)->Levels[3].Click, 2);
    // One undo step takes it back.
    Undo(doc());
    EXPECT_EQ(key(1)->Levels[0].Codes[0], codes({0x32, 0xF0, 0x32}));
    EXPECT_TRUE(key(2)->Levels[0].Codes[0].empty());
}

TEST_F(KeyWindow, EachControlWritesItsOwnField)
{
    struct Case {
        const char* What;
        std::function<void(KeyWindow&)> Work;
        std::function<void(const TMacroButton&)> Check;
    };
    // Each case changes one control; Check tests that field, and the loop then uses Undo to check
    // that nothing else in the record moved.
    const Case cases[] = {
        {"autorepeat of level 2",
         [](KeyWindow& t) { QTest::mouseClick(t.wnd->RepeatBox(2), Qt::LeftButton); },
         [](const TMacroButton& k) { EXPECT_EQ(k.Levels[2].Repeat, 1); }},
        {"note of level 1",
         [](KeyWindow& t) {
             t.wnd->Pages()->setCurrentIndex(2);
             t.wnd->NoteField(1)->setFocus();
             QTest::keyClicks(t.wnd->NoteField(1), "xy");
         },
         [](const TMacroButton& k) { EXPECT_EQ(k.Levels[1].Note, "xy"); }},
        {"release codes cleared",
         [](KeyWindow& t) {
             t.focusEditor(1, 1);
             t.trigger("acClear");
         },
         [](const TMacroButton& k) { EXPECT_TRUE(k.Levels[1].Codes[1].empty()); }},
        {"press codes cut",
         [](KeyWindow& t) {
             t.focusEditor(0, 0);
             t.trigger("acCut");
         },
         [](const TMacroButton& k) { EXPECT_TRUE(k.Levels[0].Codes[0].empty()); }},
        {"click of level 0",
         [](KeyWindow& t) {
             t.focusEditor(0, 0);
             t.answer = [](QDialog& d) {
                 auto& beep = dynamic_cast<TfmBeep&>(d);
                 EXPECT_EQ(beep.Bar(3)->value(), 2) << "preset from the key";
                 beep.Bar(0)->setValue(4);
                 EXPECT_EQ(beep.ValueLabel(0)->text(), TfmPauseWnd::SecondsText(4));
                 return int(QDialog::Accepted);
             };
             t.trigger("acBeep");
         },
         [](const TMacroButton& k) { EXPECT_EQ(k.Levels[0].Click, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Key 1 is put back and the document marked unmodified before each case, so one case's
        // write cannot carry into the next.
        doc().PutKey(1, 1, std::make_unique<TMacroButton>(keyWith(0, {0x32, 0xF0, 0x32}, {0x21})));
        doc().SetModified(false);
        select(1, 1);
        const TMacroButton before = *key(1);
        inKeyWindow([&] { c.Work(*this); });
        ASSERT_NE(key(1), nullptr);
        c.Check(*key(1));
        // The other fields are as they were: undo gives back the same record.
        TMacroButton after = *key(1);
        Undo(doc());
        // Equal to `before` after undo while `after` differs: the case changed something, and that
        // change was its only one.
        EXPECT_TRUE(KeysEqual(key(1), &before));
        EXPECT_FALSE(KeysEqual(&after, &before));
        answer = nullptr;
    }
}

TEST_F(KeyWindow, NothingChangedLeavesTheLayoutUnmodified)
{
    select(1, 3);
    inKeyWindow([&] {
        focusEditor(0, 0);
        wnd->NoteField(0)->setFocus();
    });
    EXPECT_FALSE(doc().Modified());
    EXPECT_EQ(key(2)->Func, 1);
}

TEST_F(KeyWindow, FunctionBoxHidesThePagesAndSetsTheFunction)
{
    select(1, 1);
    inKeyWindow([&] {
        wnd->FunctionBox()->setFocus();
        // Down moves from Macro (index 0) to function 1, which hides the pages; Up brings them
        // back.
        QTest::keyClick(wnd->FunctionBox(), Qt::Key_Down);
        EXPECT_EQ(wnd->FunctionBox()->currentText(), "Переход на уровень вверх");
        EXPECT_FALSE(wnd->Pages()->isVisible());
        EXPECT_FALSE(wnd->RowLabel(3)->isVisible());
        QTest::keyClick(wnd->FunctionBox(), Qt::Key_Up);
        EXPECT_TRUE(wnd->Pages()->isVisible());
        EXPECT_TRUE(wnd->RowLabel(3)->isVisible());
        // End picks the last of the 11 items, index 10, so key 1 gets Func 10 while its codes stay
        // as they were.
        QTest::keyClick(wnd->FunctionBox(), Qt::Key_End);
    });
    EXPECT_EQ(key(1)->Func, 10);
    EXPECT_EQ(key(1)->Levels[0].Codes[0], codes({0x32, 0xF0, 0x32}));
    // The window's function-changed flag is cleared once the value has been written on leaving.
    EXPECT_TRUE(wnd->Changed(TfmInputWnd::kFunctionChanged) == false) << "written and cleared";
}

TEST_F(KeyWindow, KeyPressDialogAppendsPressesAndReleases)
{
    // Item names are matched exactly against the dialog's list, including their spelling there.
    struct Case { const char* Action; const char* Title; const char* Item; Bytes Added; };
    const Case cases[] = {
        {"acAddUp", "Добавить код отжатия", "Стрелка Влево", {0xE0, 0xF0, 0x6B}},
        {"acAddDown", "Добавить код нажатия", "Стрелка Влево", {0xE0, 0x6B}},
        {"acAddUp", "Добавить код отжатия", "q", {0xF0, 0x15}},
        {"acAddDown", "Добавить код нажатия", "<Enter>", {0xE0, 0x5A}},
        {"acAddDown", "Добавить код нажатия", "Scrool Lock", {0x7E}},
    };
    // Key 1 is not reset between cases, so each case's codes are appended after the previous ones
    // and only the tail is compared.
    select(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        inKeyWindow([&] {
            focusEditor(0, 0);
            answer = [&](QDialog& d) {
                auto& dialog = dynamic_cast<TfmPresKey&>(d);
                EXPECT_EQ(dialog.windowTitle(), c.Title);
                const auto found = dialog.List()->findItems(c.Item, Qt::MatchExactly);
                EXPECT_EQ(found.size(), 1);
                dialog.List()->setCurrentItem(found.value(0));
                dialog.accept();
                return dialog.result();
            };
            trigger(c.Action);
        });
        const CodeString& stored = key(1)->Levels[0].Codes[0];
        ASSERT_GE(stored.size(), c.Added.size());
        EXPECT_EQ(stored.substr(stored.size() - c.Added.size()), codes(c.Added));
    }
    // The original 32 F0 32 stays at the front after all five appends.
    EXPECT_EQ(key(1)->Levels[0].Codes[0].substr(0, 3), codes({0x32, 0xF0, 0x32}));
    // Cancel changes nothing.
    doc().SetModified(false);
    inKeyWindow([&] {
        focusEditor(0, 0);
        answer = [](QDialog&) { return int(QDialog::Rejected); };
        trigger("acAddDown");
        // The keyboard is still hooked after a cancelled dialog, so typing keeps being recorded.
        EXPECT_TRUE(keyboard->isHooked()) << "recording goes on after the dialog";
    });
    EXPECT_FALSE(doc().Modified());
}

TEST_F(KeyWindow, PauseDialogSetsThePauseOfTheChosenKey)
{
    doc().PutKey(1, 1, std::make_unique<TMacroButton>(keyWith(0, {0x1C, 0xF0, 0x1C, 0x32, 0xF0, 0x32})));
    select(1, 1);
    const QString half = TfmPauseWnd::SecondsText(5);
    // SecondsText counts tenths of a second: 5 gives 0 and the locale decimal point and 5, 10
    // gives 1 and 0 gives 0.
    EXPECT_EQ(half, QStringLiteral("0") + QLocale::system().decimalPoint() + QStringLiteral("5 c"));
    EXPECT_EQ(TfmPauseWnd::SecondsText(0), "0 c");
    EXPECT_EQ(TfmPauseWnd::SecondsText(10), "1 c");
    inKeyWindow([&] {
        focusEditor(0, 0); // the last column (b) is focused after entering
        answer = [&](QDialog& d) {
            auto& dialog = dynamic_cast<TfmPauseWnd&>(d);
            EXPECT_EQ(dialog.windowTitle(), "Паузы");
            EXPECT_EQ(dialog.List()->count(), 2);
            EXPECT_EQ(dialog.List()->item(0)->text(), "a");
            // The dialog's list shows the sequence's keys a and b, and it opens on b because that
            // column had the editor's focus.
            EXPECT_EQ(dialog.List()->currentRow(), 1);
            dialog.BeforeBar()->setValue(5);
            EXPECT_EQ(dialog.BeforeLabel()->text(), half);
            EXPECT_EQ(dialog.AfterLabel()->text(), "0 c");
            // A pause of 5 before b is stored as FF 55, placed between a's 1C F0 1C and b's 32 F0
            // 32.
            EXPECT_EQ(dialog.Sequence(), codes({0x1C, 0xF0, 0x1C, 0xFF, 0x55, 0x32, 0xF0, 0x32}));
            // Switching rows shows each key's own pause: 0 for a, 5 for b.
            dialog.List()->setCurrentRow(0);
            EXPECT_EQ(dialog.BeforeBar()->value(), 0);
            dialog.List()->setCurrentRow(1);
            EXPECT_EQ(dialog.BeforeBar()->value(), 5);
            return int(QDialog::Accepted);
        };
        trigger("acPause");
        EXPECT_EQ(wnd->Editor(0, 0)->Codes(), codes({0x1C, 0xF0, 0x1C, 0xFF, 0x55, 0x32, 0xF0, 0x32}));
        answer = [&](QDialog& d) {
            dynamic_cast<TfmPauseWnd&>(d).BeforeBar()->setValue(0);
            return int(QDialog::Accepted);
        };
        trigger("acPause");
        // Setting the bar back to 0 takes the FF 55 out again.
        EXPECT_EQ(wnd->Editor(0, 0)->Codes(), codes({0x1C, 0xF0, 0x1C, 0x32, 0xF0, 0x32}));
        answer = [&](QDialog& d) {
            dynamic_cast<TfmPauseWnd&>(d).BeforeBar()->setValue(2);
            return int(QDialog::Accepted);
        };
        trigger("acPause");
    });
    // The last pause, 2, is stored as FF 52 in front of b.
    EXPECT_EQ(key(1)->Levels[0].Codes[0], codes({0x1C, 0xF0, 0x1C, 0xFF, 0x52, 0x32, 0xF0, 0x32}));
}

TEST_F(KeyWindow, PauseThatDoesNotFitIsRefused)
{
    CodeString full(250, '\x1C');
    // The sequence is FF 53, then 1C F0 1C, then 248 bytes of 1C: 253 bytes, with a pause of 3
    // read back into the before bar.
    full = codes({0xFF, 0x53, 0x1C, 0xF0, 0x1C}) + full.substr(0, 248);
    TfmPauseWnd dialog;
    dialog.SetPrompter(&prompter);
    dialog.SetSequence(full, 0);
    EXPECT_EQ(dialog.BeforeBar()->value(), 3);
    // Asking for a pause after the key is refused with a warning, and the sequence and both bars
    // stay as they were.
    dialog.AfterBar()->setValue(4);
    ASSERT_EQ(prompter.AskedList().size(), 1u);
    EXPECT_EQ(prompter.AskedList()[0].Text,
              "Установка паузы перед отжатием приведет к превышению максимального объема строки ввода.");
    EXPECT_EQ(prompter.AskedList()[0].Caption, "Внимание");
    EXPECT_EQ(dialog.Sequence(), full);
    EXPECT_EQ(dialog.AfterBar()->value(), 0);
    EXPECT_EQ(dialog.BeforeBar()->value(), 3) << "the pause that is there stays";
}

// A seconds label has room for its longest value: moving a bar neither cuts the text nor moves the bar.
TEST_F(KeyWindow, SecondsLabelsFitEveryValueAndKeepTheirBarsStill)
{
    TfmPauseWnd pause;
    pause.SetPrompter(&prompter);
    pause.SetSequence(codes({0x1C, 0xF0, 0x1C}), 0);
    TfmBeep beep;
    struct Case {
        const char* name;
        QDialog* dialog;
        QSlider* bar;
        QLabel* label;
        int max;
    };
    // Each bar is stepped through its whole range; its label must show SecondsText of the value,
    // be wide enough for that text and not change the bar's width.
    for (const Case& c : {Case{"pause before", &pause, pause.BeforeBar(), pause.BeforeLabel(), kMaxPause},
                          Case{"pause after", &pause, pause.AfterBar(), pause.AfterLabel(), kMaxPause},
                          Case{"click", &beep, beep.Bar(0), beep.ValueLabel(0), TfmBeep::kMaxClick}}) {
        SCOPED_TRACE(c.name);
        c.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.dialog));
        c.bar->setValue(0);
        // Events are processed so the label's new text is laid out before its width is measured.
        QApplication::processEvents();
        const int length = c.bar->width();
        for (int value = 1; value <= c.max; ++value) {
            c.bar->setValue(value);
            QApplication::processEvents();
            EXPECT_EQ(c.label->text(), TfmPauseWnd::SecondsText(value));
            EXPECT_GE(c.label->width(), c.label->fontMetrics().horizontalAdvance(c.label->text())) << value;
            EXPECT_EQ(c.bar->width(), length) << value;
        }
        c.dialog->hide();
    }
}

TEST_F(KeyWindow, ClickDialogClosesUpOverTheLevelsAModelLacks)
{
    TfmBeep beep;
    // The second argument is the number of levels shown; with 2 the dialog must shrink by more
    // than the height of one level's bar.
    beep.SetClicks({1, 2, 3, 4}, 4);
    beep.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&beep));
    const int all = beep.height();
    beep.SetClicks({1, 2, 0, 0}, 2);
    QApplication::processEvents();
    EXPECT_LT(beep.height(), all - beep.Bar(2)->sizeHint().height()) << "no room is kept for levels 2 and 3";
    beep.SetClicks({1, 2, 3, 4}, 4);
    QApplication::processEvents();
    EXPECT_EQ(beep.height(), all);
}

TEST_F(KeyWindow, ActionsFollowTheFocusedControl)
{
    select(1, 1);
    activate(wnd.get());
    // Level 1's press editor is empty, so cut and pause have nothing to act on while paste and add
    // stay enabled.
    focusEditor(1, 0); // empty press codes of level 1
    wnd->UpdateActions();
    EXPECT_FALSE(wnd->Action("acCut")->isEnabled());
    EXPECT_FALSE(wnd->Action("acPause")->isEnabled());
    EXPECT_TRUE(wnd->Action("acPaste")->isEnabled());
    EXPECT_TRUE(wnd->Action("acAddUp")->isEnabled());
    focusEditor(0, 0);
    EXPECT_TRUE(wnd->Action("acCut")->isEnabled());
    EXPECT_TRUE(wnd->Action("acPause")->isEnabled());
    // With the function box focused, code edits such as paste and add are disabled while the click
    // dialog stays available.
    wnd->FunctionBox()->setFocus();
    EXPECT_FALSE(wnd->Action("acPaste")->isEnabled());
    EXPECT_FALSE(wnd->Action("acAddDown")->isEnabled());
    EXPECT_TRUE(wnd->Action("acBeep")->isEnabled());

    QStringList menu;
    for (QAction* action : wnd->PopupMenu()->actions())
        menu << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(menu, (QStringList{"&Вырезать", "&Копировать", "Вст&авить", "Оч&истить", "Оч&истить все", "-", "&Паузы",
                                 "&Добавить код нажатия", "Д&oбавить код отжатия", "-", "К&лик"}));
    // The clear-all action is hidden even though it has a place in the popup menu listed above.
    EXPECT_FALSE(wnd->Action("acClearAll")->isVisible());
    activate(layout.get());
}

TEST_F(KeyWindow, ClearAllEmptiesTheWindowWithoutChangingTheKeys)
{
    select(1, 1);
    inKeyWindow([&] {
        focusEditor(0, 0);
        tapA();
        // Clear all only empties the window's controls and sets no change flag, so leaving writes
        // nothing and key 1 keeps 32 F0 32.
        trigger("acClearAll");
        EXPECT_TRUE(wnd->Editor(0, 0)->Codes().empty());
        EXPECT_EQ(wnd->FunctionBox()->currentIndex(), -1);
    });
    EXPECT_FALSE(doc().Modified());
    EXPECT_EQ(key(1)->Levels[0].Codes[0], codes({0x32, 0xF0, 0x32}));
}

TEST_F(KeyWindow, EditsGoToTheLayoutTheyWereMadeFor)
{
    TfmGrid second(std::make_unique<TVM2Document>());
    select(1, 1);
    activate(wnd.get());
    focusEditor(0, 0);
    tapA();
    // Another layout window becomes active before the key window has seen its own deactivation.
    wnd->SetGrid(second.Grid());
    EXPECT_EQ(key(1)->Levels[0].Codes[0], codes({0x32, 0xF0, 0x32, 0x1C, 0xF0, 0x1C}));
    EXPECT_FALSE(second.Document()->Modified());
    EXPECT_TRUE(wnd->Editor(0, 0)->Codes().empty()) << "the second layout's selection is shown";
    activate(layout.get());
    EXPECT_FALSE(second.Document()->Modified());
    // `second` is a local destroyed at the end of the test, while the window lives until TearDown,
    // so the window is pointed back at the fixture's grid.
    wnd->SetGrid(layout->Grid());
}

TEST_F(KeyWindow, EditsGoToTheKeysTheWindowShowedWhenTheClickMovedTheSelectionFirst)
{
    select(1, 1);
    activate(wnd.get());
    focusEditor(0, 0);
    tapA();
    // The click back into the grid selects another cell before the key window hears it lost the focus.
    layout->Grid()->SelectRange(3, 1, 3, 1);
    activate(layout.get());
    EXPECT_EQ(key(1)->Levels[0].Codes[0], codes({0x32, 0xF0, 0x32, 0x1C, 0xF0, 0x1C}));
    EXPECT_TRUE(key(3)->Levels[0].Codes[0].empty());
}

TEST_F(KeyWindow, PositionIsKeptBetweenRuns)
{
    wnd->move(123, 77);
    const QPoint at = wnd->pos();
    wnd.reset();
    // Destroying the window saved its position under these keys; a new window reads it back.
    QSettings settings;
    EXPECT_EQ(settings.value("Windows/Key window/left").toInt(), at.x());
    EXPECT_EQ(settings.value("Windows/Key window/top").toInt(), at.y());
    TfmKeyInputWnd again;
    EXPECT_EQ(again.pos(), at);
}

TEST_F(KeyWindow, LooksShowTheRowsOfEditorsAndTheirLabels)
{
    select(1, 1);
    QApplication::processEvents();
    for (int level = 0; level < 4; ++level) {
        const QRect press = wnd->Editor(level, 0)->geometry();
        // Press editors sit 9 pixels in, 23 high and as wide as the page minus 18 and the tag
        // column.
        EXPECT_EQ(press.left(), 9);
        EXPECT_EQ(press.height(), 23);
        EXPECT_EQ(press.width(), wnd->Pages()->currentWidget()->width() - 18 - TfmKeyInputWnd::kTag);
        const QPoint label = wnd->RowLabel(level)->mapTo(wnd.get(), QPoint(0, 0));
        const QPoint editor = wnd->Editor(level, 0)->mapTo(wnd.get(), QPoint(0, 0));
        EXPECT_NEAR(label.y(), editor.y(), 5) << "the label stands at its row";
        EXPECT_GT(wnd->RepeatBox(level)->geometry().left(), press.right());
    }
    const QImage image = wnd->grab().toImage();
    // The press editor of level 0 shows its first key: a white control with a raised column.
    const QPoint inside = wnd->Editor(0, 0)->mapTo(wnd.get(), QPoint(wnd->Editor(0, 0)->width() - 5, 10));
    // The window point is scaled by the image's device pixel ratio to hit the same pixel in the
    // grabbed image.
    EXPECT_EQ(image.pixelColor(inside * image.devicePixelRatio()), QColor(Qt::white));
}

namespace {

// Sends one key event with its X11 key code to the focused control, or to `to`.
void sendKey(QEvent::Type type, quint32 native, int key = 0, QWidget* to = nullptr)
{
    QKeyEvent event(type, key, Qt::NoModifier, native, 0, 0);
    QApplication::sendEvent(to ? to : QApplication::focusWidget(), &event);
}

// X11 key codes for left Ctrl, k, b, Tab and Esc, sent as native scan codes.
constexpr quint32 kLCtrl = 37, kK = 45, kB = 56, kTab = 23, kEsc = 9;

} // namespace

TEST_F(KeyWindow, TheKeysOfItsCommandAndOfTheWayInAreNotWrittenToTheKeys)
{
    doc().PutKey(1, 1, std::make_unique<TMacroButton>(keyWith(0, {0x1C, 0xF0, 0x1C})));
    doc().PutKey(2, 1, std::make_unique<TMacroButton>(keyWith(0, {0x32, 0xF0, 0x32})));
    doc().SetModified(false);
    const TMacroButton second = *key(2);
    select(1, 1);
    // The window comes forward (by its shortcut) with Ctrl and K still held.
    sendKey(QEvent::KeyPress, kLCtrl, Qt::Key_Control, layout.get());
    sendKey(QEvent::KeyPress, kK, Qt::Key_K, layout.get());
    activate(wnd.get());
    sendKey(QEvent::KeyRelease, kK, Qt::Key_K, wnd.get());
    sendKey(QEvent::KeyRelease, kLCtrl, Qt::Key_Control, wnd.get());
    // Tab on into level 0's press editor, type b, and Esc on to level 1's.
    for (int i = 0; i < 6 && QApplication::focusWidget() != wnd->Editor(0, 0); ++i) {
        sendKey(QEvent::KeyPress, kTab, Qt::Key_Tab, QApplication::focusWidget() ? nullptr : wnd.get());
        sendKey(QEvent::KeyRelease, kTab, Qt::Key_Tab, QApplication::focusWidget() ? nullptr : wnd.get());
    }
    ASSERT_TRUE(wnd->Editor(0, 0)->Entered());
    sendKey(QEvent::KeyPress, kB);
    sendKey(QEvent::KeyRelease, kB);
    // Esc is not recorded; it moves the focus on to level 1's press editor, so key 1 ends with its
    // 1C F0 1C plus b's 32 F0 32.
    sendKey(QEvent::KeyPress, kEsc);
    sendKey(QEvent::KeyRelease, kEsc);
    ASSERT_TRUE(wnd->Editor(1, 0)->hasFocus());
    activate(layout.get());
    EXPECT_EQ(key(1)->Levels[0].Codes[0], codes({0x1C, 0xF0, 0x1C, 0x32, 0xF0, 0x32}));

    // The next key, and the window again by its shortcut: it gives the focus back to level 1's
    // editor, which does not record the released Ctrl and K.
    select(2, 2);
    doc().SetModified(false);
    sendKey(QEvent::KeyPress, kLCtrl, Qt::Key_Control, layout.get());
    sendKey(QEvent::KeyPress, kK, Qt::Key_K, layout.get());
    activate(wnd.get());
    // Coming back by the shortcut, the window gives the focus to level 1's editor without entering
    // recording, so the released K and Ctrl leave key 2 and the document untouched.
    EXPECT_TRUE(wnd->Editor(1, 0)->hasFocus());
    EXPECT_FALSE(wnd->Editor(1, 0)->Entered());
    sendKey(QEvent::KeyRelease, kK);
    sendKey(QEvent::KeyRelease, kLCtrl);
    activate(layout.get());
    EXPECT_TRUE(KeysEqual(key(2), &second));
    EXPECT_FALSE(doc().Modified());
}

TEST_F(KeyWindow, TheFillLimitBoxIsNotTakenForLeavingTheWindow)
{
    // A prompter that shows real message boxes, so the box's own activation is part of the test.
    BoxPrompter boxes(wnd.get());
    wnd->SetPrompter(&boxes);
    doc().SetModified(false);
    select(1, 1);
    activate(wnd.get());
    focusEditor(0, 0); // holds 32 F0 32
    // 80 taps of 3 bytes each run past the fill limit of the sequence, and the box about it is
    // shown once.
    for (int i = 0; i < 80; ++i)
        tapA();
    ASSERT_EQ(boxes.Shown, 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(wnd.get()));
    EXPECT_TRUE(wnd->Editor(0, 0)->Entered()) << "recording goes on, silently";
    EXPECT_FALSE(doc().Modified()) << "nothing is written while the user is still in the window";
    // A further tap past the limit shows no second box.
    tapA();
    EXPECT_EQ(boxes.Shown, 1);
    activate(layout.get());
    // After leaving, the stored press codes are 241 bytes long.
    EXPECT_EQ(key(1)->Levels[0].Codes[0].size(), 241u);
    // `boxes` is destroyed at the end of the test, before the window, so the window is given the
    // fixture's prompter again.
    wnd->SetPrompter(&prompter);
}

TEST_F(KeyWindow, ClickDialogKeepsAClickItCannotShowUnlessItIsMoved)
{
    TMacroButton loud = keyWith(0, {0x32, 0xF0, 0x32});
    // Click 15 on level 0 is more than the click bar can show, while level 3 has click 9.
    loud.Levels[0].Click = 15;
    loud.Levels[3].Click = 9;
    doc().PutKey(1, 1, std::make_unique<TMacroButton>(loud));
    doc().SetModified(false);
    select(1, 1);
    inKeyWindow([&] {
        answer = [](QDialog& d) {
            auto& beep = dynamic_cast<TfmBeep&>(d);
            // The bar stops at kMaxClick but the label still shows 15 seconds' tenths as stored.
            EXPECT_EQ(beep.Bar(0)->value(), TfmBeep::kMaxClick);
            EXPECT_EQ(beep.ValueLabel(0)->text(), TfmPauseWnd::SecondsText(15)) << "the label tells the real click";
            beep.Bar(3)->setValue(2);
            return int(QDialog::Accepted);
        };
        trigger("acBeep");
        EXPECT_FALSE(wnd->Changed(12)) << "level 0 was not touched";
        EXPECT_TRUE(wnd->Changed(15));
    });
    // Level 0, whose bar was not moved, keeps 15; only level 3 takes the new value 2.
    EXPECT_EQ(key(1)->Levels[0].Click, 15);
    EXPECT_EQ(key(1)->Levels[3].Click, 2);
    answer = nullptr;
}

TEST_F(KeyWindow, AfterItsDialogTheWindowComesBackAndRecordingGoesOn)
{
    doc().SetModified(false);
    select(1, 1);
    activate(wnd.get());
    focusEditor(0, 0); // holds 32 F0 32
    tapA();
    // When the dialog closes, the window manager gives the activation to another window.
    answer = [&](QDialog&) {
        layout->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(layout.get()));
        return int(QDialog::Rejected);
    };
    trigger("acBeep");
    // The window takes the activation back, keeps the focus and recording in level 0's editor, and
    // writes nothing for that brief loss.
    ASSERT_TRUE(QTest::qWaitForWindowActive(wnd.get()));
    EXPECT_TRUE(wnd->Editor(0, 0)->hasFocus());
    EXPECT_TRUE(wnd->Editor(0, 0)->Entered());
    EXPECT_FALSE(doc().Modified()) << "the dialog is not taken for leaving the window";
    tapA();
    activate(layout.get());
    // Both taps, one before and one after the dialog, end up after the original 32 F0 32.
    EXPECT_EQ(key(1)->Levels[0].Codes[0], codes({0x32, 0xF0, 0x32, 0x1C, 0xF0, 0x1C, 0x1C, 0xF0, 0x1C}));
    answer = nullptr;
}
