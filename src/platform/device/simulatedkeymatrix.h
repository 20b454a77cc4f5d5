#pragma once

// The key matrix and card reader of the simulated keyboard: presses and swipes run the keyboard's program
// (KeyboardFirmware) over the keyboard's memory, and the bytes it sends reach the keyboard hook as a real
// keyboard's reach a PC, turned from set 2 into set 1 by the PC's keyboard controller. A keyboard that is
// not connected, or whose memory is empty or damaged, sends nothing.
#include "core/device/firmwarescript.h"
#include "core/device/keyboardfirmware.h"
#include "core/editor/set2toset1.h"

#include <memory>
#include <string>
#include <vector>

namespace vm {

class KbDesc;
class SimulatedKeyboard;

class SimulatedKeyMatrix {
public:
    SimulatedKeyMatrix(SimulatedKeyboard& keyboard, const KbDesc& models);
    ~SimulatedKeyMatrix();

    // Takes the keyboard's memory as it stands now. Empty when its program runs; otherwise why the
    // keyboard sends nothing (not connected, memory empty or damaged, model not described).
    std::string load();
    // Null until load() succeeded.
    KeyboardFirmware* firmware() { return mFirmware.get(); }
    // What load() took: the memory's image (CRC included), the keyboard's model and the language stored with it.
    const DeviceImage& image() const { return mImage; }
    const std::string& model() const { return mModel; }
    int language() const { return mLanguage; }

    // One event as the command line writes it: the bytes go to the hook, the text is returned.
    std::string run(const FirmwareEvent& event, std::string& error);
    // Hands what the keyboard did to the hook: its bytes in set 1.
    void deliver(const std::vector<FirmwareOutput>& outputs);

private:
    SimulatedKeyboard& mKeyboard;
    const KbDesc& mModels;
    std::unique_ptr<KeyboardFirmware> mFirmware;
    DeviceImage mImage;
    std::string mModel;
    int mLanguage = 0;
    Set2ToSet1 mTranslation;
};

} // namespace vm
