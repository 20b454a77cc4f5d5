// "Тестирование": what the hooked keyboard sends, shown while the codes field has the focus.
#include "platform/appidentity.h"
#include "platform/device/keyboardhook.h"
#include "platform/device/simulatedkeyboard.h"
#include "ui/device/tfmtest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TestWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        vm::setupApplicationIdentity();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mFolder.path());
        QSettings().clear();
        ASSERT_EQ(keyboard.setState(vm::SimulatedKeyboardState::fresh(64, 1, 8192, 0, 2, 0)), "");
        window = std::make_unique<vm::TfmTest>(keyboard);
    }
    void showReady()
    {
        window->ShowReady();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->meCodes->setFocus();
        QApplication::processEvents();
    }
    // The keyboard sends bytes; the window shows them once its queue is served.
    void send(std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            keyboard.deliverScanCode(static_cast<std::uint8_t>(b));
        QApplication::processEvents();
    }
    QString codes() const { return window->meCodes->toPlainText(); }
    void chooseMode(int mode)
    {
        window->cbSystem->setCurrentIndex(mode);
        emit window->cbSystem->activated(mode);
        QApplication::processEvents();
    }

    QTemporaryDir mFolder;
    vm::SimulatedKeyboard keyboard{mFolder.path() + "/keyboard.state"};
    std::unique_ptr<vm::TfmTest> window;
};

TEST_F(TestWindow, TheCodesFieldCapturesWhileFocusedAndShowsEachModeItsWay)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Тестирование"));
    EXPECT_EQ(window->cbSystem->count(), 3);
    showReady();
    ASSERT_TRUE(window->Capturing());
    EXPECT_TRUE(keyboard.isHooked());
    send({0x1E, 0x9E});
    EXPECT_EQ(codes(), QStringLiteral("030 158 "));

    chooseMode(1);
    EXPECT_TRUE(window->meCodes->hasFocus()) << "the field takes the focus back";
    send({0x1E, 0x9E});
    EXPECT_EQ(codes(), QStringLiteral("030 158 0x1e 0x9e "));

    chooseMode(2);
    send({0x2A, 0x1E, 0x9E, 0xAA, 0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5});
    EXPECT_EQ(codes(), QStringLiteral("030 158 0x1e 0x9e LShift A "));
}

TEST_F(TestWindow, TheNotebookPageEndsTheCaptureAndTheCodesPageStartsItAgain)
{
    showReady();
    ASSERT_TRUE(keyboard.isHooked());
    window->pcPages->setCurrentIndex(vm::TfmTest::NotebookPage);
    window->meNotebook->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(keyboard.isHooked());
    EXPECT_FALSE(keyboard.isOpen()) << "the connection is closed with the capture";
    QTest::keyClicks(window->meNotebook, QStringLiteral("total 12"));
    EXPECT_EQ(window->meNotebook->toPlainText(), QStringLiteral("total 12"));

    window->pcPages->setCurrentIndex(vm::TfmTest::CodesPage);
    window->meCodes->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(keyboard.isHooked());
    window->acClear->trigger();
    EXPECT_TRUE(codes().isEmpty());
    EXPECT_EQ(window->meNotebook->toPlainText(), QStringLiteral("total 12")) << "only the shown page is cleared";
}

// Keys typed in the program go to the keyboard's receiver while it is hooked, not to the focused field.
TEST_F(TestWindow, KeysTypedWhileCapturingArriveAsTheKeyboardsBytes)
{
    vm::KeyboardHook hook(keyboard);
    qApp->installEventFilter(&hook);
    showReady();
    QTest::keyClick(window->meCodes, Qt::Key_A);
    QApplication::processEvents();
    qApp->removeEventFilter(&hook);
    EXPECT_EQ(codes(), QStringLiteral("030 158 "));
}

// A keyboard that is not connected sends nothing: typing while the codes field has the focus shows
// nothing, and the keys are left to the window.
TEST_F(TestWindow, ADisconnectedKeyboardShowsNothing)
{
    ASSERT_TRUE(QFile::remove(keyboard.statePath()));
    vm::KeyboardHook hook(keyboard);
    qApp->installEventFilter(&hook);
    showReady();
    QTest::keyClick(window->meCodes, Qt::Key_A);
    QApplication::processEvents();
    EXPECT_FALSE(keyboard.isHooked());
    qApp->removeEventFilter(&hook);
    EXPECT_EQ(codes(), QString());
}

// The log only grows at its end: a selection made for copying is neither replaced nor moved.
TEST_F(TestWindow, NewCodesGoToTheEndNeverOverASelection)
{
    showReady();
    send({0x1E, 0x9E});
    window->acSelectAll->trigger();
    send({0x30});
    EXPECT_EQ(codes(), QStringLiteral("030 158 048 "));
    EXPECT_EQ(window->meCodes->textCursor().selectedText(), QStringLiteral("030 158 "));

    QTextCursor caret = window->meCodes->textCursor();
    caret.setPosition(2);
    window->meCodes->setTextCursor(caret);
    send({0xB0});
    EXPECT_EQ(codes(), QStringLiteral("030 158 048 176 ")) << "not at the caret either";
}

// While capturing, the popup menu's "Выделить все" and "Копировать" work the text; the keys that choose
// them never reach the log, and the capture goes on afterwards.
TEST_F(TestWindow, ThePopupMenuWorksWhileCapturing)
{
    vm::KeyboardHook hook(keyboard);
    qApp->installEventFilter(&hook);
    showReady();
    send({0x1E, 0x9E});
    QApplication::clipboard()->clear();
    // Down `downs` times, then Enter, in the menu that opens.
    const auto choose = [this](int downs) {
        bool served = false;
        QTimer::singleShot(50, window.get(), [downs, &served] {
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(qobject_cast<QMenu*>(menu), nullptr);
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            served = true;
        });
        emit window->meCodes->customContextMenuRequested(QPoint(4, 4));
        QApplication::processEvents();
        EXPECT_TRUE(served);
    };
    choose(1);  // "Выделить все"
    EXPECT_EQ(window->meCodes->textCursor().selectedText(), QStringLiteral("030 158 "));
    choose(2);  // "Копировать"
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("030 158 "));
    EXPECT_EQ(codes(), QStringLiteral("030 158 ")) << "the menu's keys are no codes";
    EXPECT_TRUE(window->Capturing());
    EXPECT_TRUE(keyboard.isHooked());
    qApp->removeEventFilter(&hook);
}

TEST_F(TestWindow, PlaceSizeModeAndPageAreRemembered)
{
    showReady();
    window->resize(500, 360);
    window->cbSystem->setCurrentIndex(2);
    window->pcPages->setCurrentIndex(vm::TfmTest::NotebookPage);
    window.reset();

    vm::TfmTest again(keyboard);
    EXPECT_EQ(again.size(), QSize(500, 360));
    EXPECT_EQ(again.cbSystem->currentIndex(), 2);
    EXPECT_EQ(again.pcPages->currentIndex(), vm::TfmTest::NotebookPage);

    QSettings().setValue("Windows/Test/width", 100);
    QSettings().setValue("Windows/Test/height", 50);
    vm::TfmTest tiny(keyboard);
    EXPECT_GE(tiny.width(), 285) << "never smaller than 285 x 200";
    EXPECT_GE(tiny.height(), 200);
}

// Without a place of its own the window opens over its owner, not wherever the window system puts it.
TEST_F(TestWindow, FirstShownOverItsOwner)
{
    QWidget owner;
    owner.setGeometry(60, 50, 700, 500);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QRect area(owner.mapToGlobal(QPoint(0, 0)), owner.size());

    vm::TfmTest placed(keyboard, &owner);
    placed.ShowReady();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&placed));
    EXPECT_TRUE(area.contains(placed.frameGeometry()));
    EXPECT_LT((placed.frameGeometry().center() - area.center()).manhattanLength(), 60) << "centred on it";
}

} // namespace
