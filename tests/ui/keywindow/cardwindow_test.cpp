// The card reader window over a real layout window: the track boxes, the start-stop and LRC boxes, and
// what leaving the window writes to the layout's card record and tracks.
#include "core/model/tvm2document.h"
#include "core/shell/settings.h"
#include "hookedkeyboard.h"
#include "scriptedprompter.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tvm2grid.h"
#include "ui/keys/tfmcardinputwnd.h"
#include "ui/keys/tportedit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace vm;
using namespace vm::test;

namespace {

constexpr quint32 kA = 38; // X11 key code of a

// Each test has a layout window whose document holds one card record, with the card window
// following that layout's grid; both windows are exposed before a test runs, so the activation
// changes the tests make take effect.
class CardWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layout = std::make_unique<TfmGrid>(std::make_unique<TVM2Document>());
        layout->SetPrompter(&prompter);
        layout->resize(500, 400);
        TMacroButton card;
        card.Func = kFuncNone;
        card.Levels[0].Codes[0] = "\x1C";        // header of track 1
        card.Levels[2].Codes[1] = "\x5A";        // terminator of track 3
        card.Levels[1].Note = "PAN";
        // Every track gets Click 1, so all tracks have start-stop symbols and none has LRC.
        for (TMacros& track : card.Levels)
            track.Click = 1;                     // start and stop symbols, no LRC
        doc().PutCard(card);
        // Tracks 5 reads tracks 1 and 3; the document is then marked unmodified so tests can tell
        // whether leaving the window wrote anything.
        doc().SetCardTracks(5);
        doc().SetModified(false);

        wnd = std::make_unique<TfmCardInputWnd>();
        wnd->SetDevice(hooked.keyboard.get());
        wnd->SetPrompter(&prompter);
        wnd->SetSettings(&settings);
        layout->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(layout.get()));
        wnd->Follow(layout->Grid());
        wnd->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.get()));
    }
    void TearDown() override
    {
        // The window is destroyed first because it follows the layout's grid and must not outlive
        // it.
        wnd.reset();
        layout.reset();
    }

    TVM2Document& doc() { return *layout->Document(); }
    void activate(QWidget* w)
    {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // The user goes to the card window, works there and clicks back into the layout.
    void inCardWindow(const std::function<void()>& work)
    {
        // The card window writes its changes to the document when the layout is activated again,
        // so the tests check the document only after this returns.
        activate(wnd.get());
        work();
        activate(layout.get());
    }

    HookedKeyboard hooked;
    Settings settings{"/nonexistent"};
    ScriptedPrompter prompter;
    std::unique_ptr<TfmGrid> layout;
    std::unique_ptr<TfmCardInputWnd> wnd;
};

TEST_F(CardWindow, ShowsTheLayoutsTracksAndRecord)
{
    EXPECT_EQ(wnd->windowTitle(), QStringLiteral("Считыватель магнитных карт"));
    EXPECT_EQ(wnd->Pages()->tabText(0), QStringLiteral("Header"));
    EXPECT_EQ(wnd->Pages()->tabText(1), QStringLiteral("Terminator"));
    EXPECT_EQ(wnd->RowLabel(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(wnd->RowLabel(3)->text(), QStringLiteral("4"));
    // The card window hides the click action that the key window has.
    EXPECT_FALSE(wnd->Action(QStringLiteral("acBeep"))->isVisible()) << "a card reader has no click";

    // Tracks 5 = tracks 1 and 3: the editors of tracks 2 and 4 cannot be edited.
    const bool read[4] = {true, false, true, false};
    for (int track = 1; track <= 4; ++track) {
        SCOPED_TRACE(track);
        EXPECT_EQ(wnd->TrackBox(track)->isChecked(), read[track - 1]);
        EXPECT_EQ(wnd->Editor(track - 1, 0)->isEnabled(), read[track - 1]);
        EXPECT_EQ(wnd->Editor(track - 1, 1)->isEnabled(), read[track - 1]);
    }
    // The boxes show the codes put into the record in SetUp: track 1's header and track 3's
    // terminator.
    EXPECT_EQ(wnd->Editor(0, 0)->Codes(), "\x1C");
    EXPECT_EQ(wnd->Editor(2, 1)->Codes(), "\x5A");
    EXPECT_EQ(wnd->NoteField(1)->text(), QStringLiteral("PAN"));
    // Click 1 on the tracks shows as start-stop symbols ticked and LRC unticked but enabled.
    EXPECT_TRUE(wnd->StopSymbolsBox()->isChecked());
    EXPECT_FALSE(wnd->LrcBox()->isChecked());
    EXPECT_TRUE(wnd->LrcBox()->isEnabled());
}

TEST_F(CardWindow, LrcGoesOnlyWithTheStartAndStopSymbols)
{
    wnd->LrcBox()->click();
    ASSERT_TRUE(wnd->LrcBox()->isChecked());
    // Unticking the start-stop symbols also unticks and disables LRC.
    wnd->StopSymbolsBox()->click();
    EXPECT_FALSE(wnd->LrcBox()->isChecked());
    EXPECT_FALSE(wnd->LrcBox()->isEnabled());
    wnd->StopSymbolsBox()->click();
    EXPECT_TRUE(wnd->LrcBox()->isEnabled());
    EXPECT_FALSE(wnd->LrcBox()->isChecked()) << "enabled again, not ticked again";
}

TEST_F(CardWindow, LeavingWritesTheTracksAndTheFlagsOfEveryTrack)
{
    inCardWindow([&] {
        // Track 2 is added to tracks 5: with track 1 as 1, track 2 as 2 and track 3 as 4, the
        // document's tracks become 7.
        wnd->TrackBox(2)->click();
        // Ticking LRC turns each track's Click from 1 to 3.
        wnd->LrcBox()->click();
        wnd->Pages()->setCurrentIndex(0);
        wnd->Editor(1, 0)->setFocus(Qt::MouseFocusReason);
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // The key is given only as its native scan code kA, with key 0; one tap records 1C F0
            // 1C in track 2's header.
            QKeyEvent event(type, 0, Qt::NoModifier, kA, 0, 0);
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        }
    });
    EXPECT_TRUE(doc().Modified());
    EXPECT_EQ(doc().CardTracks(), 7);
    const TMacroButton& card = doc().Card();
    EXPECT_EQ(card.Func, kFuncNone);
    for (const TMacros& track : card.Levels)
        EXPECT_EQ(track.Click, 3) << "start-stop symbols and LRC on every track";
    EXPECT_EQ(card.Levels[1].Codes[0], std::string("\x1C\xF0\x1C")) << "a typed on track 2's header";
    // Tracks other than the edited one keep their codes and notes.
    EXPECT_EQ(card.Levels[0].Codes[0], "\x1C") << "track 1 as it was";
    EXPECT_EQ(card.Levels[1].Note, "PAN");
}

TEST_F(CardWindow, LeavingWithoutChangesKeepsTheLayoutUnmodified)
{
    // Only the focus moves inside the window; with nothing edited, leaving writes nothing and
    // tracks stay 5.
    inCardWindow([&] { wnd->NoteField(0)->setFocus(); });
    EXPECT_FALSE(doc().Modified());
    EXPECT_EQ(doc().CardTracks(), 5);
}

TEST_F(CardWindow, PositionIsKeptBetweenRuns)
{
    wnd->move(140, 90);
    const QPoint at = wnd->pos();
    // Destroying the window saves its position in QSettings; a new window reads it back.
    wnd.reset();
    TfmCardInputWnd again;
    EXPECT_EQ(again.pos(), at);
    EXPECT_EQ(QSettings().value("Windows/Card window/left").toInt(), at.x());
}

} // namespace

namespace {

TEST_F(CardWindow, APlaceOnNoScreenIsNotUsed)
{
    // The place is written again after the reset, because destroying the window saves its own
    // position over these values.
    QSettings().setValue("Windows/Card window/left", 40000);
    QSettings().setValue("Windows/Card window/top", 40000);
    wnd.reset();
    QSettings().setValue("Windows/Card window/left", 40000);
    QSettings().setValue("Windows/Card window/top", 40000);
    TfmCardInputWnd again;
    // The new window does not use a place beyond any screen.
    EXPECT_LT(again.x(), 40000);
}

} // namespace

TEST_F(CardWindow, EditorsOfTracksNotReadLookDisabled)
{
    // Track 2 is not read (tracks 5); give both editors the same content to compare their looks.
    TPortEdit* read = wnd->Editor(0, 0);
    TPortEdit* unread = wnd->Editor(1, 0);
    // Both editors get track 1's header codes so their looks differ only by being enabled or not.
    unread->SetSequence(read->Codes());
    unread->UpdateMacros();
    ASSERT_FALSE(unread->isEnabled());
    const QImage on = read->grab().toImage();
    const QImage off = unread->grab().toImage();
    // A pixel near the right edge at half height is background, not codes.
    const QPoint background(on.width() - 5, on.height() / 2);
    EXPECT_EQ(on.pixelColor(background), QColor(Qt::white));
    EXPECT_EQ(off.pixelColor(background), unread->palette().color(QPalette::Disabled, QPalette::Window));
    EXPECT_NE(off.pixelColor(background), QColor(Qt::white));
    // The name is drawn in the disabled text colour, not black.
    const auto darkest = [](const QImage& image, int width) {
        int gray = 255;
        // The scan stays inside the frame of the first column, where the name is drawn.
        for (int x = 4; x < 2 + width - 3; ++x) // inside the column's frame
            for (int y = 4; y < image.height() - 4; ++y)
                gray = std::min(gray, qGray(image.pixel(x, y)));
        return gray;
    };
    const int column = read->Columns()[1].Width;
    // Enabled, the name is near black; disabled, it is drawn lighter.
    EXPECT_LT(darkest(on, column), 40);
    EXPECT_GT(darkest(off, column), 100);
    // Reading the track again gives the usual look back.
    wnd->TrackBox(2)->click();
    EXPECT_EQ(unread->grab().toImage().pixelColor(background), QColor(Qt::white));
}
