#pragma once

// Turns the scan code set 1 bytes that the keyboard hook delivers into the set 2 bytes that a
// macro stores, one input byte at a time. A key held down repeats its make code; only the first
// press of it is passed on.
#include <cstdint>
#include <functional>

namespace vm {

class ScanCodeTranslator
{
public:
    using Emit = std::function<void(std::uint8_t set2)>;

    explicit ScanCodeTranslator(Emit emit);

    void Feed(std::uint8_t set1);
    // Back to the state of a new translator.
    void Reset();
    // Forgets the held key, so that its next make code is passed on again.
    void ForgetLastKey();

private:
    void send(std::uint8_t set2) const;

    Emit mEmit;
    int mSkip = 0;
    bool mE0Pending = false;
    std::uint8_t mLastCode = 0;
    bool mLastE0 = false;
};

} // namespace vm
