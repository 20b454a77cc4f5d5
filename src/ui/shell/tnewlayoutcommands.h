#pragma once

#include "ui/shell/tmdilayouthost.h"

#include <QObject>

#include <string>

class QMdiArea;
class QWidget;

namespace vm {

class Settings;
class TfmNew;
class TfmWizardMain;

// The main window's two ways to a new layout besides the empty one: "Созд&ать" (a template) and
// "&Мастер раскладки" (the wizard). Owns the chooser and the wizard, created once with the frame.
class TNewLayoutCommands : public QObject
{
    Q_OBJECT

public:
    // programFolder: `ExePath`, ending with a separator. The area, settings and operations must outlive
    // the commands.
    TNewLayoutCommands(QWidget& frame, QMdiArea& area, std::string programFolder, Settings& settings,
                       TMdiLayoutHost::Operations operations);

    TfmNew* Chooser() const { return mChooser; }
    TfmWizardMain* Wizard() const { return mWizard; }

public slots:
    // acExtNew: the template chooser, or a plain new layout without a template list. True when a
    // layout window was opened for a template.
    bool ExtNew();
    // acWizard: the wizard; OK makes the new layout and sets the transfer mode (true), Cancel changes nothing.
    bool RunWizard();

private:
    TMdiLayoutHost mHost;
    std::string mProgramFolder;
    Settings& mSettings;
    TfmNew* mChooser = nullptr;
    TfmWizardMain* mWizard = nullptr;
};

} // namespace vm
