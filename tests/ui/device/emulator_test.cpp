// "Эмулятор клавиатуры": the keyboard's program run on a drawn keyboard, from a layout or the keyboard's memory.
#include "../../core/device/fakekbdesc.h"
#include "../../support/hookedkeyboard.h"
#include "../../support/scriptedprompter.h"
#include "../../support/testkeys.h"
#include "core/device/deviceimage.h"
#include "core/device/devicemessages.h"
#include "core/model/tvm2document.h"
#include "core/shell/modelcatalog.h"
#include "core/shell/settings.h"
#include "ui/device/temulatorkeys.h"
#include "ui/device/tfmemulator.h"
#include "ui/device/tfmtest.h"
#include "ui/editor/tfmgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vm;

// A 3 x 2 keyboard: (1,1) types a (b on level 1, with autorepeat on level 0), (2,1) holds level 1 while it is
// down, (3,1) and (3,2) are one double key typing c, (1,2) sends Enter; track 2 of the card reader is read
// with its start and stop symbols.
std::unique_ptr<TVM2Document> sampleLayout()
{
    auto doc = std::make_unique<TVM2Document>();
    // Level 1 must exist in the document, or the level-1 codes given to (1,1) below would lie
    // beyond the layout's levels.
    doc->SetMaxLevel(1);
    // Each pair is a press code and its release, F0 followed by the press code. The first pair is
    // level 0, the second level 1.
    doc->PutKey(1, 1, test::MacroKey({{"\x1C", "\xF0\x1C"}, {"\x32", "\xF0\x32"}}, true));
    doc->PutKey(2, 1, test::FunctionKey(8));  // level 1 while held
    // The group covers (3,1) to (3,2), and the key is put only at its top cell; the emulator then
    // returns one key for both cells.
    doc->CreateGroup(3, 1, 3, 2);
    doc->PutKey(3, 1, test::MacroKey({{"\x21", "\xF0\x21"}}));
    doc->PutKey(1, 2, test::MacroKey({{"\x5A", "\xF0\x5A"}}));
    // Track bit mask: only the second track field of the window is enabled for it, as the card
    // test checks.
    doc->SetCardTracks(0x02);
    // `card` is a local copy, so the change to it reaches the document only through the SetCard
    // call after it.
    TMacroButton card = doc->Card();
    card.Levels[1].Click = 1;
    doc->SetCard(card);
    return doc;
}

class Emulator : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A catalog text that parses with problems would leave the window without the model the
        // tests expect.
        ASSERT_TRUE(catalog.problems().empty());
        grid = std::make_unique<TfmGrid>(sampleLayout());
        // The lambda reads `withLayout` at each call, so a test can clear it before ShowReady or
        // LoadLayout to leave the window with no layout.
        window = std::make_unique<TfmEmulator>(hooked.keyboard.get(), models, "/program/", settings, prompter,
                                               [this] { return withLayout ? grid.get() : nullptr; });
        window->SetModels(&catalog);
        // The window's time comes only from `now`, so the tests set it by hand and call Tick to
        // step the autorepeat.
        window->SetClock([this] { return now; });
    }
    void TearDown() override
    {
        // The window is given the keyboard, models, settings, prompter and grid, so it is
        // destroyed here, before them.
        window.reset();
    }
    // What the window lists, line by line.
    QStringList output() const { return window->meOutput->toPlainText().split(QLatin1Char('\n')); }
    // QString::split keeps empty parts, so an empty output gives one empty line and `last()`
    // returns "".
    QString lastLine() const { return output().last(); }
    const EmulatorKey& key(int column, int row) const
    {
        const EmulatorKey* found = window->pbKeys->Keyboard().KeyAt(column, row);
        // The stream adds the cell to the failure message.
        EXPECT_NE(found, nullptr) << column << ":" << row;
        return *found;
    }
    // Clicks aim at the centre of the key's rect, so a double key is hit the same way from either
    // of its cells.
    QPoint centre(int column, int row) const { return window->pbKeys->KeyRect(key(column, row)).center(); }
    void click(int column, int row) { QTest::mouseClick(window->pbKeys, Qt::LeftButton, {}, centre(column, row)); }
    // The colour inside a key near its corner, clear of its label.
    QColor face(int column, int row) const
    {
        const QRect r = window->pbKeys->KeyRect(key(column, row));
        // The widget is grabbed again on every call, so the colour follows the key's current held
        // state.
        return window->pbKeys->grab().toImage().pixelColor(r.topLeft() + QPoint(6, 6));
    }
    // The keyboard's memory holds the sample layout.
    void programKeyboard()
    {
        // Only key (1,1) is written, in language 1, and the emulator later labels it in that
        // language ("ф^" where the layout shows "a^").
        TVM2Document doc;
        doc.SetLanguage(1);
        doc.PutKey(1, 1, test::MacroKey({{"\x1C", "\xF0\x1C"}}));
        const DeviceImage image = BuildDeviceImage(&doc, models, "64", 1, false, GridRect{}, GroupMasterOnly);
        SimulatedKeyboardState state = SimulatedKeyboardState::fresh(64, 1, 8192, 0, 2, 0);
        // The image goes to the start of memory. Setting DataSize to its length is what makes the
        // memory count as holding a layout.
        std::copy(image.begin(), image.end(), state.Memory.begin());
        state.Info.DataSize = static_cast<std::uint16_t>(image.size());
        // The keyboard's language must match the document's for the labels to come out in it.
        state.Info.Language = 1;
        // setState returns an empty string when it succeeds and a message otherwise.
        ASSERT_EQ(hooked.keyboard->setState(state), "");
    }

    HookedKeyboard hooked;
    test::FakeKbDesc models{2, 1, 8192, 0};
    // 3 columns by 2 rows with 6 keys, matching the sample layout's grid.
    ModelCatalog catalog = ModelCatalog::parse("[64]\nTitle=Тест\nNumeration=0\nKeyCount=6\nColumns=3\nRows=2\n"
                                               "Size=8192\nCheckType=0\nTranslateFile=KP64.TAB\nKeySize=15x15\n");
    Settings settings{"/nonexistent"};
    test::ScriptedPrompter prompter;
    std::unique_ptr<TfmGrid> grid;
    // Read by the layout source given to the window in SetUp.
    bool withLayout = true;
    std::int64_t now = 0;
    std::unique_ptr<TfmEmulator> window;
};

TEST_F(Emulator, ALayoutIsTriedKeyByKeyWithItsCodesNamesLevelsAndTypedText)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Эмулятор клавиатуры"));
    window->ShowReady();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // ShowReady already loads the layout, so there is firmware before any button is pressed.
    ASSERT_NE(window->Firmware(), nullptr) << "opening with a layout tries it";
    QTest::mouseClick(window->btCheck, Qt::LeftButton);
    EXPECT_TRUE(window->pbKeys->hasFocus()) << "after a button the PC keys still press the drawn keys";
    EXPECT_FALSE(window->FromKeyboard());
    EXPECT_EQ(models.lastTablePath, "/program/TEST.TAB");
    EXPECT_TRUE(window->lbSource->text().startsWith(QStringLiteral("Раскладка")));
    EXPECT_TRUE(window->lbSource->text().contains(QStringLiteral("В клавиатуру не записана")));
    EXPECT_EQ(window->lbLevel->text(), QStringLiteral("Уровень: 0"));
    // The double key is drawn as one key twice as tall as the others.
    EXPECT_EQ(&key(3, 1), &key(3, 2));
    // More than twice the height of (1,1), since the double key also covers the space between the
    // two rows.
    EXPECT_GT(window->pbKeys->KeyRect(key(3, 1)).height(), 2 * window->pbKeys->KeyRect(key(1, 1)).height());

    const QColor idle = face(1, 1);
    QTest::mousePress(window->pbKeys, Qt::LeftButton, {}, centre(1, 1));
    // A press line names the cell, its codes and the text they type; a release line gives the
    // codes only.
    EXPECT_EQ(lastLine(), QStringLiteral("Нажата клавиша (1:1): 1C — a"));
    EXPECT_TRUE(window->pbKeys->IsHeld(key(1, 1).X, key(1, 1).Y));
    EXPECT_NE(face(1, 1), idle) << "a held key is drawn down";
    QTest::mouseRelease(window->pbKeys, Qt::LeftButton, {}, centre(1, 1));
    EXPECT_EQ(lastLine(), QStringLiteral("Отпущена клавиша (1:1): F0 1C"));
    EXPECT_EQ(face(1, 1), idle);

    // Level 1 while (2,1) is held: (1,1) then types b, and its label says so.
    EXPECT_EQ(key(1, 1).Labels[1], "b^") << "as the grid shows it";
    QTest::mousePress(window->pbKeys, Qt::LeftButton, {}, centre(2, 1));
    // The level key sends no codes, only changes the level.
    EXPECT_EQ(lastLine(), QStringLiteral("Нажата клавиша (2:1): кодов нет; уровень 1"));
    EXPECT_EQ(window->lbLevel->text(), QStringLiteral("Уровень: 1"));
    // The mouse still holds (2,1), so (1,1) is pressed through the window's own call.
    window->PressKey(key(1, 1).X, key(1, 1).Y);
    EXPECT_EQ(lastLine(), QStringLiteral("Нажата клавиша (1:1): 32 — b"));
    window->ReleaseKey(key(1, 1).X, key(1, 1).Y);
    QTest::mouseRelease(window->pbKeys, Qt::LeftButton, {}, centre(2, 1));
    EXPECT_EQ(lastLine(), QStringLiteral("Отпущена клавиша (2:1): кодов нет; уровень 0"));
    EXPECT_EQ(window->lbLevel->text(), QStringLiteral("Уровень: 0"));

    // The lower cell of the double key types c, like its upper cell.
    click(3, 2);
    click(1, 2);
    // "a" and "b" came from the earlier presses, and Enter adds the newline.
    EXPECT_EQ(window->meTyped->toPlainText(), QStringLiteral("abc\n"));

    QTest::mouseClick(window->btClear, Qt::LeftButton);
    EXPECT_EQ(window->meOutput->toPlainText(), QString());
    EXPECT_EQ(window->meTyped->toPlainText(), QString());
    EXPECT_TRUE(prompter.AskedList().empty());
}

TEST_F(Emulator, AHeldKeyRepeatsAsTheKeyboardRepeatsIt)
{
    window->ShowReady();
    QTest::mousePress(window->pbKeys, Qt::LeftButton, {}, centre(1, 1));
    // 450000 is still before the typematic delay, so Tick adds nothing.
    now = 450'000;
    window->Tick();
    EXPECT_EQ(lastLine(), QStringLiteral("Нажата клавиша (1:1): 1C — a")) << "nothing before the typematic delay";
    now = 650'000;
    window->Tick();
    // By 650000 one repeat is due; it sends the press code again and types a second a.
    EXPECT_EQ(lastLine(), QStringLiteral("Автоповтор: 1C 1C — aa"));
    QTest::mouseRelease(window->pbKeys, Qt::LeftButton, {}, centre(1, 1));
    EXPECT_EQ(lastLine(), QStringLiteral("Отпущена клавиша (1:1): F0 1C"));
    now = 2'000'000;
    window->Tick();
    // After the release, Tick repeats nothing, however late.
    EXPECT_EQ(lastLine(), QStringLiteral("Отпущена клавиша (1:1): F0 1C"));
    // One a from the press and two from the repeat line.
    EXPECT_EQ(window->meTyped->toPlainText(), QStringLiteral("aaa"));
}

TEST_F(Emulator, PcKeysPressTheRowsTheyLieOver)
{
    window->ShowReady();
    window->pbKeys->setFocus();
    // Q is the first key of the second row: cell (1:2), Enter.
    QTest::keyPress(window->pbKeys, Qt::Key_Q);
    EXPECT_EQ(lastLine(), QStringLiteral("Нажата клавиша (1:2): 5A — Enter"));
    QTest::keyRelease(window->pbKeys, Qt::Key_Q);
    EXPECT_EQ(lastLine(), QStringLiteral("Отпущена клавиша (1:2): F0 5A"));
    // 3 is the third key of the first row: the double key.
    QTest::keyClick(window->pbKeys, Qt::Key_3);
    // keyClick presses and releases, so the press line is next to last.
    EXPECT_EQ(output().at(output().size() - 2), QStringLiteral("Нажата клавиша (3:1): 21 — c"));
    const int lines = output().size();
    // Rows 5-8 (Shift) and keys past the matrix press nothing; Alt works the buttons.
    for (const auto& [qtKey, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_A, Qt::NoModifier}, {Qt::Key_1, Qt::ShiftModifier}, {Qt::Key_4, Qt::NoModifier},
             {Qt::Key_1, Qt::AltModifier}})
        QTest::keyClick(window->pbKeys, qtKey, modifiers);
    EXPECT_EQ(output().size(), lines);
}

TEST_F(Emulator, AnX11RepeatOfAHeldPcKeyIsNoRelease)
{
    window->ShowReady();
    window->pbKeys->setFocus();
    const auto send = [this](QEvent::Type type, quint64 time) {
        QKeyEvent e(type, Qt::Key_Q, Qt::NoModifier, 24, 0, 0);
        e.setTimestamp(time);
        QApplication::sendEvent(window->pbKeys, &e);
    };
    send(QEvent::KeyPress, 100);
    // X11's repeat: a release and a press at the same moment.
    send(QEvent::KeyRelease, 600);
    send(QEvent::KeyPress, 600);
    // Waiting twice the filter's delay leaves time for a held-back release to come out if it were
    // taken as real.
    QTest::qWait(RepeatReleaseFilter::kWaitMs * 2);
    EXPECT_EQ(output().filter(QStringLiteral("(1:2)")), QStringList{QStringLiteral("Нажата клавиша (1:2): 5A — Enter")})
        << "the key stayed down";
    // No press follows at 900, so the release is real and is logged once its wait is over.
    send(QEvent::KeyRelease, 900);
    QTest::qWait(RepeatReleaseFilter::kWaitMs * 2);
    EXPECT_EQ(lastLine(), QStringLiteral("Отпущена клавиша (1:2): F0 5A")) << "a real release goes after its wait";
}

TEST_F(Emulator, ACardSwipeSendsTheTracksTheKeyboardReads)
{
    window->ShowReady();
    // Track 1 is disabled and track 2 enabled, by the layout's track mask 0x02.
    EXPECT_FALSE(window->edTracks[0]->isEnabled());
    EXPECT_TRUE(window->edTracks[1]->isEnabled());
    EXPECT_TRUE(window->btSwipe->isEnabled());
    window->edTracks[1]->setText(QStringLiteral("12"));
    QTest::mouseClick(window->btSwipe, Qt::LeftButton);
    // The start symbol ';', the digits, then the stop symbol sent as LShift with '/', which the
    // typed text shows as '?'.
    EXPECT_EQ(lastLine(), QStringLiteral("Карта: 4C F0 4C 16 F0 16 1E F0 1E 12 4A F0 4A F0 12 — ;12LShift/"))
        << qPrintable(lastLine());
    EXPECT_EQ(window->meTyped->toPlainText(), QStringLiteral(";12?"));

    // A is not a symbol track 2 can hold, so the swipe is refused with a question in place of
    // output.
    window->edTracks[1]->setText(QStringLiteral("1A"));
    QTest::mouseClick(window->btSwipe, Qt::LeftButton);
    ASSERT_EQ(prompter.AskedList().size(), 1u);
    EXPECT_EQ(prompter.AskedList()[0].Text, "Дорожка 2: символ \"A\" не может быть записан на карту.");
    EXPECT_EQ(prompter.AskedList()[0].Caption, "Ошибка");
}

TEST_F(Emulator, ChoosingAnotherModelTriesTheLayoutOnIt)
{
    catalog = ModelCatalog::parse("[64]\nTitle=Тест\nNumeration=0\nKeyCount=6\nColumns=3\nRows=2\nSize=8192\n"
                                  "CheckType=0\nTranslateFile=KP64.TAB\n[12]\nTitle=Другая\nNumeration=0\n"
                                  "KeyCount=6\nColumns=3\nRows=2\nSize=8192\nCheckType=0\nTranslateFile=KP12.TAB\n");
    window->SetModels(&catalog);
    window->ShowReady();
    ASSERT_EQ(window->cbModel->count(), 2);
    const int other = window->cbModel->findData(QStringLiteral("12"));
    ASSERT_GE(other, 0);
    window->cbModel->setCurrentIndex(other);
    // setCurrentIndex alone does not emit `activated`, which Qt sends only for a user's choice, so
    // the test emits it.
    emit window->cbModel->activated(other);
    // One "Раскладка" line when the window opened and one after the change of model.
    EXPECT_EQ(output().filter(QStringLiteral("— Раскладка")).size(), 2);
    EXPECT_EQ(QSettings().value(QStringLiteral("Windows/Emulator/model")).toString(), QStringLiteral("12"));
}

TEST_F(Emulator, WhatCannotBeTriedIsSaid)
{
    // The layout source now gives nullptr, which brings the first message.
    withLayout = false;
    EXPECT_FALSE(window->LoadLayout());
    withLayout = true;
    {
        // A memory too small for the layout.
        test::FakeKbDesc small{2, 1, 40, 0};
        TfmEmulator tight(hooked.keyboard.get(), small, "/program/", settings, prompter, [this] { return grid.get(); });
        tight.SetModels(&catalog);
        EXPECT_FALSE(tight.LoadLayout());
    }
    // programKeyboard was not called, so the keyboard's memory holds nothing.
    EXPECT_FALSE(window->LoadKeyboard()) << "the keyboard's memory is empty";
    // With the table no longer loading, the layout fails at the decoding table.
    models.tableLoads = false;
    grid->Document()->PutKey(1, 1, test::MacroKey({{"\x1C", ""}}));
    EXPECT_FALSE(window->LoadLayout());
    std::vector<std::string> texts;
    for (const auto& asked : prompter.AskedList())
        texts.push_back(asked.Text);
    // One message for each failed load, in the order the loads were made.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "Нет открытой раскладки для проверки.");
    // rfind at position 0 equal to 0 means the text starts with the prefix.
    EXPECT_EQ(texts[1].rfind("Объем раскладки превосходит память устройства", 0), 0u) << texts[1];
    EXPECT_EQ(texts[2], devicetext::kMemoryEmpty);
    EXPECT_EQ(texts[3].rfind(devicetext::kDecodingTableError, 0), 0u) << texts[3];
    EXPECT_EQ(window->Firmware(), nullptr);
}

TEST_F(Emulator, TheKeyboardsCodesReachTheTestWindowWhileTheEmulatorHasTheFocus)
{
    programKeyboard();
    TfmTest test(*hooked.keyboard);
    test.ShowReady();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&test));
    test.meCodes->setFocus();
    // The test window captures only while its codes field has the focus.
    ASSERT_TRUE(test.Capturing());

    // With no layout the emulator takes the keyboard's memory as its source.
    withLayout = false;
    window->ShowReady();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(window->FromKeyboard());
    EXPECT_TRUE(window->lbSource->text().startsWith(QStringLiteral("Память клавиатуры Тест")));
    EXPECT_EQ(key(1, 1).Labels[0], "ф^") << "labels as an upload reads the memory, in the keyboard's language";
    // The test window keeps capturing even though the emulator now has the focus.
    EXPECT_TRUE(test.Capturing()) << "the emulator is the keyboard the test window listens to";

    // A PC key in the emulator presses the emulated key; the hook does not take it for the PC's own key.
    window->pbKeys->setFocus();
    // On the PC keys, 1 lies over cell (1,1).
    QTest::keyClick(window->pbKeys, Qt::Key_1);
    QApplication::processEvents();
    EXPECT_EQ(lastLine(), QStringLiteral("Отпущена клавиша (1:1): F0 1C"));
    // The test window shows the press and release codes in decimal.
    EXPECT_EQ(test.meCodes->toPlainText(), QStringLiteral("030 158 "));

    // Another window taking the focus ends the capture.
    QWidget other;
    // Only a window outside the emulator and the test window ends the capture and takes the hook
    // off.
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QApplication::processEvents();
    EXPECT_FALSE(test.Capturing());
    EXPECT_FALSE(hooked.keyboard->isHooked());
}

TEST_F(Emulator, ARewrittenKeyboardIsFollowedAndThePlaceIsRemembered)
{
    programKeyboard();
    withLayout = false;
    window->ShowReady();
    ASSERT_TRUE(window->FromKeyboard());
    window->move(40, 50);
    window->resize(700, 500);
    // A fresh state leaves the memory empty, as after a clearing.
    ASSERT_EQ(hooked.keyboard->setState(SimulatedKeyboardState::fresh(64, 1, 8192, 0, 2, 0)), "");
    // The change is reported to the window by hand.
    window->KeyboardChanged();
    EXPECT_EQ(window->Firmware(), nullptr);
    EXPECT_EQ(window->lbSource->text(), QStringLiteral("Память клавиатуры: Память устройства пуста."));
    EXPECT_TRUE(window->pbKeys->Keyboard().Keys.empty());
    EXPECT_FALSE(window->btSwipe->isEnabled());
    EXPECT_TRUE(prompter.AskedList().empty()) << "said in the window, not asked";
    const QPoint place = window->pos();
    window->spEmulator->setSizes({330, 120});
    const QList<int> split = window->spEmulator->sizes();
    // Hiding and then destroying the window stores its place, size and splitter sizes for the next
    // one.
    window->hide();
    window.reset();

    TfmEmulator again(hooked.keyboard.get(), models, "/program/", settings, prompter, [] { return nullptr; });
    // The size is restored at construction, the place only once the window is shown.
    EXPECT_EQ(again.size(), QSize(700, 500));
    again.show();
    EXPECT_EQ(again.pos(), place);
    EXPECT_EQ(again.spEmulator->sizes(), split);
}

} // namespace
