#pragma once

#include "platform/shell/tcontacts.h"
#include "ui/shell/tstatuspanel.h"
#include "ui/shell/twindowplacement.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QToolBar;
class QUrl;

namespace vm {

class DeviceLibrary;
class KbDesc;
class ModelCatalog;
class TDeviceCommands;
class TExportCommands;
class PasswordAsker;
class Prompter;
class Settings;
class SettingsStore;
class TFileDialogs;
class TFileProgress;
class TMainActions;
class TNewLayoutCommands;
class TParametersChoosers;
class TParametersCommands;
class TVM2Document;
class TfmCellInfo;
class TfmCopy;
class TfmGrid;
class TfmMark;
class TfmCardInputWnd;
class TfmKeyInputWnd;
class KeyboardHook;
class TfmParameters;
class TfmSpecialPaste;
class THelpKey;

// What the main window works with. Null services are replaced by the program's
// own (message boxes, password dialogs, system file dialogs, default settings).
struct TMainContext
{
    QString programFolder;              // `ExePath`, with a trailing separator
    Settings* settings = nullptr;       // lives longer than the window
    // Where the settings are loaded from at start-up and written back when the window
    // goes; without one the settings given stay as they are, in memory only.
    SettingsStore* settingsStore = nullptr;
    Prompter* prompter = nullptr;
    PasswordAsker* passwords = nullptr;
    TFileDialogs* fileDialogs = nullptr;
    TParametersChoosers* choosers = nullptr;   // folder and sound choices of the settings dialog
    const ModelCatalog* models = nullptr;
    // The keyboard model library and the connected keyboard; without them the window opens the
    // program folder's model list and the simulated keyboard of the user's data folder itself.
    KbDesc* kbdesc = nullptr;
    DeviceLibrary* device = nullptr;
    // Whether file names ignore letter case here: then paths are upper-cased in the
    // recent list and compared without case, as the file system sees them.
    bool pathsIgnoreCase = false;
    // Opens a help page; the desktop's browser when none is given.
    std::function<bool(const QUrl&)> openUrl;
};

// The program's main window: a frame for the layout windows with the menus,
// toolbars and status bar of every command, and the file flows.
class TfmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfmMain(const TMainContext& context, QWidget* parent = nullptr);
    ~TfmMain() override;

    // What the first showing does: placement, recent files, the files named on
    // the command line (or one untitled layout), the autosave timer and the
    // deferred start-up work.
    void Start(const QStringList& files);

    // --- File flows.
    // False when the file is to leave the recent list (true also after a wrong password).
    bool OpenLayoutFile(const QString& path);
    // True when the layout is saved or needed no saving.
    bool SaveLayout(TfmGrid* window, bool saveAs);
    TfmGrid* CreateLayoutWindow(const QString& caption, std::unique_ptr<TVM2Document> document);
    // A new untitled layout "Раскладка" + number, empty or holding the document given.
    TfmGrid* NewLayout();
    TfmGrid* NewLayout(std::unique_ptr<TVM2Document> document);
    // The open command after its dialog, also run by the recent-file items.
    void OpenPath(const QString& path);
    void OpenCommand();
    // Closes the layout windows one after another until one refuses; true when all closed.
    bool CloseAll();
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);
    void RebuildRecentMenu();
    void RestartAutosaveTimer();
    void AutosaveTick();

    // --- Windows.
    QList<TfmGrid*> LayoutWindows() const;
    // The layout window commands go to (the last active one while the program is inactive).
    TfmGrid* ActiveLayout() const;

    // Runs every action's update rule (done after each user input and command).
    void UpdateActions();

    TMainActions* Actions() const { return mActions; }
    QMdiArea* MdiArea() const { return mMdi; }
    TStatusPanel* StatusPanel(int index) const { return mPanels[index]; }
    QProgressBar* FileProgress() const { return mProgress; }
    QMenu* RecentMenu() const { return mRecentMenu; }
    const QList<QToolBar*>& Toolbars() const { return mToolbars; }
    const TContacts& Contacts() const { return mContacts; }
    Settings& ProgramSettings() const { return *mSettings; }
    // What F1 opens: the compiled help when installed, else the program's help pages; empty when neither.
    QString HelpFile() const;
    // Every help file there is, in the order F1 tries them.
    QStringList HelpFiles() const;
    TfmParameters* ParametersDialog() const { return mParameters.get(); }
    TDeviceCommands* DeviceCommands() const { return mDeviceCommands; }
    // The program's one key programming window.
    TfmKeyInputWnd* KeyWindow() const { return mKeyWindow; }
    TfmCardInputWnd* CardWindow() const { return mCardWindow; }
    const QTimer& AutosaveTimer() const { return *mAutosaveTimer; }
    // The small windows of the layout windows, one each for the whole run.
    TfmCellInfo* CellInfo() const { return mCellInfo; }
    TfmSpecialPaste* SpecialPasteDialog() const { return mSpecialPaste; }
    TfmCopy* CopyDialog() const { return mCopy; }
    TfmMark* MarkDialog() const { return mMark; }
    // Shows the cell information window on top.
    void ShowCellInfo();
    int NewLayoutCounter() const { return mNewCounter; }

protected:
    QMenu* createPopupMenu() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createStatusBar();
    void placeFileProgress();
    void connectActions();
    void forward(const char* action, void (TfmGrid::*command)());
    void forwardTag(const char* action, void (TfmGrid::*command)(int));
    void scheduleUpdate();
    void updateSaveState();
    void rebuildWindowMenu();
    void arrange();
    void showAbout();
    void showExAbout();
    void showTipOfDay();
    // Opens the help page of the window `from` belongs to (the focused one when null).
    void showHelp(QWidget* from = nullptr);
    void openWebSite();
    void deferredStart();
    void layoutClosing(TfmGrid* window);
    // True when the active layout's autosave has to wait (a save, a device operation or a block move
    // under way); panel 0 then says so.
    bool autosaveWaits(TVM2Document* document);
    // Destroys a layout window at once, without its close question.
    void destroyLayoutWindow(TfmGrid* window);
    // The untouched start-up layout gives way to a layout the user opens or makes. Runs `make` (false when
    // what it made is no reason to close the start-up layout, such as another blank one); when a new layout
    // window came of it, the start-up layout, if it was the active window before and is still untouched (no
    // file, no change), closes, and the new window takes its place.
    void replaceStartupLayout(const std::function<bool()>& make);
    bool isUntouchedStartup(const TfmGrid* window) const;
    QMdiSubWindow* subWindowOf(const TfmGrid* window) const;
    bool samePath(const QString& a, const QString& b) const;
    QString shownPath(const QString& path) const;
    void savePlacement();
    void createParameters();
    void createDeviceCommands();
    void createCellWindows();
    void connectLayoutWindow(TfmGrid* window);
    void createKeyWindow();
    void showKeyWindow(TfmGrid* window);
    void showCardWindow(TfmGrid* window);

    TMainContext mContext;
    std::unique_ptr<Settings> mOwnSettings;
    std::unique_ptr<Prompter> mOwnPrompter;
    std::unique_ptr<PasswordAsker> mOwnPasswords;
    std::unique_ptr<TFileDialogs> mOwnFileDialogs;
    std::unique_ptr<TFileProgress> mFileProgress;
    std::unique_ptr<SettingsStore> mOwnStore;
    std::unique_ptr<TParametersChoosers> mOwnChoosers;
    // Holds the settings for the run: loads them when made, writes them back when destroyed.
    std::unique_ptr<TfmParameters> mParameters;
    TParametersCommands* mParametersCommands = nullptr;
    std::unique_ptr<KbDesc> mOwnKbDesc;
    std::unique_ptr<DeviceLibrary> mOwnDevice;
    TDeviceCommands* mDeviceCommands = nullptr;
    // Turns the key events of the program's windows into the codes of the keyboard made here.
    std::unique_ptr<KeyboardHook> mKeyboardHook;
    // F1 in every window of the program.
    std::unique_ptr<THelpKey> mHelpKey;
    TfmKeyInputWnd* mKeyWindow = nullptr;
    TfmCardInputWnd* mCardWindow = nullptr;
    Settings* mSettings = nullptr;
    Prompter* mPrompter = nullptr;
    PasswordAsker* mPasswords = nullptr;
    TFileDialogs* mFileDialogs = nullptr;
    TContacts mContacts;

    TMainActions* mActions = nullptr;
    TNewLayoutCommands* mNewCommands = nullptr;
    TExportCommands* mExportCommands = nullptr;
    QMdiArea* mMdi = nullptr;
    QMenu* mRecentMenu = nullptr;
    QMenu* mWindowMenu = nullptr;
    QList<QAction*> mWindowMenuBase;
    QList<QToolBar*> mToolbars;
    // Toolbars that floated last time: they float again once the window shows.
    QList<TWindowPlacement::Floating> mFloatingToolbars;
    TStatusPanel* mPanels[4] = {};
    QProgressBar* mProgress = nullptr;
    QTimer* mAutosaveTimer = nullptr;
    TfmCellInfo* mCellInfo = nullptr;
    TfmSpecialPaste* mSpecialPaste = nullptr;
    TfmCopy* mCopy = nullptr;
    TfmMark* mMark = nullptr;
    // The untitled layout made at start-up: the only one an opened or new layout may replace, while untouched.
    QPointer<TfmGrid> mStartupLayout;
    // The document whose autosave had to wait; panel 0 says so until it is saved.
    const TVM2Document* mPostponed = nullptr;
    int mNewCounter = 0;
    bool mCloseAborted = false;
    bool mUpdatePending = false;
    bool mPlacementSaved = false;
};

} // namespace vm
