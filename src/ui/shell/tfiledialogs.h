#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace vm {

// The open and save dialogs of the file flows, behind an interface so that tests
// can answer them. Filters are given as the program writes them:
// "description|mask|description|mask".
class TFileDialogs
{
public:
    virtual ~TFileDialogs() = default;

    // The chosen path, or an empty text when the user cancelled.
    virtual QString GetOpenFileName(QWidget* parent, const QString& filter, const QString& defaultExt,
                                    const QString& initialDir) = 0;
    // With the overwrite question; proposedName is the file name offered.
    virtual QString GetSaveFileName(QWidget* parent, const QString& filter, const QString& defaultExt,
                                    const QString& initialDir, const QString& proposedName) = 0;
};

// The system's own file dialogs.
class TQtFileDialogs : public TFileDialogs
{
public:
    QString GetOpenFileName(QWidget* parent, const QString& filter, const QString& defaultExt,
                            const QString& initialDir) override;
    QString GetSaveFileName(QWidget* parent, const QString& filter, const QString& defaultExt,
                            const QString& initialDir, const QString& proposedName) override;

    // "a|*.x|b|*.y" as the name filters of a file dialog.
    static QStringList NameFilters(const QString& filter);
    enum class Purpose { Open, Save, Folder };
    // Russian caption, labels and buttons for a dialog that opens, saves or chooses a folder.
    static void Prepare(QFileDialog& dialog, Purpose purpose);
};

} // namespace vm
