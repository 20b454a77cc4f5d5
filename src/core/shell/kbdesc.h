#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// The keyboard model library: everything the program knows about a keyboard
// model is asked from it, keyed by the model identifier (the model number in
// decimal, the `DeviceModel` of a detected keyboard). Texts are UTF-8 of at
// most 255 characters. A model the library does not know answers with empty
// texts and zero numbers (numbering -1), so callers fail on it the way they
// fail on an unsupported series.
class KbDesc {
public:
    // W and H: the highest column and row index of the key matrix (columns - 1, rows - 1).
    struct WidthHeight {
        int column = 0;
        int row = 0;
    };
    // Where device key (x, y) takes its content from: a column and row offset from
    // the top-left cell of the grid selection.
    struct RealKey {
        std::int32_t dCol = 0;
        std::int32_t dRow = 0;
    };

    virtual ~KbDesc() = default;

    // Once when the program's modules initialise, with the product name "Vormatic".
    virtual void Initialization(std::string_view product) = 0;
    // Once at program end.
    virtual void Finalization() = 0;

    virtual std::string GetTitle(std::string_view model) const = 0;
    virtual std::string GetAbout(std::string_view model) const = 0;
    virtual std::string GetText(std::string_view model) const = 0;
    // How the device number is written: 0 four digits, 1 two letters and digits.
    virtual int GetNumeration(std::string_view model) const = 0;
    virtual std::uint8_t GetKeyCount(std::string_view model) const = 0;
    virtual WidthHeight GetWidthHeight(std::string_view model) const = 0;
    // Device memory in bytes.
    virtual std::uint16_t GetSize(std::string_view model) const = 0;
    // Check mode, handed unchanged to the device library.
    virtual int GetCheckType(std::string_view model) const = 0;
    // Bare file name of the model's decoding table; empty for a series this program does not support.
    virtual std::string GetTranslateFile(std::string_view model) const = 0;

    // Loads the decoding table at path for a matrix of highest column and row
    // index (column, row); true when it was loaded. A failed load forgets the
    // table loaded before it.
    virtual bool ReadTranslateFile(const std::string& path, int column, int row) = 0;
    // From the table loaded last; nothing when no table is loaded or (x, y) is
    // outside its matrix.
    virtual std::optional<RealKey> GetRealKey(int x, int y) const = 0;

    // What the library found wrong in its data files that explains a failure with `model`: the faults
    // of the model list when it does not know the model, otherwise those of the decoding table read
    // last; file and line, one fault a line. Empty when nothing.
    virtual std::string ModelProblem(std::string_view /*model*/) const { return {}; }
};

} // namespace vm
