#include "ui/shell/tfiledialogs.h"

#include <QDir>
#include <QFileDialog>

namespace vm {

namespace {

QString suffixOf(const QString& defaultExt)
{
    QString suffix = defaultExt;
    while (suffix.startsWith(QLatin1Char('*')) || suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return suffix;
}

QString run(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

} // namespace

QStringList TQtFileDialogs::NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The description usually names its masks already; add them when it does not.
        const QString& description = parts[i];
        const QString masks = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (description.contains(QLatin1Char('(')) ? description
                                                            : description + QStringLiteral(" (") + masks + ')');
    }
    return filters;
}

QString TQtFileDialogs::GetOpenFileName(QWidget* parent, const QString& filter, const QString& defaultExt,
                                        const QString& initialDir)
{
    QFileDialog dialog(parent, QString(), initialDir);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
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
    dialog.setNameFilters(NameFilters(filter));
    dialog.setDefaultSuffix(suffixOf(defaultExt));
    dialog.selectFile(proposedName);
    return run(dialog);
}

} // namespace vm
