#pragma once

#include "platform/shell/tcontacts.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QToolBar;

namespace vm {

class TMainActions;

// The program's main window: a frame for the layout windows with the menus,
// toolbars and status bar of every command.
class TfmMain : public QMainWindow
{
    Q_OBJECT

public:
    // programFolder: the program folder (`ExePath`) with a trailing separator.
    explicit TfmMain(const QString& programFolder, QWidget* parent = nullptr);
    ~TfmMain() override;

    // What the first showing does: placement, recent files, the files named on
    // the command line (or one untitled layout), the autosave timer and the
    // deferred start-up work.
    void Start(const QStringList& files);

    // Runs every action's update rule (done after each user input and command).
    void UpdateActions();

    TMainActions* Actions() const { return mActions; }
    QMdiArea* MdiArea() const { return mMdi; }
    QLabel* StatusPanel(int index) const { return mPanels[index]; }
    QProgressBar* FileProgress() const { return mProgress; }
    QMenu* RecentMenu() const { return mRecentMenu; }
    const QList<QToolBar*>& Toolbars() const { return mToolbars; }
    const TContacts& Contacts() const { return mContacts; }

protected:
    QMenu* createPopupMenu() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createStatusBar();
    void connectActions();
    void scheduleUpdate();
    void rebuildWindowMenu();
    void arrange();
    void showAbout();
    void showHelp();
    void openWebSite();
    void savePlacement();

    QString mProgramFolder;
    TContacts mContacts;
    TMainActions* mActions = nullptr;
    QMdiArea* mMdi = nullptr;
    QMenu* mRecentMenu = nullptr;
    QMenu* mWindowMenu = nullptr;
    QList<QAction*> mWindowMenuBase;
    QList<QToolBar*> mToolbars;
    QLabel* mPanels[4] = {};
    QProgressBar* mProgress = nullptr;
    bool mUpdatePending = false;
    bool mPlacementSaved = false;
};

} // namespace vm
