/*
 * Tests TfmCellInfo, the stay-on-top tool window that describes one layout cell: its action,
 * group, group master, note and bookmark, plus a level panel with each level's press and release
 * codes, note, repeat and click. Most cases fill a fresh document, show cell (3,4) and read labels
 * by object name. Other tests cover the window's flags, tooltip colours and width limit. They also
 * check that its place, width and names-box state come from the Windows/Info keys of QSettings and
 * are written back there; the fixture points those settings at a temporary folder.
 */
#include "cellwindowsfixture.h"

#include "core/model/tmacrobutton.h"
#include "ui/editor/tfmcellinfo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QTest>

#include <functional>

using namespace vm;

namespace {

const QString kUnprintable = QString::fromUtf8(TfmCellInfo::kUnprintable);

class CellInfo : public CellWindowsTest
{
protected:
    // A missing label records a failure and yields an empty text, so one case can report all its
    // mismatches.
    QString text(TfmCellInfo& info, const QString& name)
    {
        auto* label = info.findChild<QLabel*>(name);
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label ? label->text() : QString();
    }
};

// Level fields default to empty and are checked only when Panel is true.
struct ShownCase {
    const char* Name;
    std::function<void(TVM2Document&)> Fill;
    bool ExtKeys;
    QString Action, Group, Master, Note, Mark;
    bool Panel;
    QString Press0 = {}, Release0 = {}, LevelNote0 = {}, Repeat0 = {}, Click0 = {}, Press2 = {};
};

TEST_F(CellInfo, ShowsTheCellUnderThePointer)
{
    const ShownCase cases[] = {
        {"empty cell", [](TVM2Document&) {}, false, "", "", "", "", "", false},
        {"note and bookmark only", [](TVM2Document& d) { putNote(d, 3, 4, "касса", "итог"); }, false, "", "", "",
         "касса", "итог", false},
        {"macro",
         [](TVM2Document& d) {
             // Press code "1C" is expected to show as "a" at level 0, and as "ф" once the document
             // language is 1. The release code has no printable text, so it shows kUnprintable.
             putMacro(d, 3, 4, 0, "1C", "F01C", "буква а");
             d.GetKey(3, 4)->Levels[0].Repeat = 1;
             // Click 15 is expected as "1,5c", and Click 5 below as "0,5c".
             d.GetKey(3, 4)->Levels[0].Click = 15;
             // Adds level 2 to the same key; level 2's release is never set, so it is always
             // expected empty.
             putMacro(d, 3, 4, 2, "32");
         },
         false, "Макрос", "", "", "", "", true, "a", kUnprintable, "буква а", "да", "1,5c", "b"},
        {"half a second of click, no repeat",
         [](TVM2Document& d) {
             putMacro(d, 3, 4, 0, "1C");
             d.GetKey(3, 4)->Levels[0].Click = 5;
         },
         false, "Макрос", "", "", "", "", true, "a", "", "", "", "0,5c", ""},
        {"Russian layout names", [](TVM2Document& d) { putMacro(d, 3, 4, 0, "1C"); d.SetLanguage(1); }, false,
         "Макрос", "", "", "", "", true, "ф", "", "", "", "", ""},
        {"shift and enter without names", [](TVM2Document& d) { putMacro(d, 3, 4, 0, "125A"); }, false, "Макрос",
         "", "", "", "", true, kUnprintable, "", "", "", "", ""},
        {"shift and enter with names", [](TVM2Document& d) { putMacro(d, 3, 4, 0, "125A"); }, true, "Макрос", "",
         "", "", "", true, "LShiftEnter", "", "", "", "", ""},
        {"spaces only", [](TVM2Document& d) { putMacro(d, 3, 4, 0, "2929", "", "   "); }, false, "Макрос", "", "",
         "", "", true, kUnprintable, "", kUnprintable, "", "", ""},
        {"level switch",
         [](TVM2Document& d) {
             // A non-macro function keeps the level panel hidden even though the key has codes.
             KeyPtr key = NewKey();
             key->Func = 3;
             key->Levels[0].Codes[0] = hexCodes("1C");
             d.PutKey(3, 4, std::move(key));
         },
         false, "Переход на 0 уровень", "", "", "", "", false},
        {"record with nothing assigned",
         [](TVM2Document& d) {
             // A record with no function and only a repeat flag shows as an empty cell.
             KeyPtr key = NewKey();
             key->Levels[1].Repeat = 1;
             d.PutKey(3, 4, std::move(key));
         },
         false, "", "", "", "", "", false},
        {"group member",
         [](TVM2Document& d) {
             // Cell (3,4) lies inside the group (2,3)-(5,6), whose master (4,6) is shown alongside
             // it.
             d.CreateGroup(2, 3, 5, 6);
             d.SetMaster(4, 6);
             KeyPtr key = NewKey();
             key->Func = 10;
             d.PutKey(3, 4, std::move(key));
         },
         false, "Временный переход на 3 уровень", "(2,3)-(5,6)", "(4,6)", "", "", false},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVM2Document document;
        c.Fill(document);
        TfmCellInfo info;
        info.SetExtKeys(c.ExtKeys);
        // The title takes the cell's column and row: "(3,4)".
        info.ShowDocumentCell(document, 3, 4);
        EXPECT_EQ(info.windowTitle(), QStringLiteral("Клавиша (3,4)"));
        EXPECT_EQ(text(info, "lbAction"), c.Action);
        EXPECT_EQ(text(info, "lbGroup"), c.Group);
        EXPECT_EQ(text(info, "lbMaster"), c.Master);
        EXPECT_EQ(text(info, "lbNote"), c.Note);
        EXPECT_EQ(text(info, "lbMark"), c.Mark);
        // isHidden, because the window is never shown and isVisible would be false for every
        // child.
        EXPECT_EQ(!info.LevelPanel()->isHidden(), c.Panel);
        if (!c.Panel)
            continue;
        EXPECT_EQ(text(info, "lbPress0"), c.Press0);
        EXPECT_EQ(text(info, "lbRelease0"), c.Release0);
        EXPECT_EQ(text(info, "lbLevelNote0"), c.LevelNote0);
        EXPECT_EQ(text(info, "lbRepeat0"), c.Repeat0);
        EXPECT_EQ(text(info, "lbClick0"), c.Click0);
        EXPECT_EQ(text(info, "lbPress2"), c.Press2);
        EXPECT_EQ(text(info, "lbRelease2"), QString());
    }
}

TEST_F(CellInfo, TheNamesBoxShowsTheSameKeyAgainAndAnEmptyKeyClearsEverything)
{
    TVM2Document document;
    putMacro(document, 1, 1, 0, "125A");
    putNote(document, 1, 1, "ввод", "конец");
    TfmCellInfo info;
    info.ShowDocumentCell(document, 1, 1);
    EXPECT_EQ(text(info, "lbPress0"), kUnprintable);
    // Clicking the names box redraws the current key, so the same codes now show their key names.
    info.ExtKeysBox()->click();
    EXPECT_TRUE(info.ExtKeys());
    EXPECT_EQ(text(info, "lbPress0"), QStringLiteral("LShiftEnter"));

    // Clears every field and hides the panel, whatever was shown before.
    info.ShowEmpty();
    for (const char* name : {"lbAction", "lbGroup", "lbMaster", "lbNote", "lbMark"})
        EXPECT_EQ(text(info, name), QString()) << name;
    EXPECT_TRUE(info.LevelPanel()->isHidden());
}

TEST_F(CellInfo, IsAnEmptyStayOnTopToolWindowInTooltipColours)
{
    TfmCellInfo info;
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Клавиша"));
    EXPECT_TRUE(info.windowFlags() & Qt::WindowStaysOnTopHint);
    // WindowType_Mask drops the hint flags, leaving only the window type to compare.
    EXPECT_EQ(info.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(text(info, "lbAction"), QString());
    EXPECT_TRUE(info.LevelPanel()->isHidden());
    EXPECT_EQ(info.ExtKeysBox()->text(), QStringLiteral("Показывать наименования управляющих клавиш"));

    info.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
    const QColor tooltip = QApplication::palette().color(QPalette::ToolTipBase);
    // With equal colours the pixel checks below could not tell the two apart.
    ASSERT_NE(tooltip, QApplication::palette().color(QPalette::Window)) << "the test needs the two to differ";
    const QImage shot = info.grab().toImage();
    // Samples near the top-left corner and the middle of the right edge, so the tooltip colour
    // must cover the whole window.
    EXPECT_EQ(shot.pixelColor(2, 2), tooltip);
    EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() / 2), tooltip);

    // Only the width is the user's, and never below 150 pixels.
    const int height = info.height();
    // Asks for width 100 and 80 pixels more height: width stops at 150 and the height does not
    // change.
    info.resize(100, height + 80);
    EXPECT_EQ(info.width(), 150);
    EXPECT_EQ(info.height(), height);
}

TEST_F(CellInfo, PlaceWidthAndNamesBoxComeFromWindowsInfoAndGoBackThere)
{
    // A marker meaning the default width, whose exact value depends on the font.
    constexpr int kAtLeastDefault = -1;
    // No stored place (or one off every screen): the place is chosen when the window first shows.
    const QPoint chosenWhenShown(-1, -1);
    struct Case {
        const char* Name;
        QVariant Left, Top, Width, ExtKeys;
        QPoint ExpectedPos;
        int ExpectedWidth;
        bool ExpectedExtKeys;
    } cases[] = {
        {"stored", 70, 90, 300, true, {70, 90}, 300, true},
        {"too narrow", 10, 20, 120, false, {10, 20}, 150, false},
        {"nothing stored", {}, {}, {}, {}, chosenWhenShown, kAtLeastDefault, false},
        {"off every screen", 30000, 30000, 200, true, chosenWhenShown, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from empty settings, so no value leaks from the previous case.
        QSettings().clear();
        {
            // Scoped so the values are stored before the window reads them.
            QSettings settings;
            const std::pair<const char*, QVariant> values[] = {
                {"Left", c.Left}, {"Top", c.Top}, {"Width", c.Width}, {"ExtKeys", c.ExtKeys}};
            // An empty QVariant means the key is not written at all.
            for (const auto& [key, value] : values)
                if (value.isValid())
                    settings.setValue(QStringLiteral("Windows/Info/%1").arg(key), value);
        }
        {
            TfmCellInfo info;
            if (c.ExpectedPos == chosenWhenShown) {
                info.show();
                // A point 20 pixels inside the window must lie on some screen, which rules out a
                // stored place of 30000,30000.
                EXPECT_NE(QGuiApplication::screenAt(info.pos() + QPoint(20, 20)), nullptr) << "on a screen";
                EXPECT_NE(info.pos(), QPoint(30000, 30000));
            } else {
                EXPECT_EQ(info.pos(), c.ExpectedPos);
            }
            if (c.ExpectedWidth == kAtLeastDefault) {
                // 300 pixels, or more where the font makes the names box's caption longer.
                EXPECT_GE(info.width(), 300);
                const QMargins margins = info.layout()->contentsMargins();
                EXPECT_GE(info.width(), info.ExtKeysBox()->sizeHint().width() + margins.left() + margins.right());
            } else {
                EXPECT_EQ(info.width(), c.ExpectedWidth);
            }
            EXPECT_EQ(info.ExtKeys(), c.ExpectedExtKeys);
            // Changes place, width and names box, then lets the window go out of scope; by then
            // the new values must be in Windows/Info.
            info.move(55, 66);
            info.resize(222, info.height());
            info.SetExtKeys(!c.ExpectedExtKeys);
        }
        QSettings settings;
        EXPECT_EQ(settings.value("Windows/Info/Left").toInt(), 55);
        EXPECT_EQ(settings.value("Windows/Info/Top").toInt(), 66);
        EXPECT_EQ(settings.value("Windows/Info/Width").toInt(), 222);
        EXPECT_EQ(settings.value("Windows/Info/ExtKeys").toBool(), !c.ExpectedExtKeys);
    }
}

// At the width the window first has, the longest text a level line shows is not cut.
TEST_F(CellInfo, AtItsFirstWidthTheUnprintableLineShowsWhole)
{
    TfmCellInfo info;
    TMacroButton key;
    key.Func = kFuncMacro;
    key.Levels[0].Codes[0] = hexCodes("125A");  // Left Shift and Enter: nothing printable
    // Shows a bare key with no document, an empty group and no note or bookmark.
    info.ShowCell(&key, TCellGroup{}, {}, {}, 0);
    info.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
    auto* press = info.findChild<QLabel*>(QStringLiteral("lbPress0"));
    ASSERT_EQ(press->text(), kUnprintable);
    // The label's content area is at least as wide as the kUnprintable text, and the whole label
    // lies inside the window.
    EXPECT_GE(press->contentsRect().width(), press->fontMetrics().horizontalAdvance(kUnprintable));
    EXPECT_TRUE(info.rect().contains(QRect(press->mapTo(&info, QPoint(0, 0)), press->size())));
}

} // namespace
