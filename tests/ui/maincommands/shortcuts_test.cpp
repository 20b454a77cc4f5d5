// Keys pressed in the real main window reach the active layout once, whichever of the frame's
// or the layout window's actions owns them.
#include "../fileflows/fileflowsfixture.h"

#include "core/model/tvm2document.h"
#include "core/model/undo.h"
#include "ui/editor/tvm2checklist.h"
#include "ui/editor/tvm2grid.h"
#include "ui/shell/tmainactions.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcutEvent>
#include <QTest>

#include <map>
#include <optional>

namespace {

class MainWindowShortcuts : public FileFlowsTest {
protected:
    void SetUp() override
    {
        FileFlowsTest::SetUp();
        window().Start({});
        window().show();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        layout = window().ActiveLayout();
        ASSERT_NE(layout, nullptr);
        layout->SetInputLine([this](const QString& title, const QString&, int) -> std::optional<QString> {
            inputTitles << title;
            return inputAnswer;
        });
        grid().setFocus();
        mQuestionsBefore = prompter.asked.size();
    }

    vm::TVM2Grid& grid() { return *layout->Grid(); }
    vm::TVM2Document& doc() { return *layout->Document(); }
    void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(target, key, modifiers);
    }
    void putKey(int column, int row, int func)
    {
        vm::KeyPtr key = vm::NewKey();
        key->Func = func;
        doc().PutKey(column, row, std::move(key));
    }

    vm::TfmGrid* layout = nullptr;
    QStringList inputTitles;
    QString inputAnswer;
    size_t mQuestionsBefore = 0;
};

// The edit keys go through the frame's actions, with focus on the grid or on the layout window itself.
TEST_F(MainWindowShortcuts, EditKeysWorkWithFocusOnTheGridOrOnItsWindow)
{
    int at = 2;
    for (QWidget* target : {static_cast<QWidget*>(&grid()), static_cast<QWidget*>(layout)}) {
        SCOPED_TRACE(target->metaObject()->className());
        target->setFocus();
        putKey(at, at, 9);
        grid().SelectRange(at, at, at, at);
        press(target, Qt::Key_C, Qt::ControlModifier);
        grid().SelectRange(at + 2, at, at + 2, at);
        press(target, Qt::Key_V, Qt::ControlModifier);
        ASSERT_NE(doc().GetKey(at + 2, at), nullptr) << "Ctrl+C, Ctrl+V";
        EXPECT_EQ(doc().GetKey(at + 2, at)->Func, 9);

        grid().SelectRange(at, at, at, at);
        press(target, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(doc().GetKey(at, at), nullptr) << "Ctrl+X";
        press(target, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_NE(doc().GetKey(at, at), nullptr) << "Ctrl+Z";

        press(target, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(grid().Selection().Right, 255) << "Ctrl+A";
        EXPECT_EQ(grid().Selection().Bottom, 255);
        at += 10;
    }
    EXPECT_EQ(prompter.asked.size(), mQuestionsBefore);
}

TEST_F(MainWindowShortcuts, ViewKeysSetTheLevelAndTheDetail)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int level;   // -1: not checked
        int detail;  // -1: not checked
    };
    const Case cases[] = {
        {Qt::Key_F3, Qt::ShiftModifier, 2, -1}, {Qt::Key_F1, Qt::ShiftModifier, 0, -1},
        {Qt::Key_F4, Qt::ShiftModifier, 3, -1}, {Qt::Key_F5, Qt::ShiftModifier, 4, -1},
        {Qt::Key_F2, Qt::ControlModifier, -1, 1}, {Qt::Key_F1, Qt::ControlModifier, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        press(&grid(), c.key, c.modifiers);
        if (c.level >= 0) {
            EXPECT_EQ(grid().ViewLevel(), c.level);
        }
        if (c.detail >= 0) {
            EXPECT_EQ(grid().Detail(), c.detail);
        }
    }
}

// Ctrl+M (the frame's) and Ctrl+Q (the layout window's own) both ask for a bookmark; Ctrl+T for a note.
TEST_F(MainWindowShortcuts, BookmarkAndNoteKeysAskThroughTheInputLine)
{
    grid().SelectRange(3, 3, 3, 3);
    inputAnswer = QStringLiteral("Итого");
    press(&grid(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(inputTitles, QStringList({QStringLiteral("Закладка")}));
    ASSERT_NE(doc().GetNote(3, 3), nullptr);
    EXPECT_EQ(doc().GetNote(3, 3)->Mark, vm::utf8ToCp1251("Итого").value());

    grid().SelectRange(5, 5, 5, 5);
    inputAnswer = QStringLiteral("Сумма");
    press(&grid(), Qt::Key_M, Qt::ControlModifier);
    press(&grid(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(inputTitles, QStringList({QStringLiteral("Закладка"), QStringLiteral("Закладка"),
                                        QStringLiteral("Примечание")}));
    ASSERT_NE(doc().GetNote(5, 5), nullptr);
    EXPECT_EQ(doc().GetNote(5, 5)->Mark, vm::utf8ToCp1251("Сумма").value());
    EXPECT_EQ(doc().GetNote(5, 5)->Note, vm::utf8ToCp1251("Сумма").value());
}

// Grouping keys carry Ctrl+Alt; Delete stays the grid's own key.
TEST_F(MainWindowShortcuts, GroupingKeysAndDelete)
{
    grid().SelectRange(1, 1, 2, 2);
    press(&grid(), Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(doc().GetGroup(2, 2).Right, 2) << "Ctrl+Alt+G";
    EXPECT_NE(doc().GetGroup(1, 1).Flags & vm::kGroupMaster, 0);
    press(&grid(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(doc().GetGroup(1, 1).Flags, 0) << "Ctrl+Alt+D";

    putKey(6, 6, 9);
    grid().SelectRange(6, 6, 6, 6);
    press(&grid(), Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(doc().GetKey(6, 6), nullptr) << "Delete";
}

// Catches the shortcut events the key presses raise, before any command runs: which action each
// key reached and whether Qt found it claimed twice.
class ShortcutCatcher : public QObject
{
public:
    struct Hit {
        QObject* Owner;
        bool Ambiguous;
    };
    ShortcutCatcher() { qApp->installEventFilter(this); }
    ~ShortcutCatcher() override { qApp->removeEventFilter(this); }
    std::vector<Hit> hits;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        hits.push_back({watched, static_cast<QShortcutEvent*>(event)->isAmbiguous()});
        return true;
    }
};

// The widgets through which an action's shortcut can fire: those it is added to, and for a menu
// item the widgets its menu hangs from.
void liveWidgets(const QAction* action, QList<QWidget*>& out, int depth = 0)
{
    if (depth > 8)
        return;
    for (QObject* object : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object))
            liveWidgets(menu->menuAction(), out, depth + 1);
        else if (auto* widget = qobject_cast<QWidget*>(object))
            out << widget;
    }
}

// Every action of the frame, of both layout windows and of their frames, with the remark list
// shown: no key may be claimed by two actions that can answer at the same time.
TEST_F(MainWindowShortcuts, NoKeyIsClaimedTwiceByActionsThatCanAnswerTogether)
{
    layout->ShowRemarks();
    window().NewLayout();
    struct Claim {
        QAction* Action;
        QWidget* Widget;
        bool FocusOnly;  // answers only while the focus is in (or on) the widget
    };
    std::map<QString, std::vector<Claim>> claims;
    for (QAction* action : window().findChildren<QAction*>()) {
        QList<QWidget*> widgets;
        liveWidgets(action, widgets);
        for (const QKeySequence& key : action->shortcuts()) {
            for (QWidget* widget : widgets) {
                if (widget->window() != &window())
                    continue;
                const Qt::ShortcutContext context = action->shortcutContext();
                if (context == Qt::WidgetShortcut && widget->focusPolicy() == Qt::NoFocus)
                    continue;
                claims[key.toString()].push_back(
                    {action, widget, context == Qt::WidgetShortcut || context == Qt::WidgetWithChildrenShortcut});
            }
        }
    }
    ASSERT_GE(claims.size(), 30u) << "the walk found the actions";
    ASSERT_TRUE(claims.count(QStringLiteral("Ctrl+F4"))) << "a layout window closes with Ctrl+F4";
    for (const auto& [key, list] : claims) {
        for (size_t i = 0; i < list.size(); ++i) {
            for (size_t j = i + 1; j < list.size(); ++j) {
                const Claim& a = list[i];
                const Claim& b = list[j];
                if (a.Action == b.Action)
                    continue;
                const bool together = !a.FocusOnly || !b.FocusOnly || a.Widget == b.Widget
                                      || a.Widget->isAncestorOf(b.Widget) || b.Widget->isAncestorOf(a.Widget);
                EXPECT_FALSE(together) << key.toStdString() << " is claimed by " << a.Action->objectName().toStdString()
                                       << " and " << b.Action->objectName().toStdString() << " contexts "
                                       << a.Action->shortcutContext() << " " << b.Action->shortcutContext() << " on "
                                       << a.Widget->metaObject()->className() << " " << b.Widget->metaObject()->className();
            }
        }
    }
}

// Each key of the main window's table, pressed in the shown window with the focus on the grid and on
// the remark list, reaches exactly its one action. F1 is left out: the help key takes it before any
// shortcut, in every window (the help tests press it).
TEST_F(MainWindowShortcuts, EveryKeyOfTheTableReachesItsOneAction)
{
    layout->ShowRemarks();
    // Actions that are disabled would not answer: give them something to act on.
    grid().SetViewLevel(0);
    putKey(2, 2, 9);
    vm::SaveUndo(doc(), "x");
    // A second layout window has a frame of its own with the same keys.
    QMdiSubWindow* frame = window().MdiArea()->currentSubWindow();
    window().NewLayout();
    window().MdiArea()->setActiveSubWindow(frame);
    ASSERT_EQ(window().ActiveLayout(), layout);
    window().UpdateActions();
    ASSERT_TRUE(window().Actions()->get("acUndo")->isEnabled());
    ASSERT_TRUE(window().Actions()->get("acLayers")->isEnabled());
    struct Case {
        QKeyCombination Key;
        const char* Owner;  // the action's object name
        const char* Where;  // "main", "layout" or "frame"
    };
    const Case cases[] = {
        {Qt::CTRL | Qt::Key_N, "acExtNew", "main"},       {Qt::CTRL | Qt::Key_O, "acOpen", "main"},
        {Qt::CTRL | Qt::Key_S, "acSave", "main"},         {Qt::CTRL | Qt::Key_Z, "acUndo", "main"},
        {Qt::CTRL | Qt::Key_X, "acCut", "main"},          {Qt::CTRL | Qt::Key_C, "acCopy", "main"},
        {Qt::CTRL | Qt::Key_V, "acPaste", "main"},        {Qt::CTRL | Qt::Key_W, "acSpecialPaste", "main"},
        {Qt::CTRL | Qt::Key_L, "acLayers", "main"},       {Qt::CTRL | Qt::Key_A, "acSelectAll", "main"},
        {Qt::CTRL | Qt::ALT | Qt::Key_G, "acGroup", "main"}, {Qt::CTRL | Qt::ALT | Qt::Key_D, "acDegroup", "main"},
        {Qt::CTRL | Qt::Key_G, "acGoto", "main"},         {Qt::CTRL | Qt::Key_M, "acMarkAdd", "main"},
        {Qt::CTRL | Qt::Key_T, "acNoteAdd", "main"},      {Qt::SHIFT | Qt::Key_F5, "acViewLayersAll", "main"},
        {Qt::SHIFT | Qt::Key_F1, "acViewLayers0", "main"}, {Qt::SHIFT | Qt::Key_F2, "acViewLayers1", "main"},
        {Qt::SHIFT | Qt::Key_F3, "acViewLayers2", "main"}, {Qt::SHIFT | Qt::Key_F4, "acViewLayers3", "main"},
        {Qt::CTRL | Qt::Key_F1, "acViewNormal", "main"},  {Qt::CTRL | Qt::Key_F2, "acViewSuper", "main"},
        {QKeyCombination(Qt::Key_F3), "acInfo", "main"},  {QKeyCombination(Qt::Key_F5), "acDownLoad", "main"},
        {QKeyCombination(Qt::Key_F6), "acIBD", "main"},   {Qt::CTRL | Qt::Key_F5, "acServiceCheck", "main"},
        {Qt::CTRL | Qt::Key_K, "acKeyInput", "main"},     {Qt::CTRL | Qt::Key_R, "acCardInput", "main"},
        {Qt::CTRL | Qt::Key_Q, "acMarkAdd", "layout"},
        {Qt::CTRL | Qt::Key_B, "acPropertyes", "layout"}, {Qt::CTRL | Qt::Key_F4, "acCloseLayout", "frame"},
    };
    for (QWidget* focus : {static_cast<QWidget*>(&grid()), static_cast<QWidget*>(layout->Checker())}) {
        focus->setFocus();
        ASSERT_TRUE(focus->hasFocus());
        for (const Case& c : cases) {
            const QString key = QKeySequence(c.Key).toString();
            SCOPED_TRACE(key.toStdString() + " with the focus on " + focus->metaObject()->className());
            QObject* owner = std::string(c.Where) == "main"     ? static_cast<QObject*>(window().Actions())
                             : std::string(c.Where) == "layout" ? static_cast<QObject*>(layout)
                                                                : static_cast<QObject*>(frame);
            ShortcutCatcher catcher;
            QTest::keyClick(focus, c.Key.key(), c.Key.keyboardModifiers());
            ASSERT_EQ(catcher.hits.size(), 1u);
            EXPECT_FALSE(catcher.hits[0].Ambiguous);
            EXPECT_EQ(catcher.hits[0].Owner->objectName(), QString::fromLatin1(c.Owner));
            bool inOwner = false;
            for (QObject* o = catcher.hits[0].Owner; o != nullptr && !inOwner; o = o->parent())
                inOwner = o == owner;
            EXPECT_TRUE(inOwner) << c.Where;
        }
    }
    EXPECT_EQ(window().LayoutWindows().size(), 2) << "nothing ran";
    EXPECT_EQ(prompter.asked.size(), mQuestionsBefore);
}

} // namespace
