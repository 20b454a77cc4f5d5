// Code strings come from layout files and the clipboard: any bytes must render without reading
// past their end, and any set 1 stream must translate.
#include "core/editor/codestotext.h"
#include "core/editor/scancodetranslator.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view codes(reinterpret_cast<const char*>(data), size);
    for (int language = 0; language < 3; ++language) {
        const vm::Cp1251String text = vm::CodesToText(codes, language);
        if (vm::CodesToTextCut(codes, 20, language).size() > 20)
            __builtin_trap();
        if (vm::CodesToTextFiltered(codes, 255, language, false).size() > text.size())
            __builtin_trap();
    }
    std::size_t emitted = 0;
    vm::ScanCodeTranslator translator([&emitted](std::uint8_t) { ++emitted; });
    for (std::uint8_t b : codes)
        translator.Feed(b);
    // At most the eight bytes of Pause for each input byte.
    if (emitted > 8 * size)
        __builtin_trap();
    return 0;
}
