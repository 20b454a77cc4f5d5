#pragma once

// The keyboard's memory image: the keys of a layout selection compiled for one keyboard model, and the
// check of the image against the keyboard's memory.
#include "core/device/gridrect.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

class KbDesc;
class TVM2Document;

using DeviceImage = std::vector<std::uint8_t>;

// How grouped cells are downloaded (setting "group download mode").
enum GroupDownloadMode : int {
    GroupMasterOnly = 0,     // the master cell carries the key, the other members are empty
    GroupCopyMaster = 1,     // every member takes the master cell's content
    GroupIgnore = 2,         // every cell its own content
};

// The memory at the end of every keyboard that never holds image bytes.
inline constexpr int kMemoryReserve = 32;
// The largest image the 16-bit offsets of the format can address.
inline constexpr std::size_t kMaxImageSize = 65535;

// The CRC-8 that ends the image (reflected polynomial 0x8C, initial value 0, no final XOR). Over a
// complete image, its last byte included, it is 0.
std::uint8_t ImageCrc(std::span<const std::uint8_t> bytes);

// The level-switch code a function 1..10 is stored as (after 0xFF); -1 for other functions.
int FunctionCode(int func);
// The function a stored level-switch code stands for; -1 for a code that is none.
int FunctionOfCode(std::uint8_t code);

// Compiles the keys of `selection` for the model, in device key order. In clearMode the document is not
// looked at (it may be null) and a blank image with no levels above 0 and no card tracks is made. The
// result may be longer than kMaxImageSize; such an image fits no memory (ImageFits).
DeviceImage BuildDeviceImage(const TVM2Document* document, const KbDesc& models, std::string_view model,
                             std::uint16_t deviceId, bool clearMode, const GridRect& selection, int groupMode);

// The image fits only while the memory less its reserve is larger than the image.
bool ImageFits(std::size_t imageSize, std::uint16_t memorySize);
// "Объем раскладки превосходит память устройства..." with the needed and the available bytes.
std::string MemoryMessage(std::size_t imageSize, std::uint16_t memorySize);

} // namespace vm
