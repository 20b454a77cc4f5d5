// An image read back from a keyboard is whatever its memory held: parsing any bytes must stay inside the
// data, and whatever parses must compile into an image that reads back and compiles to the same bytes.
#include "core/device/deviceimage.h"
#include "core/device/deviceimageparser.h"
#include "core/model/tvm2document.h"
#include "core/shell/kbdesc.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// A 4 x 3 keyboard with an identity decoding table.
class FuzzModels : public vm::KbDesc {
public:
    void Initialization(std::string_view) override {}
    void Finalization() override {}
    std::string GetTitle(std::string_view) const override { return {}; }
    std::string GetAbout(std::string_view) const override { return {}; }
    std::string GetText(std::string_view) const override { return {}; }
    int GetNumeration(std::string_view) const override { return 0; }
    std::uint8_t GetKeyCount(std::string_view) const override { return 12; }
    WidthHeight GetWidthHeight(std::string_view) const override { return {3, 2}; }
    std::uint16_t GetSize(std::string_view) const override { return 65535; }
    int GetCheckType(std::string_view) const override { return 0; }
    std::string GetTranslateFile(std::string_view) const override { return {}; }
    bool ReadTranslateFile(const std::string&, int, int) override { return true; }
    std::optional<RealKey> GetRealKey(int x, int y) const override { return RealKey{x, y}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzModels models;
    vm::DeviceImageParseOptions options;
    options.Selection = {1, 1, 4, 3};
    options.UploadInCard = true;
    vm::TVM2Document first;
    if (!vm::ParseDeviceImage(std::span(data, size), first, models, "1", options))
        return 0;
    const vm::DeviceImage image = vm::BuildDeviceImage(&first, models, "1", 1, false, options.Selection, 2);
    if (vm::ImageCrc(image) != 0)
        __builtin_trap();
    vm::TVM2Document second;
    if (!vm::ParseDeviceImage(std::span(image).first(image.size() - 1), second, models, "1", options))
        __builtin_trap();
    if (vm::BuildDeviceImage(&second, models, "1", 1, false, options.Selection, 2) != image)
        __builtin_trap();
    return 0;
}
