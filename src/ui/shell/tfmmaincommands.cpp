/*
 * Keeps the frame's commands in step with the open layouts and runs the frame's own dialogs.
 * UpdateActions walks every action, sets its enabled, checked and text state from the action's
 * update rule and the active layout, then refreshes the save note in panel 0. rebuildWindowMenu
 * relists the layout windows after the Window menu's fixed items. arrange, the about boxes and the
 * tip of the day are modal dialogs. Help tries each help file in HelpFiles order through the
 * context's openUrl or the desktop, and reports through the prompter when none opens.
 */
#include "ui/shell/tfmmain.h"

#include "core/model/tvm2document.h"
#include "core/shell/modelcatalog.h"
#include "core/shell/prompter.h"
#include "core/shell/settings.h"
#include "ui/device/tdevicecommands.h"
#include "ui/device/tfmprogress.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tvm2grid.h"
#include "ui/common/thelpanchors.h"
#include "ui/shell/tfmabout.h"
#include "ui/shell/tfmarrange.h"
#include "ui/shell/tfmexabout.h"
#include "ui/shell/tfmtipofday.h"
#include "ui/shell/tmainactions.h"
#include "ui/shell/tmainmenus.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QUrl>

namespace vm {

// --- Action states.

void TfmMain::UpdateActions()
{
    // Cleared first: this run answers whatever update was queued before it.
    mUpdatePending = false;
    // While a device worker has a layout, nothing here may read it; the command updates when it is done.
    if (mDeviceCommands != nullptr && mDeviceCommands->ProgressDialog()->isVisible())
        return;
    TfmGrid* active = ActiveLayout();
    // True with any subwindow at all, while `active` needs the current one to hold a layout, so
    // Child and Save can be enabled with no active layout.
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
            // ViewLevel and Detail items work as a radio set: only the item whose tag equals the
            // active layout's value is checked, and none is when there is no active layout.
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
            // An undo named "Вставка" makes the item "&Отменить Вставка"; with nothing to undo the
            // bare text comes back, so an old name never lingers.
            const QString name = available ? QString::fromStdString(active->Document()->UndoName()) : QString();
            action->setText(available ? QStringLiteral("&Отменить ") + name : QStringLiteral("&Отменить"));
            action->setToolTip(available ? QStringLiteral("Отменить ") + name : QStringLiteral("Отменить"));
            break;
        }
        case TMainActions::Toolbar:
            // Actions with no toolbar keep their check state as it is.
            if (const QToolBar* toolbar = TMainMenus::ToolbarOf(action))
                action->setChecked(!toolbar->isHidden());
            break;
        case TMainActions::Web:
            action->setEnabled(true);
            // The item stays enabled but is hidden when the contacts hold no web address.
            action->setVisible(!mContacts.Web.isEmpty());
            break;
        }
    }
    // The early return above skips this too, so panel 0 keeps its text while a device operation
    // runs.
    updateSaveState();
}

// Every action not among the fixed items goes, which also removes the old list's separator.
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
        // Numbered from 1 in creation order, so the second window "Раскладка2" shows as "&2
        // Раскладка2", its digit being the item's accelerator.
        QAction* item = mWindowMenu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
        item->setCheckable(true);
        item->setChecked(window == mMdi->currentSubWindow());
        connect(item, &QAction::triggered, mMdi, [this, window] { mMdi->setActiveSubWindow(window); });
    }
}

// --- Dialogs.

void TfmMain::arrange()
{
    // The dialog shows even with no windows; its choice is then dropped.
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
    // With a viewport 100 high and 3 windows the tops are 0, 33, 66 and the heights 33, 33, 34:
    // each edge is computed once, so windows meet with no gap and fill the area.
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = windows[i];
        // Brings a maximized or minimized window back to normal so it takes the geometry set next.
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
    // Without a model catalog the dialog gets an empty list.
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
    // Written back however the dialog was closed.
    mSettings->setStartTipOfDay(dialog.ShowAtStart());
}

QStringList TfmMain::HelpFiles() const
{
    // The compiled help where it is installed, then the program's own pages (no viewer for the compiled
    // format exists on most systems).
    QStringList files;
    // This order is the order F1 tries; only files that exist are listed.
    for (const char* name : {"VTOOLS.CHM", "help/index.html"}) {
        const QString file = mContext.programFolder + QString::fromLatin1(name);
        if (QFileInfo(file).isFile())
            files << file;
    }
    return files;
}

QString TfmMain::HelpFile() const
{
    const QStringList files = HelpFiles();
    return files.isEmpty() ? QString() : files.first();
}

void TfmMain::showHelp(QWidget* from)
{
    const QStringList files = HelpFiles();
    // The anchor is taken from the widget given or else the focused one.
    const QString anchor = THelpAnchors::For(from ? from : QApplication::focusWidget());
    for (const QString& file : files) {
        const QUrl page = THelpAnchors::Url(file, anchor);
        // The context's opener, when set, replaces the desktop; the first page that opens ends the
        // search.
        if (mContext.openUrl ? mContext.openUrl(page) : QDesktopServices::openUrl(page))
            return;
    }
    // Say which is missing: the help itself, or a program that shows it.
    const std::string text =
        files.isEmpty()
            ? "Не найден файл справочной системы.\n(" +
                  (mContext.programFolder + QStringLiteral("help/index.html")).toStdString() + ")"
            : "Не найдена программа для просмотра справочной системы.\n(" + files.first().toStdString() + ")";
    // With no help file at all the message names the expected path of the program's help pages.
    mPrompter->Ask(text, kCaptionError, PromptIcon::Error, PromptButtons::Ok);
}

void TfmMain::openWebSite()
{
    if (mContacts.Web.isEmpty())
        return;
    // fromUserInput gives a bare host name an http scheme.
    const QUrl url = QUrl::fromUserInput(mContacts.Web);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

} // namespace vm
