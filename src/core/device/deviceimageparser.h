#pragma once

// Turns an image read from the keyboard back into keys of a layout: the inverse of BuildDeviceImage.
#include "core/device/gridrect.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vm {

class KbDesc;
class TVM2Document;

struct DeviceImageParseOptions {
    GridRect Selection;                 // keys land relative to its top-left cell; beyond it they are skipped
    int ProgrammerVersion = 25;         // ProgrammerMajor * 10 + ProgrammerMinor of the data record
    bool IgnoreEmptyKeys = false;       // device keys that hold nothing leave their cells as they are
    bool UploadInCard = false;          // the card tracks replace the layout's card record
};

// `data` is the image without its CRC byte. Reads past its end give 0 and make the parse fail, but the
// parse goes on to the end: keys placed before that stay in the layout. True when no read went past the end.
bool ParseDeviceImage(std::span<const std::uint8_t> data, TVM2Document& document, const KbDesc& models,
                      std::string_view model, const DeviceImageParseOptions& options);

} // namespace vm
