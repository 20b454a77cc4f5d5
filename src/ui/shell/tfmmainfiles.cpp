/*
 * Runs the file side of the main window: making, opening, saving, autosaving and closing layout
 * windows, and keeping the recent-file list. Each layout is a TfmGrid inside an MDI subwindow;
 * CreateLayoutWindow ties it to the prompter, the save handler, the parameters commands, the
 * status panels and the key and card windows, and layoutClosing undoes those shared ties as it
 * goes. Opening runs through replaceStartupLayout, so an untouched start-up layout gives way to
 * the opened one. An autosave tick triggers the ordinary save action, and mPostponed marks the
 * document whose save had to wait so that panel 0 can say so.
 */
#include "ui/shell/tfmmain.h"

#include "core/model/fileresult.h"
#include "core/model/tvm2document.h"
#include "core/model/undo.h"
#include "core/shell/prompter.h"
#include "core/shell/settings.h"
#include "ui/common/overridebusycursor.h"
#include "ui/device/tdevicecommands.h"
#include "ui/editor/tfmcellinfo.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tvm2grid.h"
#include "ui/keys/tfmcardinputwnd.h"
#include "ui/keys/tfmkeyinputwnd.h"
#include "ui/shell/tfileprogress.h"
#include "ui/shell/tfiledialogs.h"
#include "ui/shell/tglyphs.h"
#include "ui/shell/tmainactions.h"
#include "ui/shell/tmainmenus.h"
#include "ui/shell/tparameterscommands.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace vm {

namespace {

// Description|pattern pairs, separated by '|', as TFileDialogs takes them.
const char* const kOpenFilter =
    "Раскладка Vormatic 2.0 (*.vmd)|*.vmd|Раскладка Vormatic 1.5 (*.vmo)|*.vmo|Все файлы (*.*)|*.*";
const char* const kSaveFilter = "Раскладка Vormatic 2.0  (*.vmd)|*.vmd";
const char* const kDefaultExt = "*.vmd";
// Untitled captions add a number from mNewCounter.
const char* const kUntitled = "Раскладка";
const char* const kNotSaved = "Не сохранен";
const char* const kSavePostponed = "Не сохранен (сохранение отложено)";
// Each recent-file item carries this object name, and its number as data.
const char* const kRecentKey = "mmRecentItem";

// The frame's close item answers the platform's close keys, Ctrl+W among them here; Ctrl+W is special paste,
// so a layout window closes with Ctrl+F4 (and from its menu) only.
void closeOnCtrlF4Only(QMdiSubWindow* sub)
{
    QMenu* menu = sub->systemMenu();
    if (menu == nullptr)
        return;
    // The platform decides which keys close a window, so they are looked up rather than fixed.
    const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    for (QAction* action : menu->actions()) {
        const QList<QKeySequence> keys = action->shortcuts();
        // Only items bound to a close key are rebound; any other item keeps its shortcuts.
        if (keys.isEmpty() || !std::any_of(keys.begin(), keys.end(), [&](const QKeySequence& k) {
                return closeKeys.contains(k);
            }))
            continue;
        action->setObjectName(QStringLiteral("acCloseLayout"));
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
        // Each layout window's frame has one: only the one holding the focus answers.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
}

// "D:/lay/main.vmd" gives "main", "a.b.vmd" gives "a.b" (only the last suffix goes), and an empty
// name gives an empty caption.
QString captionOf(const std::string& fileName)
{
    // The file name without folder and extension.
    return QFileInfo(QString::fromStdString(fileName)).completeBaseName();
}

} // namespace

// --- Layout windows.

QList<TfmGrid*> TfmMain::LayoutWindows() const
{
    // Subwindows whose widget is not a TfmGrid are skipped.
    QList<TfmGrid*> windows;
    for (QMdiSubWindow* sub : mMdi->subWindowList(QMdiArea::CreationOrder))
        if (auto* window = qobject_cast<TfmGrid*>(sub->widget()))
            windows << window;
    return windows;
}

TfmGrid* TfmMain::ActiveLayout() const
{
    QMdiSubWindow* sub = mMdi->currentSubWindow();
    // Null when no subwindow is current or its widget is not a layout.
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
    // The document gets its services before the TfmGrid takes ownership of it.
    document->SetPrompter(mPrompter);
    document->SetPasswordAsker(mPasswords);
    document->SetBusyCursor(OverrideBusyCursor::instance());
    auto* window = new TfmGrid(std::move(document));
    window->SetPrompter(mPrompter);
    // A save the layout window starts itself, for example from its close question, goes through
    // SaveLayout without save-as.
    window->SetSaveHandler([this](TfmGrid* w) { return SaveLayout(w, false); });
    window->setWindowTitle(caption);
    // CloseAll reads this flag after each close to stop at the first refusal.
    connect(window, &TfmGrid::closeRefused, this, [this] { mCloseAborted = true; });
    connect(window, &TfmGrid::closing, this, &TfmMain::layoutClosing);
    // The layout window claims the shortcut of every frame action that has one.
    QList<QKeySequence> frameShortcuts;
    for (const QAction* action : mActions->all())
        if (!action->shortcut().isEmpty())
            frameShortcuts << action->shortcut();
    window->ClaimShortcuts(frameShortcuts);
    connect(window, &TfmGrid::propertiesRequested, mParametersCommands, &TParametersCommands::LayoutProperties);
    connectLayoutWindow(window);
    connect(window, &TfmGrid::keyInputRequested, this, &TfmMain::showKeyWindow);
    connect(window, &TfmGrid::cardWindowRequested, this, &TfmMain::showCardWindow);

    // Counted before adding, so the number is the new window's place: with two open it is 3.
    const int open = int(mMdi->subWindowList().size()) + 1;
    QMdiSubWindow* sub = mMdi->addSubWindow(window);
    // Closing the frame deletes it, and the TfmGrid it holds with it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(TGlyphs::icon(TGlyphs::Layout));
    closeOnCtrlF4Only(sub);
    // The frame's client area here is the MDI area; the status bar the rule allows for is outside it.
    const QSize client = mMdi->viewport()->size() + QSize(0, 23);
    sub->setGeometry(TfmGrid::InitialGeometry(open, client, 0, 0, 0, 0));
    // Panels 1 and 2 show the grid's key and move information.
    window->Grid()->SetKeyPanel(mPanels[1]);
    window->Grid()->SetMovePanel(mPanels[2]);
    sub->show();
    mMdi->setActiveSubWindow(sub);
    UpdateActions();
    return window;
}

TfmGrid* TfmMain::NewLayout()
{
    return NewLayout(std::make_unique<TVM2Document>());
}

TfmGrid* TfmMain::NewLayout(std::unique_ptr<TVM2Document> document)
{
    // A counter of 0 gives "Раскладка1" and becomes 1; numbers only grow and are not reused when
    // windows close.
    const QString caption = QString::fromUtf8(kUntitled) + QString::number(mNewCounter + 1);
    ++mNewCounter;
    return CreateLayoutWindow(caption, std::move(document));
}

void TfmMain::layoutClosing(TfmGrid* window)
{
    // A layout with a file goes into the recent list as it closes.
    const std::string& fileName = window->Document()->FileName();
    if (!fileName.empty())
        AddRecentFile(QString::fromStdString(fileName));
    // Drops the mark so it never points at a document about to be deleted.
    if (mPostponed == window->Document())
        mPostponed = nullptr;
    mPanels[1]->clear();
    mCellInfo->ShowEmpty();
    // The key and card windows let go of the closing grid.
    if (mKeyWindow->Grid() == window->Grid())
        mKeyWindow->SetGrid(nullptr);
    if (mCardWindow->Grid() == window->Grid())
        mCardWindow->Follow(nullptr);
    // The closing window is still counted, so this is true when the last one goes; then both small
    // windows hide.
    if (mMdi->subWindowList().size() <= 1) {
        mKeyWindow->hide();
        mCardWindow->hide();
    }
    scheduleUpdate();
}

void TfmMain::destroyLayoutWindow(TfmGrid* window)
{
    layoutClosing(window);
    // Deleting the subwindow deletes the TfmGrid inside it, with no close question.
    delete subWindowOf(window);
    UpdateActions();
}

bool TfmMain::isUntouchedStartup(const TfmGrid* window) const
{
    // Only the layout made at start-up: one the user made (blank, from the wizard or a template) stays,
    // edited or not.
    return window != nullptr && window == mStartupLayout && window->Document()->FileName().empty()
           && !window->Document()->Modified();
}

void TfmMain::replaceStartupLayout(const std::function<bool()>& make)
{
    // Taken before `make`, which changes the active window; the QPointer turns null if the
    // start-up window is destroyed meanwhile.
    const QPointer<TfmGrid> startup = isUntouchedStartup(ActiveLayout()) ? ActiveLayout() : nullptr;
    const qsizetype windowsBefore = LayoutWindows().size();
    // The start-up layout closes only once the new window exists: a cancelled or failed command keeps it.
    const bool made = make();
    TfmGrid* successor = ActiveLayout();
    // Nothing closes when the command failed, there was no untouched start-up layout, no new
    // window appeared (the count is unchanged), or the start-up layout was edited meanwhile.
    if (!made || startup == nullptr || successor == nullptr || successor == startup
        || LayoutWindows().size() <= windowsBefore || !isUntouchedStartup(startup))
        return;
    QMdiSubWindow* place = subWindowOf(startup);
    QMdiSubWindow* sub = subWindowOf(successor);
    const QRect geometry = place->geometry();
    // The new window takes the old place only when the start-up window was in its normal state and
    // the new one is not maximized.
    const bool normal = !place->isMaximized() && !place->isMinimized() && !sub->isMaximized();
    destroyLayoutWindow(startup);
    if (normal)
        sub->setGeometry(geometry);
    // Closing the other window emptied the status panel that shows the active layout's keys.
    successor->Activated();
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
    // "c:/Data/ä.vmd" becomes "C:/DATA/ä.vmd": letters outside ASCII stay as they are.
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
    // A file already open: unchanged, its window stays and nothing happens; changed, the user may
    // drop the changes, and its window then closes so the file is read afresh.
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
    // Always true: whether a window was made is judged by replaceStartupLayout from the window
    // count.
    replaceStartupLayout([&] {
        if (!OpenLayoutFile(path))
            RemoveRecentFile(path);
        return true;
    });
    // RemoveRecentFile does not rebuild the menu, so it is rebuilt here.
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
        // An outcome with an empty message shows no box.
        if (!message.empty())
            mPrompter->Ask(message, kCaptionError, PromptIcon::Error, PromptButtons::Ok);
        return result.Outcome == FileOutcome::WrongPassword;
    }
    QString caption = captionOf(document->FileName());
    // A file name with no base name gets a numbered untitled caption, like a new layout.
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
    // Nothing to do when unchanged and already tied to a file; save-as always goes on.
    if (!saveAs && !document->Modified() && document->HasFile())
        return true;
    document->SetBusy(true);
    // Clears the busy flag on every return, cancel and failure included; while it is set,
    // autosaveWaits postpones.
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
    // Redraws the frame after the dialog before the save blocks.
    repaint();
    const FileResult result = document->SaveToFile(target.toStdString(), mFileProgress.get());
    if (!result.IsOk()) {
        mPrompter->Ask(SaveFailureMessage(target.toStdString()), kCaptionError, PromptIcon::Error, PromptButtons::Ok);
        UpdateActions();
        return false;
    }
    // The caption follows the file saved to.
    window->setWindowTitle(captionOf(target.toStdString()));
    if (mPostponed == document)
        mPostponed = nullptr;
    UpdateActions();
    return true;
}

// --- Autosave.

void TfmMain::RestartAutosaveTimer()
{
    mAutosaveTimer->stop();
    if (mSettings->isAutosave())
        mAutosaveTimer->start(mSettings->autosaveValue() * 60000);
}

void TfmMain::AutosaveTick()
{
    TfmGrid* window = ActiveLayout();
    // autosaveWaits also records the postponement when it returns true.
    if (window == nullptr || !window->Document()->Modified() || autosaveWaits(window->Document()))
        return;
    // The save runs once this tick has returned: a timer does not tick again while its own handler is
    // still running, so a tick that falls while the save dialog is open would be lost.
    QTimer::singleShot(0, this, [this, target = QPointer<TfmGrid>(window)] {
        // Checked again: the layout may have closed, lost focus, been saved or become busy since
        // the tick.
        if (target == nullptr || target != ActiveLayout() || !target->Document()->Modified()
            || autosaveWaits(target->Document()))
            return;
        // The save action takes the user's path, which asks for a file name for an untitled
        // layout.
        mActions->get("acSave")->trigger();
    });
}

bool TfmMain::autosaveWaits(TVM2Document* document)
{
    // Waits while the document is busy (a save running) or a block move is under way.
    if (!document->Busy() && !document->MoveInProgress())
        return false;
    // Cleared again by SaveLayout when the save succeeds, or by layoutClosing.
    mPostponed = document;
    mPanels[0]->setText(QString::fromUtf8(kSavePostponed));
    return true;
}

// --- Close all.

bool TfmMain::CloseAll()
{
    // Set by a layout window's closeRefused signal during the loop.
    mCloseAborted = false;
    // The list is taken once before any window closes, so deleted windows do not disturb the loop.
    for (TfmGrid* window : LayoutWindows()) {
        if (QMdiSubWindow* sub = subWindowOf(window))
            sub->close();
        if (mCloseAborted)
            break;
    }
    UpdateActions();
    // True only when no window refused.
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
    // Empty entries go before counting, so a list of only empty ones shows the placeholder.
    recent.removeEmpty();
    if (recent.count() == 0) {
        mRecentMenu->addAction(QStringLiteral("(пусто)"))->setEnabled(false);
        return;
    }
    int tag = 1;
    for (const std::string& entry : recent.entries()) {
        const QString path = QString::fromStdString(entry);
        // e.g. the first entry shows as "&1 " followed by its path, and its data is 1.
        QAction* item = mRecentMenu->addAction(QStringLiteral("&%1 %2").arg(tag).arg(path));
        item->setObjectName(QString::fromLatin1(kRecentKey));
        item->setData(tag++);
        // The path is captured by value, so the item opens that file even after the list changes.
        connect(item, &QAction::triggered, this, [this, path] { OpenPath(path); });
    }
}

void TfmMain::updateSaveState()
{
    // The file progress shows its own texts in panel 0 while a file is read or written.
    if (mProgress->isVisible())
        return;
    const TfmGrid* active = ActiveLayout();
    QString text;
    // No active layout, or an unchanged one, leaves the panel empty.
    if (active != nullptr && active->Document()->Modified())
        text = QString::fromUtf8(mPostponed == active->Document() ? kSavePostponed : kNotSaved);
    mPanels[0]->setText(text);
}

} // namespace vm
