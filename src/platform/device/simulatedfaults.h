#pragma once

// Faults the simulated keyboard shows on demand, written as a comma-separated list, e.g.
// "loss=0.2,corrupt=5%,refuse-block=0x40,seed=7" (syntax in docs/simulated-keyboard.md).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct SimulatedFaults {
    bool Absent = false;               // the keyboard answers nothing
    double Loss = 0.0;                 // share of frames lost on the line (either way)
    double Corrupt = 0.0;              // share of frames with one bit flipped on the line (either way)
    double Refuse = 0.0;               // share of checked frames the controller refuses
    std::vector<std::uint16_t> RefusedBlocks;    // data written over any of these addresses is always refused
    std::vector<std::uint16_t> UnreadableBlocks; // data read over any of these addresses never arrives
    std::vector<std::uint16_t> FlippedStored;    // a byte stored at any of these addresses keeps bit 0 flipped
    bool SizeNeverStores = false;      // the data-size record is refused every time
    bool SizeUnreadable = false;       // the data-size record cannot be read
    std::uint64_t Seed = 1;

    bool any() const;
    // The canonical text, parsed back by parse() to the same faults.
    std::string toString() const;
    // Nothing, and a message in `error`, when the text is not a fault list.
    static std::optional<SimulatedFaults> parse(std::string_view text, std::string& error);

    bool operator==(const SimulatedFaults&) const = default;
};

} // namespace vm
