/*
 * File-menu commands that export the active layout as JSON or a picture, import JSON as a new
 * window, and open the legend sheet dialog. Each command gets its layout window from the Host
 * callback and its path from the TFileDialogs, starting in the settings' layouts folder. Each one
 * stops quietly when there is no window or the dialog returns an empty path. Failures are reported
 * through the Prompter as modal error messages.
 */
#include "ui/shell/texportcommands.h"

#include "core/model/fileresult.h"
#include "core/model/layoutjson.h"
#include "core/model/tvm2document.h"
#include "core/shell/prompter.h"
#include "core/shell/settings.h"
#include "ui/common/overridebusycursor.h"
#include "core/model/usedarea.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tvm2grid.h"
#include "ui/shell/tfmlegends.h"
#include "ui/paint/tlayoutpicture.h"
#include "ui/shell/tfiledialogs.h"

#include <QFile>
#include <QSaveFile>

#include <utility>

namespace vm {

namespace {

// Filters use the "description|mask|description|mask" form that TFileDialogs takes. The extension
// constants keep the leading "*." form.
const char* const kJsonFilter = "Раскладка в JSON (*.json)|*.json|Все файлы (*.*)|*.*";
const char* const kJsonExt = "*.json";
const char* const kPictureFilter = "Рисунок PNG (*.png)|*.png|Рисунок SVG (*.svg)|*.svg";
const char* const kPictureExt = "*.png";

} // namespace

// Parenting to the frame makes Qt delete the commands together with the frame.
TExportCommands::TExportCommands(QWidget& frame, Prompter& prompter, TFileDialogs& dialogs, const Settings& settings,
                                 Host host)
    : QObject(&frame)
    , mFrame(frame)
    , mPrompter(prompter)
    , mDialogs(dialogs)
    , mSettings(settings)
    , mHost(std::move(host))
{
}

void TExportCommands::showError(const QString& text)
{
    // Only an OK button is offered, so the answer is ignored.
    mPrompter.Ask(text.toStdString(), kCaptionError, PromptIcon::Error, PromptButtons::Ok);
}

QString TExportCommands::layoutsFolder() const
{
    return QString::fromStdString(mSettings.layoutsPath());
}

void TExportCommands::ExportJson()
{
    // There is no window both when the host gave no ActiveLayout callback and when the callback
    // returns null.
    TfmGrid* window = mHost.ActiveLayout ? mHost.ActiveLayout() : nullptr;
    if (window == nullptr)
        return;
    const QString target = mDialogs.GetSaveFileName(&mFrame, QString::fromUtf8(kJsonFilter),
                                                    QString::fromLatin1(kJsonExt), layoutsFolder(),
                                                    window->windowTitle());
    if (target.isEmpty())
        return;
    const std::string json = LayoutToJson(*window->Document());
    // The old file stays whole unless the new text is written completely.
    QSaveFile file(target);
    // A short write counts as a failure. commit is reached only after every byte is written; an
    // uncommitted QSaveFile discards its temporary file, so the target stays untouched.
    const bool written = file.open(QIODevice::WriteOnly)
                         && file.write(json.data(), static_cast<qint64>(json.size())) == static_cast<qint64>(json.size())
                         && file.commit();
    if (!written)
        showError(QString::fromStdString(SaveFailureMessage(target.toStdString())));
}

bool TExportCommands::ImportJson()
{
    const QString source = mDialogs.GetOpenFileName(&mFrame, QString::fromUtf8(kJsonFilter),
                                                    QString::fromLatin1(kJsonExt), layoutsFolder());
    if (source.isEmpty())
        return false;
    QFile file(source);
    QByteArray json;
    bool read = file.open(QIODevice::ReadOnly);
    if (read) {
        json = file.readAll();
        // readAll gives no failure result of its own, so the device error is checked afterwards. A
        // failed open and a failed read give the same FileError message.
        read = file.error() == QFileDevice::NoError;
    }
    if (!read) {
        showError(QString::fromStdString(OpenFailureMessage(FileOutcome::FileError, source.toStdString())));
        return false;
    }
    auto document = std::make_unique<TVM2Document>();
    std::string error;
    bool ok = false;
    {
        // The busy cursor covers only the parsing. Its scope ends before any error message is
        // shown, so the message appears with the normal cursor.
        const BusyCursorGuard busy(OverrideBusyCursor::instance());
        ok = LayoutFromJson(std::string_view(json.constData(), static_cast<std::size_t>(json.size())), *document, error);
    }
    // On failure the unique_ptr discards the partly filled document, and no window opens.
    if (!ok) {
        showError(QString::fromStdString(error));
        return false;
    }
    // Nothing of it is in a layout file yet: closing the window asks to save it.
    document->SetModified(true);
    mHost.OpenUntitled(std::move(document));
    return true;
}

// The keyboard area of a window: the selected block, or every used cell when one cell is selected.
GridRect KeyboardArea(const TfmGrid& window)
{
    const TGridRect selection = window.Grid()->Selection();
    // Only a one-cell selection falls back to the used area. A block one row high but several
    // columns wide still counts as a selection.
    if (selection.Left == selection.Right && selection.Top == selection.Bottom)
        return UsedArea(*window.Document());
    return {selection.Left, selection.Top, selection.Right, selection.Bottom};
}

void TExportCommands::ExportPicture()
{
    TfmGrid* window = mHost.ActiveLayout ? mHost.ActiveLayout() : nullptr;
    if (window == nullptr)
        return;
    const QString target = mDialogs.GetSaveFileName(&mFrame, QString::fromUtf8(kPictureFilter),
                                                    QString::fromLatin1(kPictureExt), layoutsFolder(),
                                                    window->windowTitle());
    if (target.isEmpty())
        return;
    const TVM2Grid& grid = *window->Grid();
    const QPalette& palette = grid.palette();
    // The picture uses the grid's own font and the Base, Highlight and Button colours of its
    // palette, in that order, so it looks like the grid on screen.
    const TLayoutPicture picture(*window->Document(), KeyboardArea(*window), grid.ViewLevel(), grid.Detail(),
                                 grid.font(),
                                 {palette.color(QPalette::Base), palette.color(QPalette::Highlight),
                                  palette.color(QPalette::Button)});
    QString error;
    // Save writes its own error text, which is shown unchanged.
    if (!picture.Save(target, error))
        showError(error);
}

void TExportCommands::PrintLegends()
{
    TfmGrid* window = mHost.ActiveLayout ? mHost.ActiveLayout() : nullptr;
    if (window == nullptr)
        return;
    // The dialog lives on the stack. exec runs modally, so the window's document stays in use only
    // while the dialog is open. Models is passed on as given, even when null.
    TfmLegends dialog(*window->Document(), KeyboardArea(*window), window->windowTitle(), layoutsFolder(),
                      mHost.Models, mDialogs, mPrompter, &mFrame);
    dialog.exec();
}

} // namespace vm
