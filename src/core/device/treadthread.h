#pragma once

// The upload worker: reads the image out of the keyboard block by block, checks its CRC and turns it into
// keys of the selected cells. Nothing it does clears the keyboard.
#include "core/device/deviceimage.h"
#include "core/device/tiothread.h"

namespace vm {

class TReadThread final : public TIOThread {
public:
    using TIOThread::TIOThread;
    ~TReadThread() override;

    void Execute() override;

    // The bytes read in the last run (whole blocks, so up to 7 past the data size).
    const DeviceImage& Received() const { return mReceived; }

private:
    DeviceImage mReceived;
};

} // namespace vm
