// The model list and the decoding tables are text files anybody can edit: reading them must stay
// inside the data, and whatever loads must hold values the device code can rely on.
#include "core/shell/decodingtable.h"
#include "core/shell/modelcatalog.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vm::ModelCatalog catalog = vm::ModelCatalog::parse(text);
    for (const vm::KeyboardModel& m : catalog.models()) {
        if (m.title.empty() || m.columns < 1 || m.rows < 1 || m.columns * m.rows > 255 || m.size <= 32
            || m.keyCount > m.columns * m.rows || m.checkType < 0 || m.checkType > 1
            || m.translateFile.find_first_of("/\\:") != std::string::npos || catalog.find(m.id) != &m)
            __builtin_trap();
    }

    // The first two bytes choose the matrix, the rest is the table.
    if (size < 2)
        return 0;
    const int column = data[0] % 22;
    const int row = data[1] % 12;
    const vm::DecodingTable::Result r = vm::DecodingTable::parse(text.substr(2), column, row);
    if (r.table) {
        for (int x = 0; x <= column; ++x)
            for (int y = 0; y <= row; ++y) {
                const auto k = r.table->realKey(x, y);
                if (!k || k->dCol < 0 || k->dRow < 0 || k->dCol > 254 || k->dRow > 254)
                    __builtin_trap();
            }
    } else if (r.error.empty()) {
        __builtin_trap();
    }
    return 0;
}
