#include "ui/device/tfmprogress.h"

#include "core/device/deviceimage.h"
#include "core/device/deviceoptions.h"
#include "core/device/memorymeter.h"
#include "core/shell/kbdesc.h"
#include "core/model/tvm2document.h"
#include "core/shell/settings.h"
#include "ui/device/tfmdetect.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tvm2checklist.h"
#include "ui/editor/tvm2grid.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace vm {

namespace {

QLineEdit* field(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setMinimumWidth(330);
    return edit;
}

} // namespace

TfmProgress::TfmProgress(DeviceLibrary& device, KbDesc& models, std::string exePath, const Settings& settings,
                         Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , mDevice(device)
    , mModels(models)
    , mExePath(std::move(exePath))
    , mSettings(settings)
    , mPrompter(prompter, *this)
{
    setObjectName(QStringLiteral("fmProgress"));
    setWindowTitle(QStringLiteral("Загрузка"));
    edLayout = field("edLayout");
    edMode = field("edMode");
    edStep = field("edStep");
    edMemory = field("edMemory");
    pbProgress = new QProgressBar;
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    bbCancel = new QPushButton(QStringLiteral("Отмена"));
    connect(bbCancel, &QPushButton::clicked, this, &TfmProgress::cancel);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("раскладка"), edLayout);
    fields->addRow(QStringLiteral("режим работы"), edMode);
    fields->addRow(QStringLiteral("операция"), edStep);
    fields->addRow(QStringLiteral("память"), edMemory);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbCancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(pbProgress);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    fmDetect = new TfmDetect(this);
}

TfmProgress::~TfmProgress()
{
    // A worker still running would report to a dialog that is gone.
    if (mWorker) {
        mWorker->Terminate();
        mWorker.reset();
    }
}

DeviceOutcome TfmProgress::Run(DeviceMode mode, TfmGrid* window)
{
    ++mRun;
    mMode = mode;
    mWindow = mode == DeviceMode::Clear ? nullptr : window;
    mOutcome = DeviceOutcome::NotRun;
    mStopped = DeviceStop::None;
    mMemoryDamaged = false;
    mClosing = false;
    mCloseDeferred = false;
    TVM2Document* document = mWindow != nullptr ? mWindow->Document() : nullptr;
    setWindowTitle(QString::fromStdString(DeviceOperation::Caption(mode, windowTitle().toStdString())));
    edLayout->setText(QString::fromStdString(
        DeviceOperation::LayoutFieldText(document, mWindow != nullptr ? mWindow->windowTitle().toStdString() : "")));
    edMode->clear();
    edStep->clear();
    edMemory->clear();
    pbProgress->setValue(0);
    exec();
    if (mWindow != nullptr) {
        mWindow->Grid()->setUpdatesEnabled(true);
        mWindow->Grid()->RepaintAll();
        mWindow->Activated();
    }
    if (mode == DeviceMode::Download)
        mSound.Play(QString::fromStdString(mSettings.audioFile()));
    return mOutcome;
}

DeviceOutcome TfmProgress::ReadInto(TfmGrid* window, TVM2Document& scratch, GridRect& selection,
                                    TKeyboardConfiguration& configuration)
{
    mScratch = &scratch;
    const DeviceOutcome outcome = Run(DeviceMode::Upload, window);
    mScratch = nullptr;
    selection = mLastSelection;
    configuration = mLastConfiguration;
    return outcome;
}

void TfmProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The work starts once the dialog is on the screen.
    QTimer::singleShot(0, this, &TfmProgress::start);
}

void TfmProgress::start()
{
    if (mWorker || mOperation || mClosing || !isVisible())
        return;
    pbProgress->setValue(0);
    DeviceOptions options = DeviceOptions::From(mSettings);
    if (mScratch != nullptr) {
        // A comparison needs all the keyboard holds, the card included.
        options.UploadInCard = true;
        options.DownloadIgnoreEmptyKeys = false;
    }
    mOperation = std::make_unique<DeviceOperation>(mDevice, mModels, mExePath, options, &mPrompter, this);
    TVM2Document* document = mScratch != nullptr ? mScratch : mWindow != nullptr ? mWindow->Document() : nullptr;
    GridRect selection;
    if (mWindow != nullptr) {
        const TGridRect s = mWindow->Grid()->Selection();
        selection = {s.Left, s.Top, s.Right, s.Bottom};
    }
    mWorker = mOperation->Prepare(mMode, document, selection);
    if (!mWorker) {
        done(QDialog::Rejected);
        return;
    }
    if (mWindow != nullptr) {
        ShowSelection(selection);
        // While the worker has the document the grid shows what it showed when the worker began.
        mWindow->Grid()->setUpdatesEnabled(false);
    }
    mLastSelection = selection;
    mLastConfiguration = mOperation->Configuration();
    if (mMode == DeviceMode::Download && document != nullptr)
        showMemoryMeter(*document, selection);
    mWorker->Start();
}

void TfmProgress::showMemoryMeter(const TVM2Document& document, const GridRect& selection)
{
    // The same image the worker is about to build, so the user sees how full the keyboard will be.
    const TKeyboardConfiguration& configuration = mOperation->Configuration();
    const std::string& model = configuration.DeviceModel;
    const DeviceImage image = BuildDeviceImage(&document, mModels, model, configuration.DeviceId, false, selection,
                                               mSettings.groupDownloadMode());
    edMemory->setText(QString::fromStdString(MemoryMeter::Of(image.size(), mModels.GetSize(model)).Text()));
}

void TfmProgress::cancel()
{
    if (!mWorker || !mOperation || mClosing || mCancelling)
        return;
    mCancelling = true;
    const bool closes = mOperation->Cancel(mMode, *mWorker);
    mCancelling = false;
    if (closes)
        done(QDialog::Rejected);
    else if (std::exchange(mCloseDeferred, false))
        done(QDialog::Accepted);
}

void TfmProgress::reject()
{
    // Escape is "Отмена": the dialog never just goes away under a running worker.
    cancel();
}

void TfmProgress::done(int result)
{
    if (mCancelling) {
        mCloseDeferred = true;
        return;
    }
    if (mClosing)
        return;
    mClosing = true;
    // The dialog goes at once; a worker told to stop may still finish its current exchange.
    hide();
    if (mWorker) {
        // The worker may still be asking a question through this thread: keep answering until it ends.
        // The user's clicks and keys wait meanwhile: with the dialog gone nothing else would hold back a
        // second device command while this worker still runs.
        while (!mWorker->Finished())
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        mWorker->WaitFor();
        mOutcome = mWorker->Outcome();
        mMemoryDamaged = mWorker->MemoryDamaged();
        mWorker.reset();
    }
    if (mOperation)
        mStopped = mOperation->Stopped();
    mOperation.reset();
    fmDetect->hide();
    QDialog::done(result);
}

// ---------------------------------------------------------------- the view

void TfmProgress::UpdateStep(const std::string& text)
{
    QMetaObject::invokeMethod(this, [this, t = QString::fromStdString(text)] { edStep->setText(t); });
}

void TfmProgress::UpdatePercent(int percent)
{
    QMetaObject::invokeMethod(this, [this, percent] { pbProgress->setValue(percent); });
}

void TfmProgress::CloseDialog()
{
    // Queued even on this thread: the operation that asks may still be on the stack.
    QMetaObject::invokeMethod(
        this,
        [this, run = mRun.load()] {
            if (run == mRun.load())
                done(QDialog::Accepted);
        },
        Qt::QueuedConnection);
}

void TfmProgress::SetModeText(const std::string& text)
{
    edMode->setText(QString::fromStdString(text));
}

void TfmProgress::ShowDetectWindow(const std::string& caption, const std::string& text)
{
    fmDetect->Begin(QString::fromStdString(caption), QString::fromStdString(text));
}

void TfmProgress::SetDetectCounter(const std::string& counter)
{
    fmDetect->SetCounter(QString::fromStdString(counter));
}

void TfmProgress::HideDetectWindow()
{
    fmDetect->hide();
}

void TfmProgress::ShowSelection(const GridRect& selection)
{
    if (mWindow == nullptr)
        return;
    mWindow->Grid()->SelectRange(selection.Left, selection.Top, selection.Right, selection.Bottom);
    // Painted now: the question that may follow holds the event loop.
    mWindow->Grid()->repaint();
}

void TfmProgress::ShowCheckRemarks(const TVM2Check& check)
{
    if (mWindow == nullptr)
        return;
    mWindow->Checker()->Show(check);
    mWindow->ShowRemarks();
}

} // namespace vm
