// Layout files come from anywhere: the reader must stay inside the data and inside the grid, and
// whatever it accepts must store again.
#include "layoutroundtrip.h"

#include "core/shell/prompter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vm::TVM2Document document;
    vm::fuzz::KnowingPasswordAsker asker(document);
    document.SetPasswordAsker(&asker);
    // No prompter: the older-format question is declined, which keeps this target on the current format.
    vm::ByteInput input = vm::ByteInput::FromMemory(std::vector<std::uint8_t>(data, data + size));
    const vm::FileResult result = vm::LayoutReader(document, input, "fuzz.vmd", nullptr).Read();
    if (input.Consumed() > size)
        __builtin_trap();
    if (result.IsOk())
        vm::fuzz::CheckStoresAgain(document);
    return 0;
}
