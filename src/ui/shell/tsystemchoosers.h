#pragma once

#include "ui/shell/tparameterschoosers.h"

namespace vm {

// The system's own folder browser and open dialog.
class TSystemChoosers : public TParametersChoosers
{
public:
    FolderAnswer ChooseFolder(QWidget* owner, const QString& title) override;
    QString ChooseFile(QWidget* owner, const QString& filter, const QString& defaultExt) override;

    // "description|mask|description|mask" as the name filters of a file dialog.
    static QStringList NameFilters(const QString& filter);
};

} // namespace vm
