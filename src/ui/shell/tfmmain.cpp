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
#include "platform/device/keyboardhook.h"
#include "platform/device/simulatedkeyboard.h"
#include "ui/common/overridebusycursor.h"
#include "ui/device/tdevicecommands.h"
#include "ui/device/tfmprogress.h"
#include "ui/editor/tfmcellinfo.h"
#include "ui/editor/tfmcopy.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tfmmark.h"
#include "ui/editor/tfmspaste.h"
#include "ui/editor/tvm2grid.h"
#include "ui/keys/tfmcardinputwnd.h"
#include "ui/keys/tfmcardinputwnd.h"
#include "ui/keys/tfmkeyinputwnd.h"
#include "ui/model/tdialogpasswordasker.h"
#include "ui/shell/tfileprogress.h"
#include "ui/shell/tfiledialogs.h"
#include "ui/shell/tfmabout.h"
#include "ui/shell/tfmarrange.h"
#include "ui/shell/tfmexabout.h"
#include "ui/shell/tfmparameters.h"
#include "ui/shell/tfmtipofday.h"
#include "ui/shell/tglyphs.h"
#include "ui/shell/tmainactions.h"
#include "ui/shell/tmainmenus.h"
#include "ui/shell/tnewlayoutcommands.h"
#include "ui/shell/tparameterscommands.h"
#include "ui/shell/tprograminfo.h"
#include "ui/shell/tsystemchoosers.h"
#include "ui/shell/twindowplacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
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
#include <QUrl>
#include <QWindow>

namespace vm {

namespace {

constexpr int kPanelWidths[4] = {250, 100, 170, 50};
constexpr int kProgressWidth = 80;

const char* const kOpenFilter =
    "Раскладка Vormatic 2.0 (*.vmd)|*.vmd|Раскладка Vormatic 1.5 (*.vmo)|*.vmo|Все файлы (*.*)|*.*";
const char* const kSaveFilter = "Раскладка Vormatic 2.0  (*.vmd)|*.vmd";
const char* const kDefaultExt = "*.vmd";
const char* const kUntitled = "Раскладка";
const char* const kNotSaved = "Не сохранен";
const char* const kSavePostponed = "Не сохранен (сохранение отложено)";
const char* const kRecentKey = "mmRecentItem";
const char* const kInfoVisible = "Windows/Info/Visible";

QString captionOf(const std::string& fileName)
{
    // The file name without folder and extension.
    return QFileInfo(QString::fromStdString(fileName)).completeBaseName();
}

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

    if (mContext.settings == nullptr) {
        QString folder = mContext.programFolder;
        while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
            folder.chop(1);
        mOwnSettings = std::make_unique<Settings>(folder.toStdString());
    }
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
    mWindowMenuBase = mWindowMenu->actions();
    mToolbars = built.Toolbars;
    connect(mWindowMenu, &QMenu::aboutToShow, this, &TfmMain::rebuildWindowMenu);

    QSettings settings;
    TWindowPlacement::RestoreToolbars(*this, mToolbars, settings);
    createStatusBar();
    mFileProgress = std::make_unique<TFileProgress>(mPanels[0], mProgress);
    mNewCommands = new TNewLayoutCommands(
        *this, *mMdi, mContext.programFolder.toStdString(), *mSettings,
        {[this] { NewLayout(); }, [this](const QString& path) { return OpenLayoutFile(path); },
         [](QWidget* window) {
             auto* grid = qobject_cast<TfmGrid*>(window);
             return grid ? grid->Document() : nullptr;
         }});
    createParameters();
    createDeviceCommands();
    createCellWindows();
    createKeyWindow();
    connectActions();

    mAutosaveTimer.setObjectName(QStringLiteral("tmAutosave"));
    connect(&mAutosaveTimer, &QTimer::timeout, this, &TfmMain::AutosaveTick);
    connect(mMdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (sub != nullptr)
            if (auto* window = qobject_cast<TfmGrid*>(sub->widget())) {
                mKeyWindow->SetGrid(window->Grid());
                mCardWindow->Follow(window->Grid());
                window->Activated();
            }
        scheduleUpdate();
    });
    qApp->installEventFilter(this);
    UpdateActions();
}

TfmMain::~TfmMain()
{
    qApp->removeEventFilter(this);
    mAutosaveTimer.stop();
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
    mDeviceCommands = new TDeviceCommands(*device, *models, mContext.programFolder.toStdString(), *mSettings,
                                          *mPrompter, [this](TfmGrid* window) { return SaveLayout(window, false); },
                                          this);
}

void TfmMain::createKeyWindow()
{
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
    TParametersChoosers& choosers = mContext.choosers ? *mContext.choosers : *mOwnChoosers;
    mParameters = std::make_unique<TfmParameters>(*mSettings, *store, *mPrompter, *mPasswords, choosers, this);
    mParametersCommands = new TParametersCommands(*mMdi, *mParameters, [this] { RestartAutosaveTimer(); }, this);
    // After the layout properties the tool windows follow the layout again, as on activation.
    connect(mParametersCommands, &TParametersCommands::layoutPropertiesClosed, this, [this](TfmGrid* window) {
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
    TfmCellInfo* info = mCellInfo;
    connect(window->Grid(), &TVM2Grid::cellInfoRequested, info,
            [info, window](int column, int row) { info->ShowDocumentCell(*window->Document(), column, row); });
}

void TfmMain::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    // The panels keep their designed widths unless the font needs more for the longest text each shows:
    // the file step beside the progress bar, the selection of the whole grid, the move of a block.
    const QFontMetrics metrics = bar->fontMetrics();
    const auto fit = [&metrics](const char* longest, int extra) {
        return metrics.horizontalAdvance(QString::fromUtf8(longest)) + extra;
    };
    const int widths[4] = {
        std::max(kPanelWidths[0], fit("Сохранение функций кнопок", kProgressWidth + 12)),
        std::max(kPanelWidths[1], fit("Клавиши (255,255)-(255,255)", 10)),
        std::max(kPanelWidths[2], fit("(255,255)(255,255) в (255,255)(255,255)", 10)),
        kPanelWidths[3],
    };
    for (int i = 0; i < 4; ++i) {
        mPanels[i] = new QLabel(bar);
        mPanels[i]->setObjectName(QStringLiteral("stPanel%1").arg(i));
        mPanels[i]->setFixedWidth(widths[i]);
        mPanels[i]->setFrameShape(QFrame::StyledPanel);
        mPanels[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(mPanels[i]);
    }
    // The file progress bar sits inside panel 0, right of the status text.
    mProgress = new QProgressBar(mPanels[0]);
    mProgress->setObjectName(QStringLiteral("pbFile"));
    mProgress->setRange(0, 100);
    mProgress->setTextVisible(false);
    mProgress->setGeometry(widths[0] - kProgressWidth, 1, kProgressWidth, mPanels[0]->height() - 2);
    mProgress->hide();
}

void TfmMain::forward(const char* action, void (TfmGrid::*command)())
{
    connect(mActions->get(action), &QAction::triggered, this, [this, command] {
        if (TfmGrid* window = ActiveLayout())
            (window->*command)();
        UpdateActions();
    });
}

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
    on("acExtNew", [this] { mNewCommands->ExtNew(); });
    on("acWizard", [this] { mNewCommands->RunWizard(); });
    on("acParameters", [this] {
        mParametersCommands->Parameters();
        UpdateActions();
    });
    on("acOpen", [this] { OpenCommand(); });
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
    on("acWindowTest", [this] { mDeviceCommands->ShowTestWindow(); });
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
    on("acTipOfDay", [this] { QTimer::singleShot(0, this, &TfmMain::showTipOfDay); });
    on("acAbout", [this] { showAbout(); });
    on("acHelp", [this] { showHelp(); });
    on("acWWW", [this] { openWebSite(); });

    mActions->get("acWWW")->setText(mContacts.Web);
}

void TfmMain::Start(const QStringList& files)
{
    QSettings settings;
    TWindowPlacement::Restore(*this, settings);
    RebuildRecentMenu();
    if (files.isEmpty()) {
        NewLayout();
    } else {
        for (const QString& file : files) {
            // A relative name would change meaning with the working folder: the layout keeps the full path.
            OpenLayoutFile(QFileInfo(file).absoluteFilePath());
        }
    }
    RestartAutosaveTimer();
    if (mSettings->isStartTipOfDay())
        QTimer::singleShot(0, this, &TfmMain::showTipOfDay);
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
        while (isVisible() && windowHandle() != nullptr && !windowHandle()->isExposed() && waited.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        repaint();
        mActions->get("acInfo")->trigger();
    }
}

// --- Layout windows.

QList<TfmGrid*> TfmMain::LayoutWindows() const
{
    QList<TfmGrid*> windows;
    for (QMdiSubWindow* sub : mMdi->subWindowList(QMdiArea::CreationOrder))
        if (auto* window = qobject_cast<TfmGrid*>(sub->widget()))
            windows << window;
    return windows;
}

TfmGrid* TfmMain::ActiveLayout() const
{
    QMdiSubWindow* sub = mMdi->currentSubWindow();
    return sub ? qobject_cast<TfmGrid*>(sub->widget()) : nullptr;
}

QMdiSubWindow* TfmMain::subWindowOf(const TfmGrid* window) const
{
    for (QMdiSubWindow* sub : mMdi->subWindowList())
        if (sub->widget() == window)
            return sub;
    return nullptr;
}

TfmGrid* TfmMain::CreateLayoutWindow(const QString& caption, std::unique_ptr<TVM2Document> document)
{
    document->SetPrompter(mPrompter);
    document->SetPasswordAsker(mPasswords);
    document->SetBusyCursor(OverrideBusyCursor::instance());
    auto* window = new TfmGrid(std::move(document));
    window->SetPrompter(mPrompter);
    window->SetSaveHandler([this](TfmGrid* w) { return SaveLayout(w, false); });
    window->setWindowTitle(caption);
    connect(window, &TfmGrid::closeRefused, this, [this] { mCloseAborted = true; });
    connect(window, &TfmGrid::closing, this, &TfmMain::layoutClosing);
    QList<QKeySequence> frameShortcuts;
    for (const QAction* action : mActions->all())
        if (!action->shortcut().isEmpty())
            frameShortcuts << action->shortcut();
    window->ClaimShortcuts(frameShortcuts);
    connect(window, &TfmGrid::propertiesRequested, mParametersCommands, &TParametersCommands::LayoutProperties);
    connectLayoutWindow(window);
    connect(window, &TfmGrid::keyInputRequested, this, &TfmMain::showKeyWindow);
    connect(window, &TfmGrid::cardWindowRequested, this, &TfmMain::showCardWindow);

    const int open = int(mMdi->subWindowList().size()) + 1;
    QMdiSubWindow* sub = mMdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(TGlyphs::icon(TGlyphs::Layout));
    // The frame's client area here is the MDI area; the status bar the rule allows for is outside it.
    const QSize client = mMdi->viewport()->size() + QSize(0, 23);
    sub->setGeometry(TfmGrid::InitialGeometry(open, client, 0, 0, 0, 0));
    window->Grid()->SetKeyPanel(mPanels[1]);
    window->Grid()->SetMovePanel(mPanels[2]);
    sub->show();
    mMdi->setActiveSubWindow(sub);
    UpdateActions();
    return window;
}

TfmGrid* TfmMain::NewLayout()
{
    const QString caption = QString::fromUtf8(kUntitled) + QString::number(mNewCounter + 1);
    ++mNewCounter;
    return CreateLayoutWindow(caption, std::make_unique<TVM2Document>());
}

void TfmMain::layoutClosing(TfmGrid* window)
{
    const std::string& fileName = window->Document()->FileName();
    if (!fileName.empty())
        AddRecentFile(QString::fromStdString(fileName));
    if (mPostponed == window->Document())
        mPostponed = nullptr;
    mPanels[1]->clear();
    mCellInfo->ShowEmpty();
    if (mKeyWindow->Grid() == window->Grid())
        mKeyWindow->SetGrid(nullptr);
    if (mCardWindow->Grid() == window->Grid())
        mCardWindow->Follow(nullptr);
    if (mMdi->subWindowList().size() <= 1) {
        mKeyWindow->hide();
        mCardWindow->hide();
    }
    scheduleUpdate();
}

void TfmMain::destroyLayoutWindow(TfmGrid* window)
{
    layoutClosing(window);
    delete subWindowOf(window);
    UpdateActions();
}

// --- Paths.

bool TfmMain::samePath(const QString& a, const QString& b) const
{
    return shownPath(a) == shownPath(b);
}

QString TfmMain::shownPath(const QString& path) const
{
    // Where the file system ignores case the program raises ASCII letters only, as its recent list does.
    if (!mContext.pathsIgnoreCase)
        return path;
    QString upper = path;
    for (QChar& c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return upper;
}

// --- Open.

void TfmMain::OpenCommand()
{
    const QString path = mFileDialogs->GetOpenFileName(this, QString::fromUtf8(kOpenFilter),
                                                       QString::fromLatin1(kDefaultExt),
                                                       QString::fromStdString(mSettings->layoutsPath()));
    if (!path.isEmpty())
        OpenPath(path);
}

void TfmMain::OpenPath(const QString& path)
{
    for (TfmGrid* window : LayoutWindows()) {
        if (!samePath(path, QString::fromStdString(window->Document()->FileName())))
            continue;
        if (!window->Document()->Modified())
            return;
        const std::string question = "Файл " + shownPath(path).toStdString() + " уже открыт. Вернуться к сохраненному файлу?";
        if (mPrompter->Ask(question, kCaptionWarning, PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes)
            return;
        window->Document()->SetModified(false);
        destroyLayoutWindow(window);
        break;
    }
    if (TfmGrid* active = ActiveLayout()) {
        // The untouched layout made at start-up gives way to the file.
        if (active->Document()->FileName().empty() && !active->Document()->Modified())
            destroyLayoutWindow(active);
    }
    if (!OpenLayoutFile(path))
        RemoveRecentFile(path);
    RebuildRecentMenu();
}

bool TfmMain::OpenLayoutFile(const QString& path)
{
    auto document = std::make_unique<TVM2Document>();
    document->SetPrompter(mPrompter);
    document->SetPasswordAsker(mPasswords);
    document->SetBusyCursor(OverrideBusyCursor::instance());
    const FileResult result = document->LoadFromFile(path.toStdString(), mFileProgress.get());
    if (!result.IsOk()) {
        const std::string message = OpenFailureMessage(result.Outcome, path.toStdString());
        if (!message.empty())
            mPrompter->Ask(message, kCaptionError, PromptIcon::Error, PromptButtons::Ok);
        return result.Outcome == FileOutcome::WrongPassword;
    }
    QString caption = captionOf(document->FileName());
    if (caption.isEmpty()) {
        caption = QString::fromUtf8(kUntitled) + QString::number(mNewCounter + 1);
        ++mNewCounter;
    }
    CreateLayoutWindow(caption, std::move(document));
    return true;
}

// --- Save.

bool TfmMain::SaveLayout(TfmGrid* window, bool saveAs)
{
    TVM2Document* document = window->Document();
    if (!saveAs && !document->Modified() && document->HasFile())
        return true;
    document->SetBusy(true);
    struct BusyEnd {
        TVM2Document* document;
        ~BusyEnd() { document->SetBusy(false); }
    } busyEnd{document};

    QString target = QString::fromStdString(document->FileName());
    if (saveAs || !document->HasFile()) {
        target = mFileDialogs->GetSaveFileName(this, QString::fromUtf8(kSaveFilter), QString::fromLatin1(kDefaultExt),
                                               QString::fromStdString(mSettings->layoutsPath()),
                                               window->windowTitle());
        if (target.isEmpty())
            return false;
    }
    repaint();
    const FileResult result = document->SaveToFile(target.toStdString(), mFileProgress.get());
    if (!result.IsOk()) {
        mPrompter->Ask(SaveFailureMessage(target.toStdString()), kCaptionError, PromptIcon::Error, PromptButtons::Ok);
        UpdateActions();
        return false;
    }
    window->setWindowTitle(captionOf(target.toStdString()));
    if (mPostponed == document)
        mPostponed = nullptr;
    UpdateActions();
    return true;
}

// --- Autosave.

void TfmMain::RestartAutosaveTimer()
{
    mAutosaveTimer.stop();
    if (mSettings->isAutosave())
        mAutosaveTimer.start(mSettings->autosaveValue() * 60000);
}

void TfmMain::AutosaveTick()
{
    TfmGrid* window = ActiveLayout();
    if (window == nullptr || !window->Document()->Modified())
        return;
    TVM2Document* document = window->Document();
    // A save, a device operation or a block move under way: the save waits for the next tick.
    if (document->Busy() || document->MoveInProgress()) {
        mPostponed = document;
        mPanels[0]->setText(QString::fromUtf8(kSavePostponed));
        return;
    }
    mActions->get("acSave")->trigger();
}

// --- Close all.

bool TfmMain::CloseAll()
{
    mCloseAborted = false;
    for (TfmGrid* window : LayoutWindows()) {
        if (QMdiSubWindow* sub = subWindowOf(window))
            sub->close();
        if (mCloseAborted)
            break;
    }
    UpdateActions();
    return !mCloseAborted;
}

// --- Recent files.

void TfmMain::AddRecentFile(const QString& path)
{
    mSettings->recentFiles().add(path.toStdString());
    RebuildRecentMenu();
}

void TfmMain::RemoveRecentFile(const QString& path)
{
    mSettings->recentFiles().remove(path.toStdString());
}

void TfmMain::RebuildRecentMenu()
{
    mRecentMenu->clear();
    RecentFileList& recent = mSettings->recentFiles();
    recent.removeEmpty();
    if (recent.count() == 0) {
        mRecentMenu->addAction(QStringLiteral("(пусто)"))->setEnabled(false);
        return;
    }
    int tag = 1;
    for (const std::string& entry : recent.entries()) {
        const QString path = QString::fromStdString(entry);
        QAction* item = mRecentMenu->addAction(QStringLiteral("&%1 %2").arg(tag).arg(path));
        item->setObjectName(QString::fromLatin1(kRecentKey));
        item->setData(tag++);
        connect(item, &QAction::triggered, this, [this, path] { OpenPath(path); });
    }
}

// --- Action states.

void TfmMain::UpdateActions()
{
    mUpdatePending = false;
    // While a device worker has a layout, nothing here may read it; the command updates when it is done.
    if (mDeviceCommands != nullptr && mDeviceCommands->ProgressDialog()->isVisible())
        return;
    TfmGrid* active = ActiveLayout();
    const bool child = !mMdi->subWindowList().isEmpty();
    for (QAction* action : mActions->all()) {
        const int tag = TMainActions::tag(action);
        switch (TMainActions::rule(action)) {
        case TMainActions::Always:
            action->setEnabled(true);
            break;
        case TMainActions::Child:
        case TMainActions::Save:
            action->setEnabled(child);
            break;
        case TMainActions::CopyToLevels:
            action->setEnabled(child && active != nullptr && active->CanLayers());
            break;
        case TMainActions::ViewLevel:
            action->setEnabled(child);
            action->setChecked(active != nullptr && active->ViewLevel() == tag);
            break;
        case TMainActions::Detail:
            action->setEnabled(child);
            action->setChecked(active != nullptr && active->Detail() == tag);
            break;
        case TMainActions::ActiveChild:
            action->setEnabled(active != nullptr);
            break;
        case TMainActions::MoveMaster:
            action->setEnabled(active != nullptr && active->CanGroupMoveMaster());
            break;
        case TMainActions::Undo: {
            const bool available = active != nullptr && active->Document()->UndoAvailable();
            action->setEnabled(available);
            const QString name = available ? QString::fromStdString(active->Document()->UndoName()) : QString();
            action->setText(available ? QStringLiteral("&Отменить ") + name : QStringLiteral("&Отменить"));
            action->setToolTip(available ? QStringLiteral("Отменить ") + name : QStringLiteral("Отменить"));
            break;
        }
        case TMainActions::Toolbar:
            if (const QToolBar* toolbar = TMainMenus::ToolbarOf(action))
                action->setChecked(!toolbar->isHidden());
            break;
        case TMainActions::Web:
            action->setEnabled(true);
            action->setVisible(!mContacts.Web.isEmpty());
            break;
        }
    }
    updateSaveState();
}

void TfmMain::updateSaveState()
{
    // The file progress shows its own texts in panel 0 while a file is read or written.
    if (mProgress->isVisible())
        return;
    const TfmGrid* active = ActiveLayout();
    QString text;
    if (active != nullptr && active->Document()->Modified())
        text = QString::fromUtf8(mPostponed == active->Document() ? kSavePostponed : kNotSaved);
    mPanels[0]->setText(text);
}

void TfmMain::scheduleUpdate()
{
    if (mUpdatePending)
        return;
    mUpdatePending = true;
    QTimer::singleShot(0, this, &TfmMain::UpdateActions);
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mPanels[0] && event->type() == QEvent::Resize)
        mProgress->setGeometry(mPanels[0]->width() - kProgressWidth, 1, kProgressWidth, mPanels[0]->height() - 2);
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

QMenu* TfmMain::createPopupMenu()
{
    return TMainMenus::DockMenu(this, *mActions);
}

void TfmMain::rebuildWindowMenu()
{
    // The frame's window list follows the fixed items.
    for (QAction* action : mWindowMenu->actions())
        if (!mWindowMenuBase.contains(action))
            mWindowMenu->removeAction(action);
    const QList<QMdiSubWindow*> windows = mMdi->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    mWindowMenu->addSeparator();
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        QAction* item = mWindowMenu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
        item->setCheckable(true);
        item->setChecked(window == mMdi->currentSubWindow());
        connect(item, &QAction::triggered, mMdi, [this, window] { mMdi->setActiveSubWindow(window); });
    }
}

// --- Dialogs.

void TfmMain::arrange()
{
    TfmArrange dialog(this);
    const int choice = dialog.ShowArrange();
    const QList<QMdiSubWindow*> windows = mMdi->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    if (choice == TfmArrange::Cascade) {
        mMdi->cascadeSubWindows();
        return;
    }
    if (choice != TfmArrange::TileHorizontally && choice != TfmArrange::TileVertically)
        return;
    // Horizontal tiling stacks full-width windows one under another; vertical puts them side by side.
    const QRect area = mMdi->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = windows[i];
        window->showNormal();
        if (choice == TfmArrange::TileHorizontally) {
            const int top = area.height() * i / count;
            window->setGeometry(0, top, area.width(), area.height() * (i + 1) / count - top);
        } else {
            const int left = area.width() * i / count;
            window->setGeometry(left, 0, area.width() * (i + 1) / count - left, area.height());
        }
    }
}

void TfmMain::showAbout()
{
    TfmAbout dialog(mContacts, this);
    dialog.exec();
}

void TfmMain::showExAbout()
{
    QList<TModelRow> rows;
    if (mContext.models != nullptr) {
        for (const KeyboardModel& model : mContext.models->models())
            rows << TModelRow{QString::fromStdString(model.id), QString::fromStdString(model.title),
                              QString::fromStdString(model.about), model.columns, model.rows, model.keyCount,
                              int(model.size)};
    }
    TfmExAbout dialog(rows, this);
    dialog.exec();
}

void TfmMain::showTipOfDay()
{
    TfmTipOfDay dialog(mContext.programFolder + QStringLiteral("VMAT.TOD"), mSettings->isStartTipOfDay(), this);
    dialog.exec();
    mSettings->setStartTipOfDay(dialog.ShowAtStart());
}

QString TfmMain::HelpFile() const
{
    // The compiled help where it is installed; the program's own pages otherwise (no viewer for the
    // compiled format exists on most systems).
    const QString compiled = mContext.programFolder + QStringLiteral("VTOOLS.CHM");
    if (QFileInfo(compiled).isFile())
        return compiled;
    const QString pages = mContext.programFolder + QStringLiteral("help/index.html");
    return QFileInfo(pages).isFile() ? pages : QString();
}

void TfmMain::showHelp()
{
    const QString file = HelpFile();
    if (file.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        mPrompter->Ask("Справочная система не найдена: " + (mContext.programFolder + QStringLiteral("help/index.html")).toStdString(),
                       kCaptionError, PromptIcon::Error, PromptButtons::Ok);
}

void TfmMain::openWebSite()
{
    if (mContacts.Web.isEmpty())
        return;
    const QUrl url = QUrl::fromUserInput(mContacts.Web);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

// --- Closing.

void TfmMain::closeEvent(QCloseEvent* event)
{
    QSettings().setValue(QString::fromLatin1(kInfoVisible), mCellInfo->isVisible());
    if (!CloseAll()) {
        event->ignore();
        return;
    }
    mAutosaveTimer.stop();
    savePlacement();
    event->accept();
}

void TfmMain::savePlacement()
{
    if (mPlacementSaved)
        return;
    mPlacementSaved = true;
    QSettings settings;
    TWindowPlacement::SaveToolbars(*this, mToolbars, settings);
    TWindowPlacement::Save(*this, settings);
}

} // namespace vm
