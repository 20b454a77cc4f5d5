#pragma once

// Receives the bytes the hooked keyboard sends (scan code set 1), one at a time.
#include <cstdint>

namespace vm {

class ScanCodeReceiver {
public:
    virtual ~ScanCodeReceiver() = default;
    virtual void scanCodeReceived(std::uint8_t code) = 0;
};

} // namespace vm
