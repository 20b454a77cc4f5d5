#pragma once

// The pauses around each key press of a code sequence: the pause item (FF p) standing before the
// press and the one standing before the release that follows it. Key presses are counted as
// WalkKeyPresses reports them, so the k-th listed key and the k-th place are always the same press.
#include "core/model/tmacros.h"

#include <cstddef>
#include <optional>

namespace vm {

// Longest sequence the pauses may grow it to.
inline constexpr std::size_t kMaxPausedLength = 254;
// Largest pause in tenths of a second.
inline constexpr int kMaxPause = 15;

struct PressPauses {
    int Before = 0; // before the press, tenths of a second
    int After = 0;  // before the release, tenths of a second
};

// Number of key presses in the sequence.
std::size_t PressCount(const CodeString& codes);

// The pauses of press k; zeros for a press that does not exist.
PressPauses PausesOf(const CodeString& codes, std::size_t k);

enum class PauseRefusal { None, Before, After };

struct PauseChange {
    CodeString Codes;
    PauseRefusal Refused = PauseRefusal::None; // the sequence is unchanged when one is refused
};

// Sets both pauses of press k (0 removes a pause item, 1..15 sets or inserts one). An insertion that
// would make the sequence longer than kMaxPausedLength is refused.
PauseChange SetPauses(const CodeString& codes, std::size_t k, PressPauses pauses);

} // namespace vm
