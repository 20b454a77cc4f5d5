#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vm {

// The languages the wizard offers, by answer value.
inline constexpr std::array<const char*, 3> kWizardLanguages {"Английский", "Русский", "Украинский"};

// The answers of the layout wizard, held while it is open.
struct WizardAnswers {
    static constexpr int kMaxLevels = 4;

    int ComputerType = 0;        // 0 workstation, 1 portable computer: the transfer mode
    int Language = 0;            // 0 English, 1 Russian, 2 Ukrainian
    bool AutoCorrection = false; // Caps Lock / Num Lock autocorrection
    int Levels = kMaxLevels;     // 1..4
    bool StartStop = false;      // card reader: output start/stop symbols
    bool Lrc = false;            // card reader: output LRC

    // The answers each showing of the wizard starts from; the computer type is the current transfer
    // mode setting.
    static WizardAnswers Initial(int loadReadWriteMode);

    // The card-reader flags: bit 0 start/stop symbols, bit 1 LRC.
    std::uint8_t CardFlags() const { return static_cast<std::uint8_t>((StartStop ? 1 : 0) + (Lrc ? 2 : 0)); }

    // The lines of the wizard's last page: the transfer mode and the layout's properties.
    std::vector<std::string> SummaryLines() const;

    bool operator==(const WizardAnswers&) const = default;
};

} // namespace vm
