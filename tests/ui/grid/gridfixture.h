/*
 * Shared setup for the grid UI tests: a document and a shown grid that both use one scripted
 * prompter, plus four popup menus given to the grid. Helpers turn cell coordinates into viewport
 * points and send synthetic mouse events straight to the viewport. SetUp creates the document
 * before handing it to the grid, and shows and exposes the grid before any test reads pixels or
 * cell rectangles. TearDown hides the menus and destroys the grid before the document it points
 * at.
 */
#pragma once

#include "core/model/tvm2document.h"
#include "scriptedprompter.h"
#include "ui/editor/tvm2grid.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vm::test {

// A key with the given function; a macro key gets press codes on the listed levels.
inline KeyPtr MakeKey(std::uint8_t func, std::initializer_list<int> levels = {}, std::string press = "\x1C",
                      std::string release = "")
{
    // Each listed level gets the same press code in slot 0 and release code in slot 1. Levels not
    // listed stay as NewKey leaves them, and callers must pass level numbers that index into
    // Levels.
    KeyPtr key = NewKey();
    key->Func = func;
    for (int level : levels) {
        key->Levels[static_cast<std::size_t>(level)].Codes[0] = press;
        key->Levels[static_cast<std::size_t>(level)].Codes[1] = release;
    }
    return key;
}

inline void PutNote(TVM2Document& document, int column, int row, const std::string& note,
                    const std::string& mark = {})
{
    // The document takes ownership of the note record, with Mark serving as the cell's bookmark
    // name.
    auto record = std::make_unique<TCellNote>();
    record->Note = note;
    record->Mark = mark;
    document.PutNote(column, row, std::move(record));
}

// A shown grid on a fresh document, with four menus to tell the popups apart.
class GridFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = std::make_unique<TVM2Document>();
        document->SetPrompter(&prompter);
        grid = std::make_unique<TVM2Grid>();
        grid->SetPrompter(&prompter);
        grid->SetDocument(document.get());
        grid->SetMenus(&cellMenu, &columnMenu, &rowMenu, &viewMenu);
        // Each menu gets one placeholder action so it has an item to show when it pops up. The
        // tests tell the menus apart by isVisible.
        for (QMenu* menu : {&cellMenu, &columnMenu, &rowMenu, &viewMenu})
            menu->addAction(QStringLiteral("x"));
        // With 25-pixel cells this size shows roughly sixteen columns by twelve rows, headers
        // included, which the scrolling tests rely on.
        grid->resize(420, 320);
        grid->show();
        // Waiting for exposure lets the grid lay out and paint before the test body runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    void TearDown() override
    {
        for (QMenu* menu : {&cellMenu, &columnMenu, &rowMenu, &viewMenu})
            menu->hide();
        // The grid is destroyed first because it was given a raw pointer to the document.
        grid.reset();
        document.reset();
    }

    QWidget* view() const { return grid->viewport(); }
    QImage shot() const { return grid->viewport()->grab().toImage(); }
    // The default 12,12 offset lands near the middle of a 25-pixel cell, away from grid lines and
    // edges.
    QPoint at(int column, int row, int dx = 12, int dy = 12) const
    {
        return grid->CellRect(column, row).topLeft() + QPoint(dx, dy);
    }
    // Grabs a fresh image on every call, so each read reflects the current state.
    QColor pixel(int column, int row, int dx, int dy) const { return shot().pixelColor(at(column, row, dx, dy)); }

    void mouse(QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Events go to the viewport, where the grid handles the mouse. The global position is
        // mapped from the viewport.
        QMouseEvent event(type, QPointF(pos), QPointF(view()->mapToGlobal(pos)), button, buttons, modifiers);
        QApplication::sendEvent(view(), &event);
    }
    void press(const QPoint& pos, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // On press, the pressed button is also the only button held.
        mouse(QEvent::MouseButtonPress, pos, button, button, modifiers);
    }
    void moveTo(const QPoint& pos, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // A move changes no button and only reports the held ones, which the right-drag tests set
        // to the right button.
        mouse(QEvent::MouseMove, pos, Qt::NoButton, buttons);
    }
    void release(const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
    {
        // After a release no buttons remain held.
        mouse(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
    }
    void click(const QPoint& pos, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(pos, button, modifiers);
        release(pos, button);
    }

    // The prompter is declared before the document and grid, so it is destroyed after both, which
    // hold pointers to it.
    ScriptedPrompter prompter;
    std::unique_ptr<TVM2Document> document;
    QMenu cellMenu;
    QMenu columnMenu;
    QMenu rowMenu;
    QMenu viewMenu;
    std::unique_ptr<TVM2Grid> grid;
};

} // namespace vm::test
