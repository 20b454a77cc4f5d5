/*
 * Runs Qt's folder and open dialogs, set up by TQtFileDialogs::Prepare, and returns what the user
 * chose with native separators. ChooseFolder tells a cancel apart from a choice that has no local
 * path. ChooseFile passes the "description|mask" filter through NameFilters and a default suffix
 * stripped of wildcards and dots.
 */
#include "ui/shell/tsystemchoosers.h"

#include "ui/shell/tfiledialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QUrl>

namespace vm {

TParametersChoosers::FolderAnswer TSystemChoosers::ChooseFolder(QWidget* owner, const QString& title)
{
    // The browser may offer places that are not folders of the file system
    // (network locations); those come back as URLs without a local path.
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    TQtFileDialogs::Prepare(dialog, TQtFileDialogs::Purpose::Folder);
    dialog.setWindowTitle(title);
    // A rejected dialog or an empty selection gives an empty URL, which is reported as Cancelled.
    const QUrl url = dialog.exec() == QDialog::Accepted ? dialog.selectedUrls().value(0) : QUrl();
    if (url.isEmpty())
        return {FolderResult::Cancelled, {}};
    if (!url.isLocalFile() || url.toLocalFile().isEmpty())
        return {FolderResult::NoFileSystemPath, {}};
    return {FolderResult::Chosen, QDir::toNativeSeparators(url.toLocalFile())};
}

QString TSystemChoosers::ChooseFile(QWidget* owner, const QString& filter, const QString& defaultExt)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    TQtFileDialogs::Prepare(dialog, TQtFileDialogs::Purpose::Open);
    dialog.setNameFilters(NameFilters(filter));
    QString suffix = defaultExt;
    // Example: "*.vmd" becomes the suffix "vmd", the form setDefaultSuffix takes.
    suffix.remove(QLatin1Char('*')).remove(QLatin1Char('.'));
    dialog.setDefaultSuffix(suffix);
    // A cancel or an empty selection returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

QStringList TSystemChoosers::NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Walks description/mask pairs; a trailing description without a mask is dropped. Example:
    // "Layouts|*.vmd;*.vmo" gives "Layouts (*.vmd *.vmo)", while a description that already has
    // parentheses is kept as it is.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts[i + 1];
        // Qt separates masks with spaces, not semicolons.
        masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the masks from the parentheses of the description.
        filters << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + " (" + masks + ")");
    }
    return filters;
}

} // namespace vm
