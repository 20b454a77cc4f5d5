#include "ui/device/tdevicecommands.h"

#include "core/device/deviceinformation.h"
#include "core/model/tdocument.h"
#include "core/shell/settings.h"
#include "ui/device/tfmibd.h"
#include "ui/device/tfminfo.h"

#include <QTimer>

namespace vm {

TDeviceCommands::TDeviceCommands(DeviceLibrary& device, const KbDesc& models, const Settings& settings,
                                 Prompter& prompter, QWidget* owner)
    : QObject(owner)
    , mDevice(device)
    , mModels(models)
    , mSettings(settings)
    , mPrompter(prompter)
    , mInfo(new TfmInfo(owner))
    , mInterval(new TfmIBD(owner))
{
}

void TDeviceCommands::Information()
{
    RunDeviceInformation(mDevice, mModels, mSettings.loadReadWriteMode(), &mPrompter, nullptr,
                         [this](const DeviceInformation& information) {
                             mInfo->Fill(DeviceInformationRows(information, mModels));
                             // The window is up with its rows when it says the series is unknown to it.
                             const std::string model = information.Configuration.DeviceModel;
                             QTimer::singleShot(0, mInfo, [this, model] {
                                 if (mInfo->isVisible())
                                     CheckSeriesSupported(mModels, model, &mPrompter);
                             });
                             mInfo->exec();
                         });
}

bool TDeviceCommands::Interval(TDocument* active)
{
    const std::optional<int> chosen = mInterval->Choose(active != nullptr ? active->CodeInterval() : 1);
    if (!chosen)
        return false;
    SendCodeInterval(mDevice, active, *chosen, &mPrompter);
    return true;
}

} // namespace vm
