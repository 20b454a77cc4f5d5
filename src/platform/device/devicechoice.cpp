/*
 * chooseDevice fills exactly one of the two pointers, the found library or a new simulated
 * keyboard, and device() returns whichever is set.
 */
#include "platform/device/devicechoice.h"

namespace vm {

DeviceLibrary& DeviceChoice::device() const
{
    if (library)
        return *library;
    return *simulated;
}

DeviceChoice chooseDevice(const QString& programFolder, const QString& simulatedStatePath)
{
    DeviceChoice choice;
    LoadedDeviceLibrary::Loaded loaded = LoadedDeviceLibrary::find(programFolder);
    choice.library = std::move(loaded.library);
    choice.problem = loaded.problem;
    // The problem text is kept while falling back, so the caller can still say why a found library
    // was refused.
    if (!choice.library)
        choice.simulated = std::make_unique<SimulatedKeyboard>(simulatedStatePath);
    return choice;
}

} // namespace vm
