/*
 * Carries out the keyboard device commands for the main window and reports each result in a single
 * status label. The information, interval, progress and test windows are made up front and deleted
 * in the destructor. The emulator is made on first use through a stored factory. Download, Upload
 * and Compare mark the layout's document busy while the device is used. Every Run result passes
 * through report, which refreshes an existing emulator and sets the label's text and tool tip.
 */
#include "ui/device/tdevicecommands.h"

#include "core/device/deviceimage.h"
#include "core/device/deviceinformation.h"
#include "core/device/devicelibrary.h"
#include "core/device/layoutcomparison.h"
#include "core/device/deviceoperation.h"
#include "core/model/tvm2document.h"
#include "core/model/tdocument.h"
#include "core/shell/prompter.h"
#include "core/shell/settings.h"
#include "core/device/deviceoperationview.h"
#include "platform/device/simulatedkeyboard.h"
#include "ui/device/tfmdetect.h"
#include "ui/device/tfmemulator.h"
#include "ui/device/tfmibd.h"
#include "ui/device/tfminfo.h"
#include "ui/device/tfmprogress.h"
#include "ui/device/tfmtest.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tvm2checklist.h"
#include "ui/editor/tvm2grid.h"

#include <QLabel>
#include <QTimer>

#include <set>

#include <utility>

namespace vm {

namespace {

// The information command shows only the search window of the device dialog's steps.
class DetectOnlyView : public DeviceOperationView
{
public:
    // Passes on only the search-window calls and drops the step, percent and close calls; it holds
    // a reference, so the detect window must outlive it.
    explicit DetectOnlyView(TfmDetect& window)
        : mWindow(window)
    {
    }
    void UpdateStep(const std::string&) override {}
    void UpdatePercent(int) override {}
    void CloseDialog() override {}
    void ShowDetectWindow(const std::string& caption, const std::string& text) override
    {
        mWindow.Begin(QString::fromStdString(caption), QString::fromStdString(text));
    }
    void SetDetectCounter(const std::string& counter) override { mWindow.SetCounter(QString::fromStdString(counter)); }
    void HideDetectWindow() override { mWindow.hide(); }

private:
    TfmDetect& mWindow;
};

} // namespace

TDeviceCommands::TDeviceCommands(DeviceLibrary& device, KbDesc& models, std::string exePath, const Settings& settings,
                                 Prompter& prompter, SaveLayout save, QWidget* owner)
    : QObject(owner)
    , mDevice(device)
    , mModels(models)
    , mSettings(settings)
    , mPrompter(prompter)
    , mInfo(new TfmInfo(owner))
    , mInterval(new TfmIBD(owner))
    , mProgress(new TfmProgress(device, models, exePath, settings, prompter, owner))
    , mTest(new TfmTest(device, owner))
    , mOutcomePanel(new QLabel(owner))
    , mSave(std::move(save))
{
    mOutcomePanel->setObjectName(QStringLiteral("stDeviceOutcome"));
    // It takes the room the other panels leave and never pushes them: a long line is cut, whole in its tip.
    mOutcomePanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    mOutcomePanel->setMinimumWidth(0);
    // The emulator is made when it is first asked for: most sessions never open it.
    mMakeEmulator = [this, &device, exePath = std::move(exePath), owner] {
        mEmulator = new TfmEmulator(dynamic_cast<SimulatedKeyboard*>(&device), mModels, exePath, mSettings, mPrompter,
                                    [this] { return mActiveLayout ? mActiveLayout() : nullptr; }, owner);
        mEmulator->SetModels(mCatalog);
    };
}

void TDeviceCommands::SetLayoutSource(ActiveLayout activeLayout, const ModelCatalog* catalog)
{
    // Until the emulator exists, only the catalog is kept, and the factory hands it over when it
    // builds the emulator.
    mActiveLayout = std::move(activeLayout);
    mCatalog = catalog;
    if (mEmulator != nullptr)
        mEmulator->SetModels(catalog);
}

void TDeviceCommands::ShowEmulator()
{
    if (mEmulator == nullptr)
        mMakeEmulator();
    mEmulator->ShowReady();
}

// Deleting these windows removes them from the owner's children, so the owner does not delete them
// a second time.
TDeviceCommands::~TDeviceCommands()
{
    delete mEmulator;
    delete mTest;
    delete mProgress;
    delete mInterval;
    delete mInfo;
}

DeviceOutcome TDeviceCommands::Download(TfmGrid* window)
{
    if (window == nullptr)
        return DeviceOutcome::NotRun;
    TVM2Document& document = *window->Document();
    // Saving first needs the setting, unsaved changes and a save callback; the download runs
    // whatever the save did.
    if (mSettings.isSaveBeforeDownload() && document.Modified() && mSave)
        mSave(window);
    document.SetBusy(true);
    const DeviceOutcome outcome = report(DeviceMode::Download, mProgress->Run(DeviceMode::Download, window));
    document.SetBusy(false);
    // Testing a keyboard that did not get the layout would only mislead.
    if (outcome == DeviceOutcome::Done && mSettings.isTestAfterDownload())
        ShowTestWindow();
    return outcome;
}

DeviceOutcome TDeviceCommands::Upload(TfmGrid* window)
{
    if (window == nullptr)
        return DeviceOutcome::NotRun;
    TVM2Document& document = *window->Document();
    // The undo step is stored before the run, whatever the run's outcome.
    DeviceOperation::StoreUploadUndo(document);
    document.SetBusy(true);
    const DeviceOutcome outcome = report(DeviceMode::Upload, mProgress->Run(DeviceMode::Upload, window));
    document.SetBusy(false);
    return outcome;
}

int TDeviceCommands::Compare(TfmGrid* window)
{
    // Returns -1 when there is no window or the read failed, 0 when the layout matches, and
    // otherwise the number of differences.
    if (window == nullptr)
        return -1;
    // The device is read into a scratch document, so the open layout stays untouched; the read
    // also returns the selection and the configuration.
    TVM2Document scratch;
    GridRect selection;
    TKeyboardConfiguration configuration;
    TVM2Document& document = *window->Document();
    document.SetBusy(true);
    const DeviceOutcome outcome = mProgress->ReadInto(window, scratch, selection, configuration);
    document.SetBusy(false);
    if (outcome != DeviceOutcome::Done)
        return -1;
    const std::string& model = configuration.DeviceModel;
    // The layout is built into a device image for the device's model and read back, so both sides
    // of the comparison go through the same conversion.
    const DeviceImage image = BuildDeviceImage(&document, mModels, model, configuration.DeviceId, false, selection,
                                               mSettings.groupDownloadMode());
    TVM2Document expected;
    ReadImageIntoLayout(image, expected, mModels, model, selection);
    std::vector<std::string> lines;
    std::set<std::pair<int, int>> cells;
    for (const LayoutDifference& difference : CompareLayouts(expected, scratch, selection)) {
        lines.push_back(DifferenceText(difference));
        // Only differences with a positive column mark a grid cell; the others appear only in the
        // list.
        if (difference.Column > 0)
            cells.insert({difference.Column, difference.Row});
    }
    window->Grid()->SetMarkedCells(std::move(cells));
    if (lines.empty()) {
        mPrompter.Ask("Раскладка совпадает с содержимым устройства.", kCaptionInformation, PromptIcon::Information,
                      PromptButtons::Ok);
        return 0;
    }
    window->Checker()->ShowLines(lines);
    window->ShowRemarks();
    return static_cast<int>(lines.size());
}

DeviceOutcome TDeviceCommands::Clear()
{
    // A declined confirmation shows the declined text without touching the device or the emulator.
    if (!DeviceOperation::ConfirmClearMemory(&mPrompter)) {
        showOutcome(DeviceOutcomeText(DeviceMode::Clear, DeviceOutcome::NotRun, DeviceStop::Declined, false));
        return DeviceOutcome::NotRun;
    }
    return report(DeviceMode::Clear, mProgress->Run(DeviceMode::Clear, nullptr));
}

DeviceOutcome TDeviceCommands::report(DeviceMode mode, DeviceOutcome outcome)
{
    // An emulator running the keyboard's memory follows what was written into it or cleared.
    if (mode != DeviceMode::Upload && outcome != DeviceOutcome::NotRun)
        if (mEmulator != nullptr)
            mEmulator->KeyboardChanged();
    showOutcome(DeviceOutcomeText(mode, outcome, mProgress->Stopped(), mProgress->MemoryDamaged()));
    return outcome;
}

void TDeviceCommands::showOutcome(const std::string& line)
{
    const QString text = QString::fromStdString(line);
    mOutcomePanel->setText(text);
    mOutcomePanel->setToolTip(text);
}

void TDeviceCommands::ShowTestWindow()
{
    mTest->ShowReady();
}

void TDeviceCommands::Information()
{
    mTest->DisableReleaseOnDeactivation();
    // The view lives on the stack and serves only this RunDeviceInformation call.
    DetectOnlyView view(*mProgress->fmDetect);
    RunDeviceInformation(mDevice, mModels, mSettings.loadReadWriteMode(), &mPrompter, &view,
                         [this](const DeviceInformation& information) {
                             mInfo->Fill(DeviceInformationRows(information, mModels));
                             mInfo->SetConnection(QString::fromStdString(mDevice.Description()));
                             // The window is up with its rows when it says the series is unknown to it.
                             const std::string model = information.Configuration.DeviceModel;
                             // The zero-delay timer, tied to mInfo, fires once exec's event loop
                             // is running, and the visibility check skips the series check if the
                             // window has already closed.
                             QTimer::singleShot(0, mInfo, [this, model] {
                                 if (mInfo->isVisible())
                                     CheckSeriesSupported(mModels, model, &mPrompter);
                             });
                             mInfo->exec();
                         });
}

bool TDeviceCommands::Interval(TDocument* active)
{
    // The active document's code interval is the starting value, or 1 without a document; false
    // means no value was chosen and nothing was sent.
    const std::optional<int> chosen = mInterval->Choose(active != nullptr ? active->CodeInterval() : 1);
    if (!chosen)
        return false;
    SendCodeInterval(mDevice, active, *chosen, &mPrompter);
    return true;
}

} // namespace vm
