// F1 in any window opens the help page of that window; in a macro editor or the test window's codes
// field, where the keyboard is being recorded, F1 is a key like any other.
#include "helppages.h"
#include "hookedkeyboard.h"
#include "scriptedprompter.h"
#include "windowclasses.h"

#include "core/model/tvm2document.h"
#include "core/shell/settings.h"
#include "platform/shell/tcontacts.h"
#include "ui/common/inputlinedialog.h"
#include "ui/device/tdevicecommands.h"
#include "ui/device/temulatorkeys.h"
#include "ui/device/tfmdetect.h"
#include "ui/device/tfmemulator.h"
#include "ui/device/tfminfo.h"
#include "ui/device/tfmibd.h"
#include "ui/device/tfmprogress.h"
#include "ui/device/tfmtest.h"
#include "ui/editor/tfmcellinfo.h"
#include "ui/editor/tfmcopy.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tfmmark.h"
#include "ui/editor/tfmspaste.h"
#include "ui/editor/tvm2checklist.h"
#include "ui/editor/tvm2grid.h"
#include "ui/keys/tfmbeep.h"
#include "ui/keys/tfmcardinputwnd.h"
#include "ui/keys/tfmkeyinputwnd.h"
#include "ui/keys/tfmpausewnd.h"
#include "ui/keys/tfmpreskey.h"
#include "ui/keys/tportedit.h"
#include "ui/model/tfmpassword.h"
#include "ui/model/tfmreppass.h"
#include "ui/shell/tfmabout.h"
#include "ui/shell/tfmarrange.h"
#include "ui/shell/tfiledialogs.h"
#include "ui/shell/tfmexabout.h"
#include "ui/shell/tfmlegends.h"
#include "ui/shell/tfmmain.h"
#include "ui/shell/tfmnew.h"
#include "ui/shell/tfmparameters.h"
#include "ui/shell/tfmpresent.h"
#include "ui/shell/tfmtipofday.h"
#include "ui/shell/tfmwizardmain.h"
#include "ui/shell/tmainactions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace vm;

// The fixture builds a main window whose help requests are captured, not opened: openUrl appends
// each URL to opened, and a test compares what F1 asked for with the URL page() builds under the
// temporary program folder.
class HelpKey : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both start options are switched off in these settings before the main window is built
        // from them.
        settings.setStartTipOfDay(false);
        settings.setStartInfo(false);
        // The program folder holds the shipped pages, nothing else.
        ASSERT_TRUE(program.isValid());
        // The shipped pages from the build folder are copied into help/ of a temporary folder that
        // becomes the program folder, so URLs point at these copies; any failed copy aborts SetUp.
        ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("help")));
        for (const QString& name : QDir(helpFolder()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(QDir(helpFolder()).filePath(name), program.filePath(QStringLiteral("help/") + name)));

        TMainContext context;
        // The program folder is passed with a trailing slash; page() builds the same paths through
        // program.filePath.
        context.programFolder = program.path() + QLatin1Char('/');
        context.settings = &settings;
        context.prompter = &prompter;
        context.device = hooked.keyboard.get();
        // Returning true reports the URL as opened while nothing is launched.
        context.openUrl = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        main = std::make_unique<TfmMain>(context);
        main->show();
        // The main window is active before any test body runs, so a key click has a window to go
        // to.
        activate(main.get());
    }

    // Destroys the main window while everything SetUp gave it is still alive; the members
    // themselves go after TearDown, in reverse order of declaration.
    void TearDown() override { main.reset(); }

    void activate(QWidget* w)
    {
        // Activation arrives asynchronously, so up to three rounds each ask for it, wait for it
        // and pause 20 ms; the ASSERT after the loop fails the test if the window never became
        // active.
        for (int attempt = 0; attempt < 3 && QApplication::activeWindow() != w; ++attempt) {
            w->activateWindow();
            (void)QTest::qWaitForWindowActive(w);
            QTest::qWait(20);
        }
        ASSERT_EQ(QApplication::activeWindow(), w);
    }

    // What F1 on `target` (the focused control, or the window) opened; empty when nothing.
    std::string pressF1(QWidget* target)
    {
        // Clearing first means only URLs from this key click count; more than one is a failure,
        // and an empty string means F1 asked for nothing.
        opened.clear();
        QTest::keyClick(target, Qt::Key_F1);
        EXPECT_LE(opened.size(), 1);
        return opened.isEmpty() ? std::string() : opened.first().toString().toStdString();
    }

    // Builds the URL the program is expected to open: the file URL of help/<page> in the temporary
    // folder with the id as fragment, e.g. "copy.html#copy" gives the file URL of
    // .../help/copy.html followed by "#copy"; with no '#', id is null and the URL gets no
    // fragment.
    std::string page(const QString& anchor) const
    {
        const auto [name, id] = splitAnchor(anchor);
        QUrl url = QUrl::fromLocalFile(program.filePath(QStringLiteral("help/") + name));
        url.setFragment(id);
        return url.toString().toStdString();
    }

    // Shows `window`, makes its top-level window active and presses F1 where the focus is in it.
    std::string f1In(QWidget* window)
    {
        window->show();
        activate(window->window());
        // The key goes to the focused control only when it lies inside window; otherwise window
        // itself gets it.
        QWidget* focus = QApplication::focusWidget();
        return pressF1(focus != nullptr && window->isAncestorOf(focus) ? focus : window);
    }

    // The keyboard and its hook come first and go last, as in the program.
    HookedKeyboard hooked;
    QTemporaryDir program;
    Settings settings{"/nonexistent"};
    test::ScriptedPrompter prompter;
    std::unique_ptr<TfmMain> main;
    // URLs passed to openUrl, in order, since the last clear.
    QList<QUrl> opened;
};

// Each case makes a window as the program does, presses F1 in it and expects its anchor's URL; the
// classes of each window's meta-object chain are gathered, and every class found in the ui headers
// must be among them.
TEST_F(HelpKey, F1InEveryWindowOpensThePageOfThatWindow)
{
    // The cases share this layout: TfmMain and TfmGrid open its pages and TfmLegends is given its
    // document; one cell is selected before the key and card windows are triggered.
    TfmGrid* layout = main->NewLayout();
    layout->Grid()->SelectRange(1, 1, 1, 1);
    QWidget* owner = main.get();
    // Each window as the program makes it: its class, how to get one, the page F1 must open in it.
    struct Case {
        const char* Class;
        std::function<QWidget*()> Make;
        const char* Anchor;
        // The device dialog starts its work as soon as it shows and closes when no keyboard answers:
        // F1 goes to it at once.
        bool Settle = true;
    };
    // Windows made with new for a case are held here and deleted at the end of the test, while
    // windows the main window hands out are not; own returns its argument so a lambda can create
    // and register in one expression.
    std::vector<std::unique_ptr<QWidget>> made;
    TQtFileDialogs fileDialogs;
    auto own = [&made](QWidget* w) {
        made.emplace_back(w);
        return w;
    };
    // Order matters: the pause, beep and press-key cases ask main->KeyWindow() for their dialogs
    // after the case that triggers acKeyInput.
    const std::vector<Case> cases = {
        {"TfmMain", [&] { return main.get(); }, "layout.html#grid"},
        {"TfmGrid", [&] { layout->Checker()->show(); layout->Checker()->setFocus(); return layout; }, "check.html#check"},
        {"TfmKeyInputWnd", [&] { main->Actions()->get("acKeyInput")->trigger(); return main->KeyWindow(); }, "keys.html#keywindow"},
        {"TfmCardInputWnd", [&] { main->Actions()->get("acCardInput")->trigger(); return main->CardWindow(); }, "card.html#card"},
        {"TfmPauseWnd", [&] { return main->KeyWindow()->PauseDialog(); }, "keys.html#pause"},
        {"TfmBeep", [&] { return main->KeyWindow()->BeepDialog(); }, "keys.html#click"},
        {"TfmPresKey", [&] { return main->KeyWindow()->PresKeyDialog(); }, "keys.html#preskey"},
        {"TfmCellInfo", [&] { return main->CellInfo(); }, "cellinfo.html#cellinfo"},
        {"TfmSpecialPaste", [&] { return main->SpecialPasteDialog(); }, "spaste.html#spaste"},
        {"TfmCopy", [&] { return main->CopyDialog(); }, "copy.html#copy"},
        {"TfmMark", [&] { return main->MarkDialog(); }, "bookmarks.html#bookmarks"},
        {"InputLineDialog", [&] { return own(new InputLineDialog(QStringLiteral("Примечание"), {}, 20, owner)); }, "layout.html#notes"},
        {"TfmPassword", [&] { return own(new TfmPassword(owner)); }, "password.html#enter"},
        {"TfmRepPass", [&] { return own(new TfmRepPass(owner)); }, "password.html#confirm"},
        {"TfmProgress", [&] { return main->DeviceCommands()->ProgressDialog(); }, "device.html#progress", false},
        {"TfmDetect", [&] { return own(new TfmDetect(owner)); }, "device.html#detect"},
        {"TfmInfo", [&] { return main->DeviceCommands()->InfoWindow(); }, "info.html#info"},
        {"TfmIBD", [&] { return main->DeviceCommands()->IntervalDialog(); }, "info.html#interval"},
        {"TfmTest", [&] {
             // The test window is shown before focus goes to its system combo box, so F1 starts
             // from a control inside it.
             TfmTest* test = main->DeviceCommands()->TestWindow();
             test->show();
             test->findChild<QComboBox*>(QStringLiteral("cbSystem"))->setFocus();
             return test;
         }, "test.html#test"},
        {"TfmEmulator", [&] {
             // ShowEmulator runs before Emulator() is read; focus goes to the keys control, the
             // one the emulator test below also sends F1 to.
             main->DeviceCommands()->ShowEmulator();
             TfmEmulator* emulator = main->DeviceCommands()->Emulator();
             emulator->pbKeys->setFocus();
             return emulator;
         }, "emulator.html#emulator"},
        {"TfmParameters", [&] { return main->ParametersDialog(); }, "settings.html#settings"},
        {"TfmNew", [&] { return own(new TfmNew(owner)); }, "new.html#templates"},
        {"TfmWizardMain", [&] { return own(new TfmWizardMain(owner)); }, "wizard.html#wizard"},
        {"TfmLegends", [&] {
             // The legends dialog gets the layout's document and the same four values passed to
             // SelectRange above.
             return own(new TfmLegends(*layout->Document(), {1, 1, 1, 1}, QStringLiteral("Раскладка1"), QString(), nullptr,
                                       fileDialogs, prompter, owner));
         }, "legends.html#legends"},
        {"TfmArrange", [&] { return own(new TfmArrange(owner)); }, "main.html#arrange"},
        {"TfmAbout", [&] { return own(new TfmAbout(TContacts{}, owner)); }, "about.html#about"},
        {"TfmExAbout", [&] { return own(new TfmExAbout({}, owner)); }, "about.html#exabout"},
        {"TfmTipOfDay", [&] { return own(new TfmTipOfDay(program.filePath(QStringLiteral("VMAT.TOD")), false, owner)); }, "about.html#tips"},
        {"TfmPresent", [&] { return own(new TfmPresent(owner)); }, "about.html#splash"},
        {"QMessageBox", [&] {
             auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Внимание"), QStringLiteral("?"),
                                         QMessageBox::Ok, owner);
             return own(box);
         }, "messages.html#messages"},
        {"QFileDialog", [&] {
             auto* dialog = new QFileDialog(owner);
             // The Qt-drawn dialog is forced so the key is sent to a Qt widget rather than a
             // native window.
             dialog->setOption(QFileDialog::DontUseNativeDialog);
             return own(dialog);
         }, "files.html#dialogs"},
    };

    // Class names of every case's meta-object chain with "vm::" removed, so a case for a derived
    // window also covers its bases.
    QStringList covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Class);
        QWidget* window = c.Make();
        std::string url;
        // Only the case with Settle false skips f1In: it is shown and the key goes to the window
        // itself, with no wait for activation or focus.
        if (c.Settle) {
            url = f1In(window);
        } else {
            window->show();
            url = pressF1(window);
        }
        EXPECT_EQ(url, page(QString::fromLatin1(c.Anchor))) << c.Class;
        // Top-level windows other than main are hidden and main reactivated, so each case starts
        // from the same state; widgets that are not windows stay as they are.
        if (window->isWindow() && window != main.get())
            window->hide();
        activate(main.get());
        // Walks from the window's class up to QObject, so for the message box case QMessageBox and
        // QDialog both land in covered.
        for (const QMetaObject* meta = window->metaObject(); meta != nullptr; meta = meta->superClass())
            covered << QString::fromLatin1(meta->className()).remove(QStringLiteral("vm::"));
    }
    // Every window class of the program is among the cases.
    for (const QString& window : windowClassesInSource())
        EXPECT_TRUE(covered.contains(window)) << window.toStdString() << " has no F1 case here";
}

// For each of exactly six tabs, in tab order, a button in the current page gets focus and F1 must
// open that tab's own anchor, so the tabs are told apart.
TEST_F(HelpKey, EachPageOfTheSettingsOpensItsOwnPart)
{
    main->NewLayout();
    TfmParameters* parameters = main->ParametersDialog();
    parameters->show();
    activate(parameters);
    auto* pages = parameters->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    const char* anchors[] = {"settings.html#device", "settings.html#transfer", "settings.html#saving",
                             "settings.html#inputline", "settings.html#layout", "settings.html#location"};
    ASSERT_EQ(pages->count(), 6);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        // findChild searches the page recursively and returns the first button; any button will
        // do, since the expected anchor depends only on the tab it sits in.
        QWidget* control = pages->currentWidget()->findChild<QAbstractButton*>();
        ASSERT_NE(control, nullptr) << page;
        control->setFocus();
        EXPECT_EQ(pressF1(control), this->page(QString::fromLatin1(anchors[page]))) << page;
    }
    // Closes the dialog before TearDown destroys the main window.
    parameters->reject();
}

TEST_F(HelpKey, WithoutALayoutTheMainWindowOpensItsOwnPage)
{
    // With no layout made, the main window expects main.html#main, where the first case, after
    // NewLayout, expects layout.html#grid.
    EXPECT_EQ(f1In(main.get()), page(QStringLiteral("main.html#main")));
}

TEST_F(HelpKey, TheMenuCommandOpensThePageOfTheWindowWithTheFocus)
{
    TfmGrid* layout = main->NewLayout();
    layout->Grid()->setFocus();
    opened.clear();
    // The help action is triggered directly instead of by a key; with the grid focused it must
    // yield exactly one URL, the grid's page.
    main->Actions()->get("acHelp")->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().toString().toStdString(), page(QStringLiteral("layout.html#grid")));
}

TEST_F(HelpKey, F1InAModalDialogOpensThePageOfTheDialog)
{
    TfmCopy* copy = main->CopyDialog();
    std::string url;
    // exec runs its own event loop and returns only once the dialog closes, so the key click is
    // queued with a zero timer and runs inside that loop; it records the URL, falling back to the
    // dialog when nothing has focus, and rejects, which ends exec.
    QTimer::singleShot(0, copy, [&] {
        url = pressF1(QApplication::focusWidget() ? QApplication::focusWidget() : copy);
        copy->reject();
    });
    copy->exec();
    EXPECT_EQ(url, page(QStringLiteral("copy.html#copy")));
}

TEST_F(HelpKey, ShiftF1AndCtrlF1StayCommandsOfTheLayoutWindow)
{
    TfmGrid* layout = main->NewLayout();
    // Layers and detail are set away from 0 first, so the expected zeros below show that the two
    // keys acted on the layout while opened stays empty.
    layout->ViewLayers(4);
    layout->ViewDetail(1);
    layout->Grid()->setFocus();
    opened.clear();
    QTest::keyClick(layout->Grid(), Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(layout->Grid(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(layout->ViewLevel(), 0);
    EXPECT_EQ(layout->Detail(), 0);
}

TEST_F(HelpKey, InTheKeyboardEmulatorF1OpensItsPageWhileTheTestWindowListens)
{
    TfmTest* test = main->DeviceCommands()->TestWindow();
    // After ShowReady the keyboard is expected to be hooked, and it must still be once the
    // emulator is active.
    test->ShowReady();
    activate(test);
    ASSERT_TRUE(hooked.keyboard->isHooked());
    main->DeviceCommands()->ShowEmulator();
    TfmEmulator* emulator = main->DeviceCommands()->Emulator();
    activate(emulator);
    emulator->pbKeys->setFocus();
    // The test window goes on listening: the emulator's keys are the keyboard's.
    ASSERT_TRUE(hooked.keyboard->isHooked());
    opened.clear();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        // Press and release are built by hand with a native key code and sent straight to the keys
        // control; exactly one URL, the emulator's page, must result while the hook stays active.
        QKeyEvent event(type, Qt::Key_F1, Qt::NoModifier, 67, 0, 0);
        QApplication::sendEvent(emulator->pbKeys, &event);
    }
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().toString().toStdString(), page(QStringLiteral("emulator.html#emulator")));
    emulator->hide();
    test->hide();
}

TEST_F(HelpKey, WhileTheKeyboardIsRecordedF1IsAKeyToRecord)
{
    TfmGrid* layout = main->NewLayout();
    layout->Grid()->SelectRange(2, 2, 2, 2);
    // The key window is opened with one cell selected, and its first editor, Editor(0, 0), gets
    // the focus that receives F1.
    main->Actions()->get("acKeyInput")->trigger();
    activate(main->KeyWindow());
    TPortEdit* editor = main->KeyWindow()->Editor(0, 0);
    editor->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(hooked.keyboard->isHooked());
    opened.clear();
    // F1 as the X server gives it: its native key code.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_F1, Qt::NoModifier, 67, 0, 0);
        QApplication::sendEvent(editor, &event);
    }
    // F1 reaches the editor as a key to record and opens nothing.
    EXPECT_TRUE(opened.isEmpty());
    // Set 2 make code of F1, then its break.
    EXPECT_EQ(editor->Codes(), CodeString("\x05\xF0\x05"));
}

} // namespace
