#pragma once

#include <QList>
#include <QObject>

class QAction;

namespace vm {

// Every command of the main window as a named action (object name = action
// name, e.g. "acSave"), with its caption, shortcut, tag and picture. The main
// window binds menus and toolbars to them and applies their update rules.
class TMainActions : public QObject
{
    Q_OBJECT

public:
    // How an action's enabled, checked and caption state follows the open layouts.
    enum Rule {
        Always,       // always enabled
        Child,        // enabled while a layout window is open
        ActiveChild,  // enabled while a layout window is active
        Save,         // as Child; also refreshes the save state in the status bar
        Undo,         // enabled while the active document can undo; caption follows its undo name
        CopyToLevels, // as Child, and disabled while all levels are shown
        MoveMaster,   // the active layout window decides
        ViewLevel,    // as Child; ticked when the shown level equals the tag
        Detail,       // as Child; ticked when the detail equals the tag
        Toolbar,      // ticked while its toolbar is visible
        Web,          // always enabled; hidden while no web address is known
    };

    explicit TMainActions(QObject* parent = nullptr);

    // The action of that name; aborts on a name that does not exist (a programming error).
    QAction* get(const char* name) const;
    const QList<QAction*>& all() const { return mAll; }

    static Rule rule(const QAction* action);
    static int tag(const QAction* action);

private:
    QList<QAction*> mAll;
};

} // namespace vm
