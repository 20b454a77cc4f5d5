/*
 * Implements the file dialog interface with QFileDialog. Each dialog is built the same way: accept
 * and file mode, Russian texts from Prepare, name filters converted from the program's
 * "description|mask" form, and a default suffix. After that, run shows it modally and returns one
 * native path or an empty text.
 */
#include "ui/shell/tfiledialogs.h"

#include <QDir>
#include <QFileDialog>

namespace vm {

namespace {

// Strips every leading '*' and '.', so "*.json" becomes "json". This is the suffix QFileDialog
// adds to a name typed without one. An empty text stays empty.
QString suffixOf(const QString& defaultExt)
{
    QString suffix = defaultExt;
    while (suffix.startsWith(QLatin1Char('*')) || suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return suffix;
}

QString run(QFileDialog& dialog)
{
    // Cancelling, or accepting with nothing selected, gives an empty text, which callers take as a
    // cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // Only the first selected file is returned, with the platform's own separators.
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

} // namespace

QStringList TQtFileDialogs::NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read in pairs. A trailing description without a mask is dropped, and an empty
    // filter yields no filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The description usually names its masks already; add them when it does not.
        const QString& description = parts[i];
        const QString masks = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // "a|*.x;*.y" becomes "a (*.x *.y)". "Раскладка в JSON (*.json)|*.json" is kept as its
        // description because it already has a '('.
        filters << (description.contains(QLatin1Char('(')) ? description
                                                            : description + QStringLiteral(" (") + masks + ')');
    }
    return filters;
}

void TQtFileDialogs::Prepare(QFileDialog& dialog, Purpose purpose)
{
    // Qt's own file dialog speaks English unless a translation is loaded; the program speaks Russian.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файлов:"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    // Each purpose sets its own caption, name label and accept button. The labels set above are
    // shared by all of them.
    switch (purpose) {
    case Purpose::Open:
        dialog.setWindowTitle(QStringLiteral("Открыть"));
        dialog.setLabelText(QFileDialog::FileName, QStringLiteral("&Имя файла:"));
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Открыть"));
        break;
    case Purpose::Save:
        dialog.setWindowTitle(QStringLiteral("Сохранить как"));
        dialog.setLabelText(QFileDialog::FileName, QStringLiteral("&Имя файла:"));
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Сохранить"));
        break;
    case Purpose::Folder:
        dialog.setWindowTitle(QStringLiteral("Выбор папки"));
        dialog.setLabelText(QFileDialog::FileName, QStringLiteral("&Имя папки:"));
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Выбрать"));
        break;
    }
}

QString TQtFileDialogs::GetOpenFileName(QWidget* parent, const QString& filter, const QString& defaultExt,
                                        const QString& initialDir)
{
    QFileDialog dialog(parent, QString(), initialDir);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    Prepare(dialog, Purpose::Open);
    dialog.setNameFilters(NameFilters(filter));
    dialog.setDefaultSuffix(suffixOf(defaultExt));
    return run(dialog);
}

QString TQtFileDialogs::GetSaveFileName(QWidget* parent, const QString& filter, const QString& defaultExt,
                                        const QString& initialDir, const QString& proposedName)
{
    QFileDialog dialog(parent, QString(), initialDir);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    Prepare(dialog, Purpose::Save);
    dialog.setNameFilters(NameFilters(filter));
    dialog.setDefaultSuffix(suffixOf(defaultExt));
    // The proposed name is preselected in the name box. It is resolved against initialDir, the
    // folder the dialog opens in.
    dialog.selectFile(proposedName);
    return run(dialog);
}

} // namespace vm
