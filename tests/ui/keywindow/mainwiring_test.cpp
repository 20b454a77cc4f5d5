// The key programming window in the real main window: one instance that follows the active layout
// window, shown by the key programming command and hidden when the last layout window goes.
#include "core/model/tvm2document.h"
#include "core/shell/settings.h"
#include "platform/appidentity.h"
#include "platform/device/keyboardhook.h"
#include "platform/device/simulatedkeyboard.h"
#include "scriptedprompter.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tvm2grid.h"
#include "ui/keys/tfmcardinputwnd.h"
#include "ui/keys/tfmkeyinputwnd.h"
#include "ui/keys/tportedit.h"
#include "ui/shell/tfmmain.h"
#include "ui/shell/tmainactions.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace vm;

namespace {

class KeyWindowInMain : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        setupApplicationIdentity();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        QSettings().clear();
        settings.setStartTipOfDay(false);
        settings.setStartInfo(false);
        keyboard = std::make_unique<SimulatedKeyboard>(config.filePath("kbd.state"));
        ASSERT_EQ(keyboard->setState(SimulatedKeyboardState::fresh(64, 1, 8192, 0, 2, 0)), "");
        // As the program does: the hook comes with the keyboard.
        hook = std::make_unique<KeyboardHook>(*keyboard);
        hook->setScanCodes(NativeScanCodes::X11);
        qApp->installEventFilter(hook.get());
        makeMain();
    }

    void TearDown() override
    {
        main.reset();
        qApp->removeEventFilter(hook.get());
    }

    void makeMain()
    {
        TMainContext context;
        context.programFolder = config.path() + QLatin1Char('/');
        context.settings = &settings;
        context.prompter = &prompter;
        context.device = keyboard.get();
        main = std::make_unique<TfmMain>(context);
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    TfmKeyInputWnd& keys() { return *main->KeyWindow(); }
    // The frame may still have an activation of its own queued (its layout windows'); the last one wins.
    void activate(QWidget* w)
    {
        for (int attempt = 0; attempt < 3 && QApplication::activeWindow() != w; ++attempt) {
            w->activateWindow();
            (void)QTest::qWaitForWindowActive(w);
            QTest::qWait(20);
        }
        ASSERT_EQ(QApplication::activeWindow(), w);
    }

    QTemporaryDir config;
    Settings settings{"/nonexistent"};
    test::ScriptedPrompter prompter;
    std::unique_ptr<SimulatedKeyboard> keyboard;
    std::unique_ptr<KeyboardHook> hook;
    std::unique_ptr<TfmMain> main;
};

} // namespace

TEST_F(KeyWindowInMain, KeyProgrammingCommandShowsTheWindowForTheActiveLayout)
{
    TfmGrid* first = main->NewLayout();
    TfmGrid* second = main->NewLayout();
    EXPECT_FALSE(keys().isVisible()) << "created hidden";
    EXPECT_EQ(keys().Grid(), second->Grid());

    main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    EXPECT_EQ(keys().Grid(), first->Grid());
    first->Grid()->SelectRange(2, 3, 2, 3);
    main->Actions()->get("acKeyInput")->trigger();
    EXPECT_TRUE(keys().isVisible());
    EXPECT_EQ(keys().windowTitle(), "(2,3)");

    keys().hide();
    first->Grid()->SelectRange(1, 1, 2, 2);
    first->KeyInput(); // as a double click on a cell does
    EXPECT_TRUE(keys().isVisible());
    EXPECT_EQ(keys().windowTitle(), "размер (2,2)");
}

TEST_F(KeyWindowInMain, WhatIsTypedReachesTheLayoutItWasTypedFor)
{
    TfmGrid* first = main->NewLayout();
    TfmGrid* second = main->NewLayout();
    main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    first->Grid()->SelectRange(4, 4, 4, 4);
    main->Actions()->get("acKeyInput")->trigger();
    activate(&keys());
    keys().Editor(0, 0)->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(keys().Editor(0, 0)->Entered());
    ASSERT_TRUE(keyboard->isOpen());
    ASSERT_TRUE(keyboard->isHooked());
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_A, Qt::NoModifier, 38, 0, 0);
        QApplication::sendEvent(keys().Editor(0, 0), &event);
    }
    activate(main.get());
    main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(second->parentWidget()));
    ASSERT_NE(first->Document()->GetKey(4, 4), nullptr);
    EXPECT_FALSE(first->Document()->GetKey(4, 4)->Levels[0].Codes[0].empty());
    EXPECT_FALSE(second->Document()->Modified());
    EXPECT_EQ(keys().Grid(), second->Grid());
    EXPECT_TRUE(keys().Editor(0, 0)->Codes().empty());
}

TEST_F(KeyWindowInMain, HiddenWhenTheLastLayoutGoesAndPlacedWhereItWasLeft)
{
    main->NewLayout();
    main->NewLayout();
    main->Actions()->get("acKeyInput")->trigger();
    ASSERT_TRUE(keys().isVisible());
    main->MdiArea()->closeActiveSubWindow();
    EXPECT_TRUE(keys().isVisible()) << "one layout is still open";
    main->MdiArea()->closeActiveSubWindow();
    EXPECT_FALSE(keys().isVisible());
    EXPECT_EQ(keys().Grid(), nullptr);

    keys().move(140, 90);
    const QPoint at = keys().pos();
    main.reset();
    EXPECT_EQ(QSettings().value("Windows/Key window/left").toInt(), at.x());
    makeMain();
    EXPECT_EQ(keys().pos(), at);
}

// With no place of their own (or one on no screen now) the two windows open in the right-hand corners
// of the frame's work area, the key window at the top and the card window at the bottom.
TEST_F(KeyWindowInMain, FirstShownInTheCornersOfTheWorkArea)
{
    struct Case {
        const char* name;
        bool storedOffScreen;
    };
    for (const Case& c : {Case{"no place stored", false}, Case{"a place on no screen", true}}) {
        SCOPED_TRACE(c.name);
        main.reset();
        QSettings().clear();
        if (c.storedOffScreen)
            for (const char* group : {"Windows/Key window", "Windows/Card window"}) {
                QSettings().setValue(QStringLiteral("%1/left").arg(group), -5000);
                QSettings().setValue(QStringLiteral("%1/top").arg(group), -5000);
            }
        makeMain();
        main->setGeometry(20, 20, 740, 540);
        main->NewLayout();
        main->Actions()->get("acKeyInput")->trigger();
        main->Actions()->get("acCardInput")->trigger();
        ASSERT_TRUE(keys().isVisible());
        ASSERT_TRUE(main->CardWindow()->isVisible());
        const QRect area(main->centralWidget()->mapToGlobal(QPoint(0, 0)), main->centralWidget()->size());
        const QRect key = keys().frameGeometry();
        const QRect card = main->CardWindow()->frameGeometry();
        EXPECT_TRUE(area.contains(key)) << "the key window opens over the work area";
        EXPECT_TRUE(area.contains(card)) << "the card window opens over the work area";
        EXPECT_LT(area.right() - key.right(), 40) << "at its right";
        EXPECT_LT(key.top() - area.top(), 60) << "the key window at the top";
        EXPECT_GT(key.top() - area.top(), keys().style()->pixelMetric(QStyle::PM_TitleBarHeight))
            << "below the title bar of a maximised layout window";
        EXPECT_LT(area.bottom() - card.bottom(), 60) << "the card window at the bottom";
    }
}

// The controls a Tab reaches in `window`, in the order it reaches them, starting at `first`.
std::vector<QString> TabChain(QWidget* window, QWidget* first)
{
    std::vector<QString> names;
    QWidget* w = first;
    do {
        if (w->window() == window && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            names.push_back(w->objectName());
        w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

TEST_F(KeyWindowInMain, TabRunsDownTheWindowsControlsInTheirVisibleOrder)
{
    main->NewLayout()->Document()->SetCardTracks(2); // track 2 read: its editors take part
    main->Actions()->get("acKeyInput")->trigger();
    main->Actions()->get("acCardInput")->trigger();
    struct Case {
        QWidget* window;
        std::vector<QString> order;
    };
    for (const Case& c : {Case{&keys(), {"cbFunction", "PressEditor0", "PressEditor1", "PressEditor3", "cb0", "cb3"}},
                          Case{main->CardWindow(), {"cbTrack1", "cbTrack4", "PressEditor1", "cbStopSymbols"}}}) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        auto* first = c.window->findChild<QWidget*>(c.order.front());
        ASSERT_NE(first, nullptr);
        const std::vector<QString> chain = TabChain(c.window, first);
        std::size_t at = 0;
        for (const QString& name : c.order) {
            const auto found = std::find(chain.begin(), chain.end(), name);
            ASSERT_NE(found, chain.end()) << name.toStdString() << " takes no Tab";
            const auto index = static_cast<std::size_t>(found - chain.begin());
            EXPECT_GE(index, at) << name.toStdString() << " comes too early";
            at = index;
        }
    }
}

// Ctrl+R: the card reader window for the active layout; it follows activation and hides with the last layout.
TEST_F(KeyWindowInMain, CardCommandShowsTheCardWindowForTheActiveLayout)
{
    TfmGrid* first = main->NewLayout();
    TfmGrid* second = main->NewLayout();
    first->Document()->SetCardTracks(3);
    second->Document()->SetCardTracks(8);
    first->Document()->SetModified(false);
    second->Document()->SetModified(false);
    TfmCardInputWnd& card = *main->CardWindow();
    EXPECT_FALSE(card.isVisible()) << "created hidden";

    main->Actions()->get("acCardInput")->trigger();
    EXPECT_TRUE(card.isVisible());
    EXPECT_EQ(card.Grid(), second->Grid());
    EXPECT_EQ(card.Tracks(), 8);

    main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    EXPECT_EQ(card.Grid(), first->Grid());
    EXPECT_EQ(card.Tracks(), 3) << "activation loads the layout's tracks";
    EXPECT_FALSE(first->Document()->Modified()) << "following a layout changes nothing";
    EXPECT_FALSE(second->Document()->Modified());

    main->MdiArea()->closeActiveSubWindow();
    EXPECT_TRUE(card.isVisible());
    main->MdiArea()->closeActiveSubWindow();
    EXPECT_FALSE(card.isVisible());
}
