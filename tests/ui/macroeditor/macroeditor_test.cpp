/*
 * Drives a TPortEdit macro editor with synthetic key events and checks the code bytes and columns
 * it records. SetUp connects a SimulatedKeyboard with Num Lock on and installs a KeyboardHook as
 * an application-wide event filter that reads X11 native scan codes. It then shows a window
 * holding the editor and a line edit. Focus starts on the line edit, and enter and leave move
 * focus with a mouse reason so recording starts and stops. Prompts go to a ScriptedPrompter, whose
 * list of asked messages shows warnings. Other tests cover lock-state wrapping, the fill limit,
 * clipboard copy and paste, and the pixels the editor paints.
 */
#include "core/device/devicelibrary.h"
#include "core/shell/settings.h"
#include "platform/device/keyboardhook.h"
#include "platform/device/simulatedkeyboard.h"
#include "boxprompter.h"
#include "scriptedprompter.h"
#include "ui/keys/tportedit.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vm;
using namespace vm::test;

namespace {

using Bytes = std::vector<std::uint8_t>;

// X11 key codes (evdev + 8) of the keys the tests press.
enum X11 : quint32 {
    // SetUp tells the hook to read native codes as X11 scan codes, and key() puts these values in
    // each event's native scan code.
    kA = 38, kB = 56, kC = 54, kK = 45, kTab = 23, kEsc = 9, kLShift = 50, kLCtrl = 37, kCaps = 66, kLeft = 113,
    kNum = 77,
};

// These two helpers convert between the editor's CodeString and byte vectors, so expectations can
// be written as byte lists and compared by gtest.
CodeString codes(const Bytes& bytes) { return CodeString(bytes.begin(), bytes.end()); }
Bytes bytes(const CodeString& s) { return Bytes(s.begin(), s.end()); }

class MacroEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The keyboard keeps its state in a file in the per-test temporary directory, so each test
        // starts from the fresh state set next.
        keyboard = std::make_unique<SimulatedKeyboard>(dir.filePath("kbd.state"));
        ASSERT_EQ(keyboard->setState(SimulatedKeyboardState::fresh(1, 1, 4096, 0, 1, 0)), "");
        // Num Lock on is the usual state the lock-correction test returns to; the lights test
        // expects only its light lit on entering.
        keyboard->setLockState(kStateNumLock);
        hook = std::make_unique<KeyboardHook>(*keyboard);
        hook->setScanCodes(NativeScanCodes::X11);
        // Installed on the application, the hook sees every key event before the widget it is sent
        // to.
        qApp->installEventFilter(hook.get());

        host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host.get());
        editor = new TPortEdit(host.get());
        other = new QLineEdit(host.get());
        layout->addWidget(editor);
        layout->addWidget(other);
        editor->SetDevice(keyboard.get());
        editor->SetPrompter(&prompter);
        editor->SetSettings(&settings);
        host->resize(400, 80);
        host->show();
        host->activateWindow();
        // Focus and activation behave as in real use only once the window is active, and the
        // window-return test depends on that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        // The line edit holds focus at the start, so the editor records nothing until a test calls
        // enter.
        other->setFocus();
    }

    void TearDown() override
    {
        // The window and its editor go first, while the filter is still installed; member
        // destruction afterwards removes the hook and then the keyboard.
        host.reset();
        qApp->removeEventFilter(hook.get());
    }

    // A mouse reason is used because the window-return test shows that focus given back by
    // activation does not start recording, while focus put in by the user does.
    void enter() { editor->setFocus(Qt::MouseFocusReason); ASSERT_TRUE(editor->Entered()); }
    void leave() { other->setFocus(Qt::MouseFocusReason); ASSERT_FALSE(editor->Entered()); }

    void key(QEvent::Type type, quint32 native, bool autoRepeat = false)
    {
        // Key code 0 and empty text, so only the native scan code tells which key this is.
        QKeyEvent event(type, 0, Qt::NoModifier, native, 0, 0, QString(), autoRepeat);
        // Sent to whatever has focus, as real input would be, falling back to the window when
        // nothing has focus.
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : host.get(), &event);
    }
    void press(quint32 native) { key(QEvent::KeyPress, native); }
    void release(quint32 native) { key(QEvent::KeyRelease, native); }
    void tap(quint32 native) { press(native); release(native); }

    QStringList texts() const
    {
        QStringList list;
        // Column 0 is skipped; the named key columns start at 1.
        for (std::size_t c = 1; c < editor->Columns().size(); ++c)
            list << editor->Columns()[c].Text;
        return list;
    }
    std::uint8_t lights() const { return keyboard->state()->Lights; }
    // The columns a stored sequence is shown with.
    static QStringList columnsOf(const Bytes& stored)
    {
        // A separate editor with no keyboard or settings attached, so its columns come from the
        // stored bytes alone.
        TPortEdit shown;
        shown.SetSequence(codes(stored));
        shown.UpdateMacros();
        QStringList list;
        for (std::size_t c = 1; c < shown.Columns().size(); ++c)
            list << shown.Columns()[c].Text;
        return list;
    }

    QTemporaryDir dir;
    std::unique_ptr<SimulatedKeyboard> keyboard;
    std::unique_ptr<KeyboardHook> hook;
    Settings settings{"/nonexistent"};
    ScriptedPrompter prompter;
    std::unique_ptr<QWidget> host;
    TPortEdit* editor = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

TEST_F(MacroEditor, TypedKeysBecomeSet2CodesAndNamedColumns)
{
    // Repeat marks an auto-repeated press, as a held key sends.
    struct Step { quint32 Key; bool Press; bool Repeat = false; };
    struct Case {
        const char* What;
        std::vector<Step> Steps;
        Bytes Codes;
        QStringList Texts;
        std::vector<std::uint8_t> Attributes;
    };
    // Each case lists its keys, then the bytes, column names and per-column attributes expected;
    // for example, Shift over a gives attribute 1 on both columns and Ctrl over c gives 4.
    // Repeated presses of a held a add nothing, and a lone release of b adds nothing.
    const Case cases[] = {
        {"a", {{kA, true}, {kA, false}}, {0x1C, 0xF0, 0x1C}, {"a"}, {0}},
        {"a held down", {{kA, true}, {kA, true, true}, {kA, true, true}, {kA, false}}, {0x1C, 0xF0, 0x1C}, {"a"}, {0}},
        {"Shift+a", {{kLShift, true}, {kA, true}, {kA, false}, {kLShift, false}},
         {0x12, 0x1C, 0xF0, 0x1C, 0xF0, 0x12}, {"LShift", "A"}, {1, 1}},
        {"Ctrl+c", {{kLCtrl, true}, {kC, true}, {kC, false}, {kLCtrl, false}},
         {0x14, 0x21, 0xF0, 0x21, 0xF0, 0x14}, {"LControl", "c"}, {4, 4}},
        {"grey left arrow under Num Lock", {{kLeft, true}, {kLeft, false}},
         {0xE0, 0x12, 0xE0, 0x6B, 0xE0, 0xF0, 0x6B, 0xE0, 0xF0, 0x12}, {"LeftArrow"}, {0}},
        {"Caps Lock then a", {{kCaps, true}, {kCaps, false}, {kA, true}, {kA, false}},
         {0x58, 0xF0, 0x58, 0x1C, 0xF0, 0x1C}, {"Caps", "A"}, {0, 0}},
        {"release of a key held before", {{kB, false}, {kA, true}, {kA, false}}, {0x1C, 0xF0, 0x1C}, {"a"}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts from an empty, unmodified sequence, so Modified afterwards shows that
        // the keys themselves changed it.
        editor->SetSequence({});
        editor->UpdateMacros();
        editor->SetModified(false);
        enter();
        for (const Step& s : c.Steps)
            key(s.Press ? QEvent::KeyPress : QEvent::KeyRelease, s.Key, s.Repeat);
        EXPECT_EQ(bytes(editor->Codes()), c.Codes);
        EXPECT_EQ(texts(), c.Texts);
        // Attributes are checked only for columns that exist, so a missing column fails through
        // the texts comparison instead of an out-of-range index.
        for (std::size_t i = 0; i < c.Attributes.size() && i + 1 < editor->Columns().size(); ++i)
            EXPECT_EQ(editor->Columns()[i + 1].Attributes, c.Attributes[i]) << "column " << i + 1;
        EXPECT_TRUE(editor->Modified());
        leave();
    }
    // No case may raise a prompt.
    EXPECT_TRUE(prompter.AskedList().empty());
}

TEST_F(MacroEditor, CapsLockLightFollowsTheRecording)
{
    enter();
    EXPECT_EQ(lights(), kLightNumLock);
    tap(kCaps);
    EXPECT_EQ(lights(), kLightNumLock | kLightCapsLock);
    leave();
    // On leaving, the lights go back to the keyboard's own state, and the connection the editor
    // opened is closed, hook included.
    EXPECT_EQ(lights(), kLightNumLock) << "the keyboard's own state comes back";
    EXPECT_FALSE(keyboard->isHooked());
    EXPECT_FALSE(keyboard->isOpen());
}

TEST_F(MacroEditor, ExitKeyLeavesOnItsReleaseButNotRightAfterEntering)
{
    struct Case { int Setting; quint32 Key; };
    const Case cases[] = {{0, kEsc}, {1, kTab}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Setting);
        ASSERT_TRUE(settings.setTabKey(c.Setting));
        editor->SetSequence({});
        editor->UpdateMacros();
        enter();
        // This release belongs to no press made since entering, so it neither triggers the exit
        // nor is recorded.
        release(c.Key); // the release of the press that brought the focus here
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_TRUE(editor->Codes().empty()) << "nor is it recorded";
        tap(kA);
        // The exit is armed by the press and acted on at the release, so both must arrive while
        // recording.
        press(c.Key);
        EXPECT_TRUE(editor->hasFocus()) << "the press only arms the exit";
        release(c.Key);
        EXPECT_TRUE(other->hasFocus());
        // Only the a tap is recorded; neither the press nor the release of the exit key adds
        // bytes.
        EXPECT_EQ(bytes(editor->Codes()), (Bytes{0x1C, 0xF0, 0x1C})) << "the exit key itself is not recorded";
        EXPECT_FALSE(keyboard->isHooked());
    }
    // "Нет": no key leaves, and Esc is recorded like any key.
    ASSERT_TRUE(settings.setTabKey(5));
    editor->SetSequence({});
    editor->UpdateMacros();
    enter();
    tap(kEsc);
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(bytes(editor->Codes()), (Bytes{0x76, 0xF0, 0x76}));
}

TEST_F(MacroEditor, KeysDownBeforeRecordingBeganLeaveNoTrace)
{
    // Ctrl and K of the command that brought the window are still held when recording begins.
    press(kLCtrl);
    press(kK);
    enter();
    release(kK);
    release(kLCtrl);
    tap(kB);
    EXPECT_EQ(bytes(editor->Codes()), (Bytes{0x32, 0xF0, 0x32}));
    EXPECT_EQ(texts(), QStringList{"b"});
    // Their later releases are dropped rather than kept as a release without a press.
    EXPECT_FALSE(editor->UnmatchedRelease());
    // A key held across the start is recorded once it is pressed anew.
    leave();
    // The press of a before entering is not recorded, so its release is dropped as well; the next
    // full tap is kept, after b.
    press(kA);
    enter();
    release(kA);
    tap(kA);
    EXPECT_EQ(bytes(editor->Codes()), (Bytes{0x32, 0xF0, 0x32, 0x1C, 0xF0, 0x1C}));
}

TEST_F(MacroEditor, TheTabThatBroughtTheFocusIsNotRecorded)
{
    // Tab in the line edit moves the focus on, round to the editor; its release then arrives there.
    for (const int exitKey : {0, 1}) { // "Esc", "Tab"
        SCOPED_TRACE(exitKey);
        ASSERT_TRUE(settings.setTabKey(exitKey));
        editor->SetSequence({});
        editor->UpdateMacros();
        other->setFocus();
        // A real Tab key event, so the line edit's focus chain moves focus round to the editor;
        // only the release is then sent there.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, kTab, 0, 0);
        QApplication::sendEvent(other, &tab);
        ASSERT_TRUE(editor->Entered());
        release(kTab);
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_TRUE(editor->Codes().empty());
        tap(kA);
        EXPECT_EQ(bytes(editor->Codes()), (Bytes{0x1C, 0xF0, 0x1C}));
    }
}

TEST_F(MacroEditor, RecordingStartsWhenTheUserPutsTheFocusInNotWhenTheWindowComesBack)
{
    enter();
    tap(kA);
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    // Activating another window takes focus away, which ends recording.
    EXPECT_FALSE(editor->Entered());
    // The window comes back, as by the shortcut that shows it, while its keys are held.
    press(kLCtrl);
    press(kK);
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    ASSERT_TRUE(editor->hasFocus()) << "the window gives the focus back to the editor";
    // Focus given back by window activation is not a user entering, so recording stays off and the
    // keyboard stays unhooked.
    EXPECT_FALSE(editor->Entered());
    EXPECT_FALSE(keyboard->isHooked());
    release(kK);
    release(kLCtrl);
    // The held Ctrl and K leave no trace, since recording never started again.
    EXPECT_EQ(bytes(editor->Codes()), (Bytes{0x1C, 0xF0, 0x1C}));
    // A click into it starts recording.
    QTest::mouseClick(editor, Qt::LeftButton);
    EXPECT_TRUE(editor->Entered());
    EXPECT_TRUE(keyboard->isHooked());
    tap(kB);
    EXPECT_EQ(bytes(editor->Codes()), (Bytes{0x1C, 0xF0, 0x1C, 0x32, 0xF0, 0x32}));
}

TEST_F(MacroEditor, FillLimitWarnsOnceAndRecordingStaysOffUntilTheSequenceIsSetAnew)
{
    BoxPrompter boxes(host.get());
    editor->SetPrompter(&boxes);
    enter();
    // 80 taps fill the 240-byte limit; the 81st tap's press byte crosses it, giving 241 bytes and
    // the single warning.
    for (int i = 0; i < 81; ++i)
        tap(kA);
    ASSERT_EQ(boxes.Shown, 1);
    // The warning box takes activation; waiting until the window is active again lets later key
    // events reach the editor.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    EXPECT_EQ(editor->Codes().size(), 241u);
    for (int i = 0; i < 3; ++i)
        tap(kB);
    EXPECT_EQ(boxes.Shown, 1) << "further keys are dropped silently";
    EXPECT_EQ(editor->Codes().size(), 241u);
    // Capture is off while the editor still counts as entered, so keys are dropped without leaving
    // focus.
    EXPECT_FALSE(editor->Capturing());
    EXPECT_TRUE(editor->Entered());
    // Coming back to the same sequence does not start again either.
    leave();
    enter();
    tap(kB);
    EXPECT_EQ(boxes.Shown, 1);
    EXPECT_EQ(editor->Codes().size(), 241u);
    // A sequence set anew records again.
    leave();
    // Only setting a new sequence clears the stopped state.
    editor->SetSequence({});
    editor->UpdateMacros();
    enter();
    tap(kB);
    EXPECT_EQ(bytes(editor->Codes()), (Bytes{0x32, 0xF0, 0x32}));
}

TEST_F(MacroEditor, RecordingStopsPastTheLimitWithOneWarningAndKeepsTheCrossingByte)
{
    enter();
    for (int i = 0; i < 80; ++i)
        tap(kA);
    // Exactly 240 bytes reach the limit without passing it, so no warning is raised yet.
    EXPECT_EQ(editor->Codes().size(), 240u);
    EXPECT_TRUE(prompter.AskedList().empty());
    // The press byte of b crosses the limit and is kept; its release and the following a tap are
    // dropped.
    tap(kB);
    tap(kA);
    EXPECT_EQ(editor->Codes().size(), 241u);
    EXPECT_EQ(static_cast<std::uint8_t>(editor->Codes().back()), 0x32);
    EXPECT_FALSE(editor->Capturing());
    ASSERT_EQ(prompter.AskedList().size(), 1u);
    EXPECT_EQ(prompter.AskedList()[0].Text, "Достигнут предел заполнения строки ввода.");
    EXPECT_EQ(prompter.AskedList()[0].Caption, "Внимание");
    EXPECT_EQ(prompter.AskedList()[0].Icon, PromptIcon::Warning);
    EXPECT_TRUE(keyboard->isHooked()) << "the hook is back after the warning";
    // 80 columns for the a taps; the b whose press byte crossed the limit gets no column.
    EXPECT_EQ(texts().size(), 80) << "the key whose byte crossed the limit gets no column";
}

TEST_F(MacroEditor, LockCorrectionWrapsOnLeavingAndUnwrapsOnEntering)
{
    // Limit is the byte budget while entered: 240, less 6 for each three-byte wrapper put before
    // and after the keys, so 234 with one wrapper and 228 with two.
    struct Case { std::uint8_t KeyboardState; Bytes Stored; std::size_t Limit; std::uint8_t Lights; };
    const Bytes a = {0x1C, 0xF0, 0x1C};
    const Case cases[] = {
        {kStateNumLock, {0x1C, 0xF0, 0x1C}, 240, kLightNumLock},
        {0, {0x77, 0xF0, 0x77, 0x1C, 0xF0, 0x1C, 0x77, 0xF0, 0x77}, 234, 0},
        {kStateNumLock | kStateCapsLock, {0x58, 0xF0, 0x58, 0x1C, 0xF0, 0x1C, 0x58, 0xF0, 0x58}, 234,
         kLightNumLock | kLightCapsLock},
        {kStateCapsLock,
         {0x58, 0xF0, 0x58, 0x77, 0xF0, 0x77, 0x1C, 0xF0, 0x1C, 0x77, 0xF0, 0x77, 0x58, 0xF0, 0x58}, 228,
         kLightCapsLock},
    };
    editor->SetLayout(0, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.KeyboardState));
        // The keyboard's lock state while recording decides which wrappers are added on leaving.
        keyboard->setLockState(c.KeyboardState);
        editor->SetSequence({});
        editor->UpdateMacros();
        enter();
        // The limit is already reduced on entering, so the wrappers added on leaving still fit.
        EXPECT_EQ(editor->Limit(), c.Limit);
        tap(kA);
        leave();
        EXPECT_EQ(bytes(editor->Codes()), c.Stored);
        // Read back through a bare editor, the stored bytes with their wrappers give the same
        // columns the editor shows.
        EXPECT_EQ(texts(), columnsOf(c.Stored)) << "the columns show what is stored";
        // Entered again with the keyboard back in the usual state: shown without the wrapper, and
        // the lights show the state the sequence was recorded in.
        keyboard->setLockState(kStateNumLock);
        // Entering strips the wrappers again, showing only the recorded tap.
        enter();
        EXPECT_EQ(bytes(editor->Codes()), a);
        // Caps Lock on while recording makes the same key read A instead of a.
        EXPECT_EQ(texts(), QStringList{(c.KeyboardState & kStateCapsLock) ? "A" : "a"});
        EXPECT_EQ(lights(), c.Lights);
        EXPECT_EQ(editor->Limit(), c.Limit);
        leave();
        EXPECT_EQ(bytes(editor->Codes()), c.Stored) << "leaving again wraps it the same way";
    }
    // A sequence that is only the correction is not mistaken for a wrapped one.
    editor->SetSequence(codes({0x77, 0xF0, 0x77}));
    enter();
    EXPECT_EQ(bytes(editor->Codes()), (Bytes{0x77, 0xF0, 0x77}));
}

TEST_F(MacroEditor, StoredSequencesAreShownAsColumns)
{
    // Unmatched means the sequence holds a release with no press before it.
    struct Case { Bytes Codes; QStringList Texts; bool Unmatched; };
    const Case cases[] = {
        {{0xFF, 0x55, 0x1C, 0xF0, 0x1C}, {"a"}, false},
        {{0xF0, 0x1C}, {"Отжатие a"}, true},
        {{0xE0, 0x12, 0xE0, 0x6B, 0xE0, 0xF0, 0x6B, 0xE0, 0xF0, 0x12}, {"LeftArrow"}, false},
        {{0xE1, 0x14, 0x77, 0xE1, 0xF0, 0x14, 0xF0, 0x77, 0x1C}, {"a"}, false},
        {{0x58, 0xF0, 0x58, 0x1C, 0x12, 0x1C}, {"Caps", "A", "LShift", "a"}, false},
        {{0x12, 0x1C, 0xF0, 0x1C, 0xF0, 0x12, 0x1C}, {"LShift", "A", "a"}, false},
    };
    for (const Case& c : cases) {
        editor->SetSequence(codes(c.Codes));
        editor->UpdateMacros();
        EXPECT_EQ(texts(), c.Texts);
        EXPECT_EQ(editor->UnmatchedRelease(), c.Unmatched);
        // Rebuilding the columns a second time must give the same texts.
        editor->UpdateMacros();
        EXPECT_EQ(texts(), c.Texts) << "rebuilding twice shows the same";
    }
    editor->SetLayout(1, false);
    // Layout 1 names the same key that layout 0 calls a as ф.
    editor->SetSequence(codes({0x1C, 0xE0, 0x11}));
    editor->UpdateMacros();
    EXPECT_EQ(texts(), (QStringList{"ф", "RAlt"}));
}

TEST_F(MacroEditor, CopyPutsPrintableTextAndTheCodesOnTheClipboard)
{
    struct Case { int Language; Bytes Codes; QString Text; };
    const Case cases[] = {
        {0, {0x12, 0x1C, 0xF0, 0x1C, 0xF0, 0x12}, "A"},
        {0, {0x1C, 0x05, 0x4C, 0x29, 0x16, 0xE0, 0x6B}, "a 1"},
        {1, {0x1C, 0x2B, 0x49}, "фаю"},
    };
    for (const Case& c : cases) {
        editor->SetLayout(c.Language, false);
        editor->SetSequence(codes(c.Codes));
        editor->CopyToClipboard();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->text(), c.Text);
        // The expected block is a length byte, the codes, and a trailing zero; six codes give
        // eight bytes starting with 6.
        QByteArray block(1, static_cast<char>(c.Codes.size()));
        block.append(reinterpret_cast<const char*>(c.Codes.data()), static_cast<qsizetype>(c.Codes.size()));
        block.append('\0');
        EXPECT_EQ(data->data(TPortEdit::kClipboardFormat), block);
    }
    // Nothing to copy leaves the clipboard alone.
    editor->SetSequence({});
    editor->CopyToClipboard();
    // The empty copy changed nothing, so the last case's text is still on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "фаю");
}

TEST_F(MacroEditor, PasteTakesCodesOrTypesTheTextAndRefusesWhatDoesNotFit)
{
    // Text: each printable character is recorded as a press and a release of its key.
    struct Case { int Language; QString Text; Bytes Codes; };
    // Each printable character becomes one press and release; the second case yields only the a
    // and b taps, the A as a plain a and the semicolon as nothing.
    const Case cases[] = {
        {0, "ab", {0x1C, 0xF0, 0x1C, 0x32, 0xF0, 0x32}},
        {0, "A;b", {0x1C, 0xF0, 0x1C, 0x32, 0xF0, 0x32}},
        {1, "Фа", {0x1C, 0xF0, 0x1C, 0x2B, 0xF0, 0x2B}},
        {1, ".", {0x4A, 0xF0, 0x4A}},
    };
    for (const Case& c : cases) {
        editor->SetLayout(c.Language, false);
        editor->SetSequence({});
        // Marked unmodified first, so Modified afterwards shows the paste changed the sequence.
        editor->SetModified(false);
        QGuiApplication::clipboard()->setText(c.Text);
        editor->PasteFromClipboard();
        EXPECT_EQ(bytes(editor->Codes()), c.Codes) << c.Text.toStdString();
        EXPECT_TRUE(editor->Modified());
    }
    // Codes are appended as they are.
    editor->SetLayout(0, false);
    editor->SetSequence(codes({0x1C, 0xF0, 0x1C}));
    editor->CopyToClipboard();
    // The clipboard now holds the codes block from the copy, so paste takes those codes instead of
    // typing the text.
    editor->PasteFromClipboard();
    EXPECT_EQ(bytes(editor->Codes()), (Bytes{0x1C, 0xF0, 0x1C, 0x1C, 0xF0, 0x1C}));
    EXPECT_EQ(texts(), (QStringList{"a", "a"}));
    // More than the limit allows: refused, nothing added.
    editor->SetSequence(CodeString(238, '\x1C'));
    editor->PasteFromClipboard();
    EXPECT_EQ(editor->Codes().size(), 238u);
    ASSERT_EQ(prompter.AskedList().size(), 1u);
    EXPECT_EQ(prompter.AskedList()[0].Text, "Вставка данных приведет к переполнению строки ввода.");
    EXPECT_EQ(prompter.AskedList()[0].Caption, "Ошибка");
    EXPECT_EQ(prompter.AskedList()[0].Icon, PromptIcon::Error);
    // A block whose length byte runs past its end is not taken as codes.
    auto* broken = new QMimeData;
    // The length byte says 9 but only one code byte follows, so the block is rejected and the text
    // b is typed instead.
    broken->setData(TPortEdit::kClipboardFormat, QByteArray("\x09\x1C", 2));
    broken->setText("b");
    QGuiApplication::clipboard()->setMimeData(broken);
    editor->SetSequence({});
    editor->PasteFromClipboard();
    EXPECT_EQ(bytes(editor->Codes()), (Bytes{0x32, 0xF0, 0x32}));
}

TEST_F(MacroEditor, PastedTextStopsAtTheLimit)
{
    // Typed text is not refused whole: keys are typed until a byte crosses the 240 limit, giving
    // 241, then capture stops with one warning, as in recording.
    editor->SetSequence(CodeString(238, '\x1C'));
    QGuiApplication::clipboard()->setText("abc");
    editor->PasteFromClipboard();
    EXPECT_EQ(editor->Codes().size(), 241u);
    EXPECT_FALSE(editor->Capturing());
    EXPECT_EQ(prompter.AskedList().size(), 1u);
}

TEST_F(MacroEditor, LooksShowCaptureFocusedColumnAndModifierMarks)
{
    // LShift held over A, then a plain a: three columns, the first with a modifier attribute.
    editor->SetSequence(codes({0x12, 0x1C, 0xF0, 0x1C, 0xF0, 0x12, 0x1C}));
    editor->UpdateMacros();
    const QImage idle = editor->grab().toImage();
    // The idle background is white, and it turns light gray while capturing.
    EXPECT_EQ(idle.pixelColor(idle.width() - 4, idle.height() / 2), QColor(Qt::white));
    // Column 1 (LShift) carries the red Shift mark at its right edge.
    const int right1 = 2 + editor->Columns()[1].Width - 1;
    EXPECT_EQ(idle.pixelColor(right1 - 4, 5), QColor(Qt::red));
    const int right3 = 2 + editor->Columns()[1].Width + editor->Columns()[2].Width + editor->Columns()[3].Width - 1;
    EXPECT_NE(idle.pixelColor(right3 - 4, 5), QColor(Qt::red)) << "the plain a has no mark";

    enter();
    const QImage capturing = editor->grab().toImage();
    EXPECT_EQ(capturing.pixelColor(capturing.width() - 4, capturing.height() / 2), QColor(Qt::lightGray));
    // The focused (last) column's frame is sunk: black top edge.
    const int left3 = 2 + editor->Columns()[1].Width + editor->Columns()[2].Width;
    // The last column, focused, has a sunk frame with a black top edge; the first, raised, has a
    // white one.
    EXPECT_EQ(capturing.pixelColor(left3 + 4, 2 + 1), QColor(Qt::black));
    EXPECT_EQ(capturing.pixelColor(2 + 4, 2 + 1), QColor(Qt::white)) << "a raised column has a white top edge";
}

namespace {

// The rightmost x of dark text ink inside the frame of the column starting at `left`, or -1.
int InkRight(const QImage& image, int left, int width)
{
    // Scans inside the column's frame, one pixel in from each side and 2 rows from top and bottom,
    // ignoring the pure red, green and yellow of marks; any other pixel darker than gray 128
    // counts as text.
    int right = -1;
    const int frameLeft = left + 1;
    const int frameRight = left + width - 2;
    for (int x = frameLeft + 1; x < frameRight; ++x)
        for (int y = 2 + 2; y < 2 + TPortEdit::kRowHeight - 2; ++y) {
            const QColor c = image.pixelColor(x, y);
            const bool mark = c == QColor(Qt::red) || c == QColor(Qt::green) || c == QColor(Qt::yellow);
            if (!mark && qGray(c.rgb()) < 128)
                right = std::max(right, x);
        }
    return right;
}

} // namespace

TEST_F(MacroEditor, NamesStayClearOfTheFrameAndTheMarksFocusedOrNot)
{
    // LControl alone, LShift, then LControl and a with both held: long names, with and without marks.
    editor->SetSequence(codes({0x14, 0xF0, 0x14, 0x12, 0x14, 0x1C, 0xF0, 0x1C, 0xF0, 0x14, 0xF0, 0x12, 0x1C, 0xF0, 0x1C}));
    editor->UpdateMacros();
    const auto& columns = editor->Columns();
    ASSERT_GE(columns.size(), 5u);
    // Every column is focused in turn, since a focused column's frame is drawn differently and
    // could move its text.
    for (int focused = 0; focused < static_cast<int>(columns.size()); ++focused) {
        editor->SetFocusedColumn(focused);
        const QImage image = editor->grab().toImage();
        int left = 2;
        for (std::size_t c = 1; c < columns.size(); ++c) {
            const TPortEdit::Column& column = columns[c];
            ASSERT_LE(left + column.Width, image.width()) << "the fixture shows every column";
            const int ink = InkRight(image, left, column.Width);
            const int frameRight = left + column.Width - 2;
            // Columns with attributes must keep 5 more pixels clear at the right for their marks.
            const int limit = column.Attributes != 0 ? frameRight - 5 : frameRight;
            EXPECT_GE(ink, left + 3) << column.Text.toStdString() << ": its name is drawn";
            EXPECT_LT(ink, limit) << column.Text.toStdString() << " (focused column " << focused
                                  << ") runs into " << (column.Attributes != 0 ? "its marks" : "its frame");
            left += column.Width;
        }
    }
}

TEST_F(MacroEditor, AConnectionOpenedElsewhereStaysOpenAfterRecording)
{
    // RAZE_Init opens the connection before the editor touches it, as another window would.
    ASSERT_TRUE(keyboard->RAZE_Init(0)); // another window talks to the keyboard
    enter();
    EXPECT_TRUE(keyboard->isHooked());
    tap(kA);
    EXPECT_EQ(bytes(editor->Codes()), (Bytes{0x1C, 0xF0, 0x1C}));
    leave();
    // Leaving removes only the hook; the connection opened elsewhere stays open.
    EXPECT_TRUE(keyboard->isOpen());
    EXPECT_FALSE(keyboard->isHooked());
    // Closed here, since the editor leaves this connection open.
    keyboard->RAZE_Close();
}
