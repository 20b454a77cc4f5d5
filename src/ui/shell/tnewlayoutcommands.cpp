/*
 * Runs the template and wizard paths to a new layout, handing NewFromTemplate and NewFromWizard a
 * TMdiLayoutHost built over the frame's area.
 */
#include "ui/shell/tnewlayoutcommands.h"

#include "ui/shell/tfmnew.h"
#include "ui/shell/tfmwizardmain.h"

#include "core/shell/newlayoutflows.h"
#include "core/shell/settings.h"

#include <utility>

namespace vm {

// The chooser and the wizard are parented to the frame, so Qt deletes them with it.
TNewLayoutCommands::TNewLayoutCommands(QWidget& frame, QMdiArea& area, std::string programFolder,
                                       Settings& settings, TMdiLayoutHost::Operations operations)
    : QObject(&frame)
    , mHost(area, std::move(operations))
    , mProgramFolder(std::move(programFolder))
    , mSettings(settings)
    , mChooser(new TfmNew(&frame))
    , mWizard(new TfmWizardMain(&frame))
{
}

bool TNewLayoutCommands::ExtNew()
{
    return NewFromTemplate(mProgramFolder, *mChooser, mHost);
}

bool TNewLayoutCommands::RunWizard()
{
    // The wizard starts from the stored read/write mode; an empty answer means Cancel.
    const std::optional<WizardAnswers> answers = mWizard->Run(mSettings.loadReadWriteMode());
    if (!answers)
        return false;
    NewFromWizard(*answers, mSettings, mHost);
    return true;
}

} // namespace vm
