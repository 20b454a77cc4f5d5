#include "ui/shell/tfmmain.h"

#include "ui/shell/tfmabout.h"
#include "ui/shell/tfmarrange.h"
#include "ui/shell/tmainactions.h"
#include "ui/shell/tmainmenus.h"
#include "ui/shell/tprograminfo.h"
#include "ui/shell/twindowplacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace vm {

namespace {

constexpr int kPanelWidths[4] = {250, 100, 170, 50};

} // namespace

TfmMain::TfmMain(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent)
    , mProgramFolder(programFolder)
    , mContacts(TContacts::Load(programFolder))
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(TProgramInfo::title());
    setMinimumSize(400, 300);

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
    connectActions();

    connect(mMdi, &QMdiArea::subWindowActivated, this, &TfmMain::scheduleUpdate);
    qApp->installEventFilter(this);
    UpdateActions();
}

TfmMain::~TfmMain()
{
    qApp->removeEventFilter(this);
    savePlacement();
}

void TfmMain::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < 4; ++i) {
        mPanels[i] = new QLabel(bar);
        mPanels[i]->setObjectName(QStringLiteral("stPanel%1").arg(i));
        mPanels[i]->setFixedWidth(kPanelWidths[i]);
        mPanels[i]->setFrameShape(QFrame::StyledPanel);
        mPanels[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(mPanels[i]);
    }
    // The file progress bar sits inside panel 0, right of the status text.
    mProgress = new QProgressBar(mPanels[0]);
    mProgress->setObjectName(QStringLiteral("pbFile"));
    mProgress->setRange(0, 100);
    mProgress->setTextVisible(false);
    mProgress->hide();
    mProgress->setGeometry(170, 1, 80, mPanels[0]->height() - 2);
}

void TfmMain::connectActions()
{
    auto on = [this](const char* name, auto slot) { connect(mActions->get(name), &QAction::triggered, this, slot); };
    on("acExit", [this] { close(); });
    on("acArrange", [this] { arrange(); });
    on("acAbout", [this] { showAbout(); });
    on("acHelp", [this] { showHelp(); });
    on("acWWW", [this] { openWebSite(); });

    QAction* web = mActions->get("acWWW");
    web->setText(mContacts.Web);
}

void TfmMain::Start(const QStringList& files)
{
    Q_UNUSED(files);
    QSettings settings;
    TWindowPlacement::Restore(*this, settings);
    UpdateActions();
}

void TfmMain::UpdateActions()
{
    mUpdatePending = false;
    const bool child = !mMdi->subWindowList().isEmpty();
    const bool active = mMdi->activeSubWindow() != nullptr;
    for (QAction* action : mActions->all()) {
        switch (TMainActions::rule(action)) {
        case TMainActions::Always:
            action->setEnabled(true);
            break;
        case TMainActions::Child:
        case TMainActions::Save:
        case TMainActions::CopyToLevels:
        case TMainActions::ViewLevel:
        case TMainActions::Detail:
            action->setEnabled(child);
            break;
        case TMainActions::ActiveChild:
        case TMainActions::MoveMaster:
            action->setEnabled(active);
            break;
        case TMainActions::Undo:
            action->setEnabled(false);
            action->setText(QStringLiteral("&Отменить"));
            action->setToolTip(QStringLiteral("Отменить"));
            break;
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
        mProgress->setGeometry(170, 1, 80, mPanels[0]->height() - 2);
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
    const QList<QMdiSubWindow*> windows = mMdi->subWindowList();
    if (windows.isEmpty())
        return;
    QAction* separator = mWindowMenu->addSeparator();
    separator->setParent(mWindowMenu);
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        QAction* item = mWindowMenu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
        item->setCheckable(true);
        item->setChecked(window == mMdi->activeSubWindow());
        connect(item, &QAction::triggered, mMdi, [this, window] { mMdi->setActiveSubWindow(window); });
    }
}

void TfmMain::arrange()
{
    TfmArrange dialog(this);
    const int choice = dialog.ShowArrange();
    const QList<QMdiSubWindow*> windows = mMdi->subWindowList();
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

void TfmMain::showHelp()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(mProgramFolder + QStringLiteral("VTOOLS.CHM")));
}

void TfmMain::openWebSite()
{
    if (mContacts.Web.isEmpty())
        return;
    const QUrl url = QUrl::fromUserInput(mContacts.Web);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    mMdi->closeAllSubWindows();
    if (!mMdi->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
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
