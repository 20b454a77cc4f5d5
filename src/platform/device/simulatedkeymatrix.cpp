/*
 * Runs the simulated keyboard's stored program and passes what it sends to the keyboard hook.
 * load() first drops any earlier program and resets the set 2 to set 1 translator, then checks the
 * stored state, the data size and the model. It keeps the image, model and language only once the
 * program runs. run() feeds one event to that program and hands its outputs to deliver(), which
 * translates each byte and gives it to the keyboard. After a failed load the program is null, so
 * run() does nothing until a later load() succeeds.
 */
#include "platform/device/simulatedkeymatrix.h"

#include "core/device/devicemessages.h"
#include "core/shell/kbdesc.h"
#include "platform/device/simulatedkeyboard.h"

#include <algorithm>

namespace vm {

SimulatedKeyMatrix::SimulatedKeyMatrix(SimulatedKeyboard& keyboard, const KbDesc& models)
    : mKeyboard(keyboard), mModels(models)
{
}

SimulatedKeyMatrix::~SimulatedKeyMatrix() = default;

std::string SimulatedKeyMatrix::load()
{
    // Clearing first means any failed check below leaves no program behind; the fresh translator
    // keeps a half-finished sequence from an earlier run out of new output.
    mFirmware.reset();
    mTranslation = Set2ToSet1();
    const std::optional<SimulatedKeyboardState> state = mKeyboard.state();
    if (!state || mKeyboard.faults().Absent)
        return devicetext::kNotConnected;
    // Only bytes both recorded as data and present in memory are used: a DataSize of 300 with 256
    // bytes of memory gives 256.
    const std::size_t size = std::min<std::size_t>(state->Info.DataSize, state->Memory.size());
    if (size == 0)
        return devicetext::kMemoryEmpty;
    const std::string model = std::to_string(state->Model);
    if (mModels.GetKeyCount(model) == 0)
        return "Модель " + model + " не описана.";
    DeviceImage image(state->Memory.begin(), state->Memory.begin() + static_cast<long>(size));
    auto firmware = std::make_unique<KeyboardFirmware>(image, mModels.GetWidthHeight(model).row + 1,
                                                       state->Info.CodeInterval);
    if (!firmware->Runs())
        return firmware->Error();
    // The members change only after the program runs, so a failed load leaves the image, model and
    // language of the last good load.
    mFirmware = std::move(firmware);
    mImage = std::move(image);
    mModel = model;
    mLanguage = state->Info.Language;
    return {};
}

std::string SimulatedKeyMatrix::run(const FirmwareEvent& event, std::string& error)
{
    if (!mFirmware)
        return {};
    std::vector<FirmwareOutput> outputs;
    const std::string text = RunFirmwareEvent(*mFirmware, event, error, &outputs);
    deliver(outputs);
    return text;
}

void SimulatedKeyMatrix::deliver(const std::vector<FirmwareOutput>& outputs)
{
    // A keyboard pulled out since it was loaded sends nothing more.
    if (!mKeyboard.state() || mKeyboard.faults().Absent)
        return;
    for (const FirmwareOutput& output : outputs) {
        // Only byte outputs reach the hook; every other kind is skipped.
        if (output.What != FirmwareOutput::Kind::Byte)
            continue;
        // One set 2 byte may yield none, one or several set 1 bytes, each delivered in order.
        for (std::uint8_t set1 : mTranslation.Feed(output.Byte))
            mKeyboard.deliverScanCode(set1);
    }
}

} // namespace vm
