// Older-format files are converted on opening: the reader must stay inside the data and inside the
// grid, and the converted layout must store in the current format.
#include "layoutroundtrip.h"

#include "core/model/vmoreader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    vm::TVM2Document document;
    vm::ByteInput input = vm::ByteInput::FromMemory(std::vector<std::uint8_t>(data + 2, data + size));
    const vm::FileResult result = vm::ReadOldFormat(document, input, data[0], data[1], "fuzz.vmo", nullptr);
    if (result.IsOk()) {
        if (document.GetKey(255, 255) != nullptr)
            __builtin_trap();
        vm::fuzz::CheckStoresAgain(document);
    }
    return 0;
}
