// The special-paste table is a text file users edit by hand: reading it and parsing every value
// must stay inside the data whatever it holds.
#include "core/editor/spastetable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vm::SpecialPasteTable table = vm::SpecialPasteTable::FromText(text);
    for (const vm::SpecialPasteCategory& category : table.Categories()) {
        for (const vm::SpecialPasteEntry& entry : category.Entries) {
            const vm::SpecialPasteParse p = vm::ParseSpecialPasteValue(entry.Value);
            if (p.Ok && (p.Codes.Press.size() > vm::kCodeStringMaxLength
                         || p.Codes.Release.size() > vm::kCodeStringMaxLength
                         || p.Codes.Note.size() > vm::kLevelNoteMaxLength))
                __builtin_trap();
            if (!p.Ok && p.ErrorOffset > entry.Value.size())
                __builtin_trap();
        }
    }
    vm::ParseSpecialPasteValue(text);
    return 0;
}
