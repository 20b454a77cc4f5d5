#include "ui/shell/tnewlayoutcommands.h"

#include "ui/shell/tfmnew.h"
#include "ui/shell/tfmwizardmain.h"

#include "core/shell/newlayoutflows.h"
#include "core/shell/settings.h"

#include <utility>

namespace vm {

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

void TNewLayoutCommands::ExtNew()
{
    NewFromTemplate(mProgramFolder, *mChooser, mHost);
}

void TNewLayoutCommands::RunWizard()
{
    if (const std::optional<WizardAnswers> answers = mWizard->Run(mSettings.loadReadWriteMode()))
        NewFromWizard(*answers, mSettings, mHost);
}

} // namespace vm
