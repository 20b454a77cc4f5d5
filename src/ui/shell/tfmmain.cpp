/*
 * Builds and runs the main frame: an MDI area of layout windows, actions, menus, toolbars, a
 * four-panel status bar, and command helpers that act on the active layout. Each service in the
 * context is used when it is given; otherwise it is created and owned here, and later helpers take
 * the ones made earlier, so the order of the constructor's calls matters. Actions reach the active
 * layout through lambdas, then refresh the action states; these refreshes are gathered into one
 * per event-loop pass. Start places the window and opens files, and closing and the destructor
 * save the placement once.
 */
#include "ui/shell/tfmmain.h"

#include "core/model/fileresult.h"
#include "core/model/tvm2document.h"
#include "core/model/undo.h"
#include "core/shell/modelcatalog.h"
#include "core/shell/prompter.h"
#include "core/shell/filekbdesc.h"
#include "core/shell/memorysettingsstore.h"
#include "core/shell/settings.h"
#include "ui/common/messageprompter.h"
#include "ui/common/thelpkey.h"
#include "ui/common/twindowplace.h"
#include "platform/device/keyboardhook.h"
#include "platform/device/simulatedkeyboard.h"
#include "ui/device/tdevicecommands.h"
#include "ui/device/tfmprogress.h"
#include "ui/editor/tfmcellinfo.h"
#include "ui/editor/tfmcopy.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tfmmark.h"
#include "ui/editor/tfmspaste.h"
#include "ui/editor/tvm2grid.h"
#include "ui/keys/tfmcardinputwnd.h"
#include "ui/keys/tfmkeyinputwnd.h"
#include "ui/model/tdialogpasswordasker.h"
#include "ui/shell/tfiledialogs.h"
#include "ui/shell/texportcommands.h"
#include "ui/shell/tfileprogress.h"
#include "ui/shell/tfmparameters.h"
#include "ui/shell/tglyphs.h"
#include "ui/shell/tmainactions.h"
#include "ui/shell/tmainmenus.h"
#include "ui/shell/tnewlayoutcommands.h"
#include "ui/shell/tparameterscommands.h"
#include "ui/shell/tprograminfo.h"
#include "ui/shell/tstatuspanel.h"
#include "ui/shell/tsystemchoosers.h"
#include "ui/shell/twindowplacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

namespace vm {

namespace {

// These are the designed widths of status panels 0 to 3; createStatusBar widens the first three
// when the font needs more room.
constexpr int kPanelWidths[4] = {250, 100, 170, 50};
// The width of the file progress bar inside panel 0; the same width is also reserved in that
// panel's sizing.
constexpr int kProgressWidth = 80;

// This key records whether the cell information window was open when the frame closed.
const char* const kInfoVisible = "Windows/Info/Visible";

} // namespace

TfmMain::TfmMain(const TMainContext& context, QWidget* parent)
    : QMainWindow(parent)
    , mContext(context)
    , mContacts(TContacts::Load(context.programFolder))
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(TProgramInfo::title());
    setWindowIcon(TGlyphs::icon(TGlyphs::Program));
    setMinimumSize(400, 300);

    // Settings made here use the program folder with its trailing slashes removed, always keeping
    // at least one character, so "C:/prog//" becomes "C:/prog" and a lone "/" survives.
    if (mContext.settings == nullptr) {
        QString folder = mContext.programFolder;
        while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
            folder.chop(1);
        mOwnSettings = std::make_unique<Settings>(folder.toStdString());
    }
    // From here on the window uses mSettings, whichever of the two it points to.
    mSettings = mContext.settings ? mContext.settings : mOwnSettings.get();
    mSettings->recentFiles().setIgnoreCase(mContext.pathsIgnoreCase);
    if (mContext.prompter == nullptr)
        mOwnPrompter = std::make_unique<MessagePrompter>(this);
    mPrompter = mContext.prompter ? mContext.prompter : mOwnPrompter.get();
    if (mContext.passwords == nullptr)
        mOwnPasswords = std::make_unique<TDialogPasswordAsker>(this);
    mPasswords = mContext.passwords ? mContext.passwords : mOwnPasswords.get();
    if (mContext.fileDialogs == nullptr)
        mOwnFileDialogs = std::make_unique<TQtFileDialogs>();
    mFileDialogs = mContext.fileDialogs ? mContext.fileDialogs : mOwnFileDialogs.get();

    mMdi = new QMdiArea(this);
    mMdi->setObjectName(QStringLiteral("mdiArea"));
    mMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mMdi);

    mActions = new TMainActions(this);
    addActions(mActions->all());
    const TMainMenus::Built built = TMainMenus::Build(*this, *mActions);
    mRecentMenu = built.Recent;
    mWindowMenu = built.Window;
    // Kept as the window menu's actions at build time; the menu is rebuilt each time it is about
    // to show.
    mWindowMenuBase = mWindowMenu->actions();
    mToolbars = built.Toolbars;
    connect(mWindowMenu, &QMenu::aboutToShow, this, &TfmMain::rebuildWindowMenu);

    QSettings settings;
    // Toolbars are restored before the status bar exists. The floating ones are only floated in
    // Start, after the frame has been placed.
    mFloatingToolbars = TWindowPlacement::RestoreToolbars(*this, mToolbars, settings);
    createStatusBar();
    // This needs panel 0 and the progress bar, so it has to come after createStatusBar.
    mFileProgress = std::make_unique<TFileProgress>(mPanels[0], mProgress);
    // The new-layout commands get callbacks for a blank layout, for opening a file, and for a
    // window's document; the last returns null for any window that is not a TfmGrid.
    mNewCommands = new TNewLayoutCommands(
        *this, *mMdi, mContext.programFolder.toStdString(), *mSettings,
        {[this] { NewLayout(); }, [this](const QString& path) { return OpenLayoutFile(path); },
         [](QWidget* window) {
             auto* grid = qobject_cast<TfmGrid*>(window);
             return grid ? grid->Document() : nullptr;
         }});
    // The export commands read the active layout and open an imported document in a new layout
    // window.
    mExportCommands = new TExportCommands(*this, *mPrompter, *mFileDialogs, *mSettings,
                                          {[this] { return ActiveLayout(); },
                                           [this](std::unique_ptr<TVM2Document> document) {
                                               NewLayout(std::move(document));
                                           },
                                           mContext.models});
    // createKeyWindow reads the device that createDeviceCommands may have made, so these calls
    // must stay in this order.
    createParameters();
    createDeviceCommands();
    createCellWindows();
    createKeyWindow();
    connectActions();

    mAutosaveTimer = new QTimer(this);
    mAutosaveTimer->setObjectName(QStringLiteral("tmAutosave"));
    connect(mAutosaveTimer, &QTimer::timeout, this, &TfmMain::AutosaveTick);
    // When a layout window is activated, the key and card windows follow its grid before the
    // window is told it is active. Every activation, including null when none is active, schedules
    // an update.
    connect(mMdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (sub != nullptr)
            if (auto* window = qobject_cast<TfmGrid*>(sub->widget())) {
                mKeyWindow->SetGrid(window->Grid());
                mCardWindow->Follow(window->Grid());
                window->Activated();
            }
        scheduleUpdate();
    });
    // This window filters every application event, to catch status-panel resizes and to schedule
    // updates.
    qApp->installEventFilter(this);
    // The second lambda is true only while the simulated keyboard is hooked and focus is outside a
    // key matrix target; with any other device passed in it is false.
    mHelpKey = std::make_unique<THelpKey>([this](QWidget* from) { showHelp(from); }, [this] {
        const auto* keyboard = dynamic_cast<const SimulatedKeyboard*>(mContext.device ? mContext.device : mOwnDevice.get());
        // The hook leaves the keyboard emulator's keys alone, so there F1 still asks for help.
        return keyboard != nullptr && keyboard->isHooked() && !IsKeyMatrixTarget(QApplication::focusWidget());
    });
    // Installed after the window's own filter, so Qt consults it first.
    qApp->installEventFilter(mHelpKey.get());
    UpdateActions();
}

TfmMain::~TfmMain()
{
    qApp->removeEventFilter(this);
    qApp->removeEventFilter(mHelpKey.get());
    // Stopped first, so no autosave fires during teardown.
    mAutosaveTimer->stop();
    // Does nothing if closeEvent has already saved.
    savePlacement();
    // Layout windows go first: their documents may still use the services below.
    for (QMdiSubWindow* sub : mMdi->subWindowList())
        delete sub;
    // The device windows may still hold the keyboard, which can be one of this window's own members.
    delete mDeviceCommands;
    mDeviceCommands = nullptr;
    // Before the keyboard they record from goes.
    delete mKeyWindow;
    mKeyWindow = nullptr;
    delete mCardWindow;
    mCardWindow = nullptr;
    if (mKeyboardHook)
        qApp->removeEventFilter(mKeyboardHook.get());
    // Writes the settings back (and may still report a failure), so it goes while the prompter lives.
    mParameters.reset();
    // Only key descriptions made here are finalized; ones passed in are left to their owner.
    if (mOwnKbDesc)
        mOwnKbDesc->Finalization();
}

void TfmMain::createDeviceCommands()
{
    KbDesc* models = mContext.kbdesc;
    if (models == nullptr) {
        mOwnKbDesc = std::make_unique<FileKbDesc>(mContext.programFolder.toStdString());
        mOwnKbDesc->Initialization("Vormatic");
        models = mOwnKbDesc.get();
    }
    DeviceLibrary* device = mContext.device;
    if (device == nullptr) {
        mOwnDevice = std::make_unique<SimulatedKeyboard>();
        device = mOwnDevice.get();
    }
    // The device commands save a layout through SaveLayout with false, the same call the plain
    // Save action makes.
    mDeviceCommands = new TDeviceCommands(*device, *models, mContext.programFolder.toStdString(), *mSettings,
                                          *mPrompter, [this](TfmGrid* window) { return SaveLayout(window, false); },
                                          this);
    // The device commands get the layout from the active window at the moment of each call, not at
    // creation.
    mDeviceCommands->SetLayoutSource([this] { return ActiveLayout(); }, mContext.models);
    // How the last download, upload or clearing ended stays in the status bar's right end.
    statusBar()->addPermanentWidget(mDeviceCommands->OutcomePanel(), 1);
}

void TfmMain::createKeyWindow()
{
    // This is the same device createDeviceCommands chose: the context's, or the one it made.
    DeviceLibrary* device = mContext.device ? mContext.device : mOwnDevice.get();
    // A keyboard handed in comes with its hook; the one made here needs its own.
    if (auto* keyboard = dynamic_cast<SimulatedKeyboard*>(mOwnDevice.get())) {
        mKeyboardHook = std::make_unique<KeyboardHook>(*keyboard);
        qApp->installEventFilter(mKeyboardHook.get());
    }
    mKeyWindow = new TfmKeyInputWnd(this);
    mKeyWindow->SetDevice(device);
    mKeyWindow->SetPrompter(mPrompter);
    mKeyWindow->SetSettings(mSettings);
    mCardWindow = new TfmCardInputWnd(this);
    mCardWindow->SetDevice(device);
    mCardWindow->SetPrompter(mPrompter);
    mCardWindow->SetSettings(mSettings);
}

void TfmMain::showCardWindow(TfmGrid* window)
{
    // Both show functions point the tool window at the layout's grid before showing, raising and
    // activating it.
    mCardWindow->Follow(window->Grid());
    mCardWindow->show();
    mCardWindow->raise();
    mCardWindow->activateWindow();
}

void TfmMain::showKeyWindow(TfmGrid* window)
{
    mKeyWindow->SetGrid(window->Grid());
    mKeyWindow->show();
    mKeyWindow->raise();
    mKeyWindow->activateWindow();
}

void TfmMain::createParameters()
{
    SettingsStore* store = mContext.settingsStore;
    if (store == nullptr) {
        // Without a store of its own the window keeps the settings it was given: the dialog loads them
        // back from a copy in memory.
        mOwnStore = std::make_unique<MemorySettingsStore>();
        mSettings->save(*mOwnStore);
        store = mOwnStore.get();
    }
    if (mContext.choosers == nullptr)
        mOwnChoosers = std::make_unique<TSystemChoosers>();
    // The context's choosers when given, otherwise the ones just made.
    TParametersChoosers& choosers = mContext.choosers ? *mContext.choosers : *mOwnChoosers;
    mParameters = std::make_unique<TfmParameters>(*mSettings, *store, *mPrompter, *mPasswords, choosers, this);
    mParametersCommands = new TParametersCommands(*mMdi, *mParameters, [this] { RestartAutosaveTimer(); }, this);
    // After the layout properties the tool windows follow the layout again, as on activation.
    connect(mParametersCommands, &TParametersCommands::layoutPropertiesClosed, this, [this](TfmGrid* window) {
        // The window may have closed while the properties were open, so only a layout window that
        // is still open is activated.
        if (LayoutWindows().contains(window))
            window->Activated();
        UpdateActions();
    });
}

void TfmMain::createCellWindows()
{
    mCellInfo = new TfmCellInfo(this);
    mSpecialPaste = new TfmSpecialPaste(mContext.programFolder.toStdString(), this);
    mSpecialPaste->SetPrompter(mPrompter);
    mCopy = new TfmCopy(this);
    mMark = new TfmMark(this);
}

void TfmMain::ShowCellInfo()
{
    mCellInfo->show();
    mCellInfo->raise();
    mCellInfo->update();
}

void TfmMain::connectLayoutWindow(TfmGrid* window)
{
    connect(window, &TfmGrid::specialPasteRequested, this, [this](TfmGrid* w) {
        w->SpecialPaste(*mSpecialPaste);
        UpdateActions();
    });
    connect(window, &TfmGrid::layersRequested, this, [this](TfmGrid* w) {
        w->Layers(*mCopy);
        UpdateActions();
    });
    connect(window, &TfmGrid::gotoRequested, this, [this](TfmGrid* w) { w->Goto(*mMark); });
    connect(window, &TfmGrid::cellInfoRequested, this, &TfmMain::ShowCellInfo);
    // Copied into a local so the lambdas capture the pointer and not this.
    TfmCellInfo* info = mCellInfo;
    // The info window is the connection's context, so Qt drops the connection when either the grid
    // or the info window is destroyed.
    connect(window->Grid(), &TVM2Grid::cellInfoRequested, info,
            [info, window](int column, int row) { info->ShowDocumentCell(*window->Document(), column, row); });
    // Whatever changed the layout (an edit here, the key window, a block move, undo), the cell shown
    // is shown again as it now is.
    connect(window->Grid(), &TVM2Grid::documentChanged, info,
            [info, window] { info->DocumentChanged(*window->Document()); });
}

void TfmMain::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    // The panels keep their designed widths unless the font needs more for the longest text each shows:
    // the file step beside the progress bar, the selection of the whole grid, the move of a block.
    const QFontMetrics metrics = bar->fontMetrics();
    // Gives the text's width in the bar's font plus a margin. For example, a 300-pixel text with
    // extra 92 (80 + 12) gives 392, which wins over panel 0's designed 250.
    const auto fit = [&metrics](const char* longest, int extra) {
        return metrics.horizontalAdvance(QString::fromUtf8(longest)) + extra;
    };
    // Panel 3 keeps its fixed width whatever the font.
    const int widths[4] = {
        std::max(kPanelWidths[0], fit("Сохранение функций кнопок", kProgressWidth + 12)),
        std::max(kPanelWidths[1], fit("Клавиши (255,255)-(255,255)", 10)),
        std::max(kPanelWidths[2], fit("(255,255)(255,255) в (255,255)(255,255)", 10)),
        kPanelWidths[3],
    };
    // In a narrow window the save state and a single key's name stay readable; the others give way first.
    const int least[4] = {fit("Не сохранен", 12), fit("Клавиша (255,255)", 10), 0, 0};
    for (int i = 0; i < 4; ++i) {
        mPanels[i] = new TStatusPanel(widths[i], least[i], bar);
        mPanels[i]->setObjectName(QStringLiteral("stPanel%1").arg(i));
        bar->addWidget(mPanels[i]);
    }
    // The file progress bar sits inside panel 0, at its right end; the panel's text stops short of it.
    mProgress = new QProgressBar(mPanels[0]);
    mProgress->setObjectName(QStringLiteral("pbFile"));
    mProgress->setRange(0, 100);
    mProgress->setTextVisible(false);
    mProgress->hide();
    // Placed once now; eventFilter places it again whenever panel 0 resizes or the bar shows or
    // hides.
    placeFileProgress();
}

// Connects an action to a TfmGrid member called on the active layout. With no active layout it
// calls nothing but still refreshes the action states.
void TfmMain::forward(const char* action, void (TfmGrid::*command)())
{
    connect(mActions->get(action), &QAction::triggered, this, [this, command] {
        if (TfmGrid* window = ActiveLayout())
            (window->*command)();
        UpdateActions();
    });
}

// The same as forward, but passes the action's tag, so one member serves several actions, such as
// the field selections or the view levels.
void TfmMain::forwardTag(const char* action, void (TfmGrid::*command)(int))
{
    QAction* a = mActions->get(action);
    connect(a, &QAction::triggered, this, [this, a, command] {
        if (TfmGrid* window = ActiveLayout())
            (window->*command)(TMainActions::tag(a));
        UpdateActions();
    });
}

void TfmMain::connectActions()
{
    auto on = [this](const char* name, auto slot) { connect(mActions->get(name), &QAction::triggered, this, slot); };
    on("acNew", [this] { NewLayout(); });
    // Layouts from the extended new command, the wizard and a JSON import all go through
    // replaceStartupLayout.
    on("acExtNew", [this] { replaceStartupLayout([this] { return mNewCommands->ExtNew(); }); });
    on("acWizard", [this] { replaceStartupLayout([this] { return mNewCommands->RunWizard(); }); });
    on("acParameters", [this] {
        mParametersCommands->Parameters();
        UpdateActions();
    });
    on("acOpen", [this] { OpenCommand(); });
    on("acExportJson", [this] { mExportCommands->ExportJson(); });
    on("acExportPicture", [this] { mExportCommands->ExportPicture(); });
    on("acPrintLegends", [this] { mExportCommands->PrintLegends(); });
    on("acImportJson", [this] {
        replaceStartupLayout([this] { return mExportCommands->ImportJson(); });
        UpdateActions();
    });
    on("acClose", [this] {
        if (QMdiSubWindow* sub = mMdi->currentSubWindow())
            sub->close();
    });
    on("acCloseAll", [this] { CloseAll(); });
    on("acSave", [this] {
        if (TfmGrid* window = ActiveLayout())
            SaveLayout(window, false);
    });
    on("acSaveAs", [this] {
        if (TfmGrid* window = ActiveLayout())
            SaveLayout(window, true);
    });
    on("acExit", [this] { close(); });
    on("acUndo", [this] {
        if (TfmGrid* window = ActiveLayout())
            Undo(*window->Document());
        UpdateActions();
    });
    forward("acCut", &TfmGrid::Cut);
    forward("acCopy", &TfmGrid::Copy);
    forward("acPaste", &TfmGrid::Paste);
    forward("acClear", &TfmGrid::Clear);
    for (const char* field : {"acSelect12", "acSelect32", "acSelect60", "acSelect64", "acSelect80", "acSelect105",
                              "acSelect128", "acSelect176"})
        forwardTag(field, &TfmGrid::SelectField);
    forward("acSelectAll", &TfmGrid::SelectAll);
    forward("acGroup", &TfmGrid::Group);
    forward("acDegroup", &TfmGrid::Degroup);
    forward("acGroup2Hor", &TfmGrid::Group2Hor);
    forward("acGroup2Ver", &TfmGrid::Group2Ver);
    forward("acGroup4", &TfmGrid::Group4);
    forward("acGroupMoveMaster", &TfmGrid::GroupMoveMaster);
    forward("acMarkAdd", &TfmGrid::MarkAdd);
    forward("acMarkDelete", &TfmGrid::MarkDelete);
    forward("acNoteAdd", &TfmGrid::NoteAdd);
    forward("acNoteDelete", &TfmGrid::NoteDelete);
    for (const char* level : {"acViewLayersAll", "acViewLayers0", "acViewLayers1", "acViewLayers2", "acViewLayers3"})
        forwardTag(level, &TfmGrid::ViewLayers);
    // Normal and super view share ViewDetail and differ only in their tag.
    forwardTag("acViewNormal", &TfmGrid::ViewDetail);
    forwardTag("acViewSuper", &TfmGrid::ViewDetail);
    on("acServiceCheck", [this] {
        if (TfmGrid* window = ActiveLayout())
            window->ServiceCheck();
        UpdateActions();
    });
    forward("acKeyInput", &TfmGrid::KeyInput);
    forward("acCardInput", &TfmGrid::OpenCardWindow);
    on("acInfo", [this] { mDeviceCommands->Information(); });
    on("acDownLoad", [this] {
        mDeviceCommands->Download(ActiveLayout());
        UpdateActions();
    });
    on("acUpload", [this] {
        mDeviceCommands->Upload(ActiveLayout());
        UpdateActions();
    });
    on("acDeviceClear", [this] { mDeviceCommands->Clear(); });
    on("acDeviceCompare", [this] {
        mDeviceCommands->Compare(ActiveLayout());
        UpdateActions();
    });
    on("acWindowTest", [this] { mDeviceCommands->ShowTestWindow(); });
    on("acEmulator", [this] { mDeviceCommands->ShowEmulator(); });
    on("acIBD", [this] {
        TfmGrid* window = ActiveLayout();
        mDeviceCommands->Interval(window != nullptr ? window->Document() : nullptr);
        UpdateActions();
    });
    on("acSpecialPaste", [this] {
        if (TfmGrid* window = ActiveLayout())
            window->SpecialPaste(*mSpecialPaste);
        UpdateActions();
    });
    on("acLayers", [this] {
        if (TfmGrid* window = ActiveLayout())
            window->Layers(*mCopy);
        UpdateActions();
    });
    on("acGoto", [this] {
        if (TfmGrid* window = ActiveLayout())
            window->Goto(*mMark);
        UpdateActions();
    });
    on("acCellInfo", [this] { ShowCellInfo(); });
    on("acArrange", [this] { arrange(); });
    on("acExAbout", [this] { showExAbout(); });
    // Queued, so the action's handler returns before the tip opens.
    on("acTipOfDay", [this] { QTimer::singleShot(0, this, &TfmMain::showTipOfDay); });
    on("acAbout", [this] { showAbout(); });
    on("acHelp", [this] { showHelp(); });
    on("acWWW", [this] { openWebSite(); });

    // The web action's caption is the site from the loaded contacts.
    mActions->get("acWWW")->setText(mContacts.Web);
}

void TfmMain::Start(const QStringList& files)
{
    QSettings settings;
    // On a first start the cell information window, which opens beside the frame, gets room there if it can.
    const int roomBeside = mCellInfo->HasPlace() ? 0 : mCellInfo->frameGeometry().width() + 2 * TWindowPlace::kFrameWidth;
    TWindowPlacement::Restore(*this, settings, roomBeside);
    // Toolbars stored as floating are floated only now that the frame has its place; the list is
    // not needed after that.
    TWindowPlacement::FloatToolbars(mFloatingToolbars);
    mFloatingToolbars.clear();
    RebuildRecentMenu();
    if (files.isEmpty()) {
        // With no files, a blank layout opens and is remembered as the startup layout.
        mStartupLayout = NewLayout();
    } else {
        for (const QString& file : files) {
            // A relative name would change meaning with the working folder: the layout keeps the full path.
            OpenLayoutFile(QFileInfo(file).absoluteFilePath());
        }
    }
    RestartAutosaveTimer();
    if (mSettings->isStartTipOfDay())
        QTimer::singleShot(0, this, &TfmMain::showTipOfDay);
    // Queued after the tip of the day, so when both are due the tip's call runs first.
    QTimer::singleShot(0, this, &TfmMain::deferredStart);
    UpdateActions();
}

void TfmMain::deferredStart()
{
    // A missing value leaves the window hidden.
    if (QSettings().value(QString::fromLatin1(kInfoVisible)).toBool())
        ShowCellInfo();
    UpdateActions();
    update();
    if (mSettings->isStartInfo()) {
        // The frame is on the screen before the keyboard is looked for and its window shows over it.
        QElapsedTimer waited;
        waited.start();
        // Waits at most one second for the window to be exposed, handling events for up to 20 ms
        // at a time without user input. A hidden window, or one with no native handle, skips the
        // wait.
        while (isVisible() && windowHandle() != nullptr && !windowHandle()->isExposed() && waited.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        repaint();
        // Triggering the action runs the same handler as the menu item.
        mActions->get("acInfo")->trigger();
    }
}

void TfmMain::scheduleUpdate()
{
    // While a refresh is already queued, further requests add nothing.
    if (mUpdatePending)
        return;
    mUpdatePending = true;
    QTimer::singleShot(0, this, &TfmMain::UpdateActions);
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Resizing panel 0, or showing or hiding the progress bar, places the bar again and moves the
    // panel's text end.
    if ((watched == mPanels[0] && event->type() == QEvent::Resize)
        || (watched == mProgress && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)))
        placeFileProgress();
    // Action states follow whatever the user did last, like an idle-time update.
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::WindowActivate:
    case QEvent::FocusIn:
        scheduleUpdate();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::placeFileProgress()
{
    // In a panel narrower than the bar, the bar takes what there is and the text gives way.
    TStatusPanel* panel = mPanels[0];
    // For example, a panel 60 wide gets a bar 60 wide that fills it; a panel 250 wide gets the bar
    // across its right 80 pixels, and the text stops 80 short.
    const int width = std::min(kProgressWidth, panel->width());
    mProgress->setGeometry(panel->width() - width, 1, width, panel->height() - 2);
    // While the bar is hidden, the text may run to the panel's end.
    panel->SetTextEnd(mProgress->isHidden() ? 0 : width);
}

QMenu* TfmMain::createPopupMenu()
{
    return TMainMenus::DockMenu(this, *mActions);
}

// --- Closing.

void TfmMain::closeEvent(QCloseEvent* event)
{
    // Stored before the layouts are closed, whether or not the close then goes ahead.
    QSettings().setValue(QString::fromLatin1(kInfoVisible), mCellInfo->isVisible());
    // A single layout window that refuses to close cancels the whole close.
    if (!CloseAll()) {
        event->ignore();
        return;
    }
    mAutosaveTimer->stop();
    savePlacement();
    event->accept();
}

void TfmMain::savePlacement()
{
    // Lets closeEvent and the destructor store the placement only once; whichever calls first does
    // the saving.
    if (mPlacementSaved)
        return;
    mPlacementSaved = true;
    QSettings settings;
    TWindowPlacement::SaveToolbars(*this, mToolbars, settings);
    TWindowPlacement::Save(*this, settings);
}

} // namespace vm
