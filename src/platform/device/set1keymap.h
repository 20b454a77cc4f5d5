#pragma once

// The scan code set 1 bytes a key event stands for: the platform's native scan code where it gives one
// (X11 key codes, Windows scan codes), a table of Qt keys otherwise.
#include <Qt>

#include <cstdint>
#include <vector>

namespace vm {

enum class NativeScanCodes { X11, Windows, None };

// The kind of native scan code this build's platform delivers.
NativeScanCodes platformScanCodes();

// Bytes for a press or a release; empty for a key that has no set 1 code. Auto-repeated releases give
// nothing; auto-repeated presses give the make code again, as the keyboard repeats it.
std::vector<std::uint8_t> Set1Bytes(NativeScanCodes kind, quint32 nativeScanCode, int qtKey,
                                    Qt::KeyboardModifiers modifiers, bool press, bool autoRepeat);

} // namespace vm
