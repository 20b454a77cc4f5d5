#pragma once

#include <QString>

class QWidget;

namespace vm {

// The folder and file choosers of the settings dialog, behind an interface so
// that tests can answer them.
class TParametersChoosers
{
public:
    enum class FolderResult { Cancelled, Chosen, NoFileSystemPath };
    struct FolderAnswer {
        FolderResult result = FolderResult::Cancelled;
        QString path;   // set with Chosen, in the system's own separators
    };

    virtual ~TParametersChoosers() = default;

    // A folder browser titled `title` with no folder preselected.
    virtual FolderAnswer ChooseFolder(QWidget* owner, const QString& title) = 0;
    // An open dialog for one existing file; `filter` is "description|mask". The
    // chosen path in the system's own separators, or an empty text after Cancel.
    virtual QString ChooseFile(QWidget* owner, const QString& filter, const QString& defaultExt) = 0;
};

} // namespace vm
