#pragma once

// The download worker: compiles the layout into the image, sends it block by block, writes the data
// record, sets the interval and resets the keyboard. In ClearMode it writes a blank image and a data size
// of 0. A download that fails while writing, or is cancelled, clears the keyboard's memory; so does one
// whose image reads back different (when verifying is on).
#include "core/device/deviceimage.h"
#include "core/device/tiothread.h"

namespace vm {

class TWriteThread final : public TIOThread {
public:
    using TIOThread::TIOThread;
    ~TWriteThread() override;

    void Execute() override;

    // The image of the last run (for the command line and the tests).
    const DeviceImage& Image() const { return mImage; }

private:
    // Reads the stored image back and compares it; on a difference the memory is cleared and false returned.
    bool Verify();

    DeviceImage mImage;
};

} // namespace vm
