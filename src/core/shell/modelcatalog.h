#pragma once

#include "core/shell/keyboardmodel.h"

#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The model list file: one section per model identifier with the model's
// values (docs/keyboard-models.md). The text is UTF-8, or code page 1251 when
// it is not valid UTF-8; the models hold UTF-8. A section with a fault is left out and the
// fault is reported with its line; the other models still load.
class ModelCatalog {
public:
    struct Problem {
        int line = 0;            // 1-based; 0 when the fault has no single line
        std::string message;     // Russian, for the user
    };

    static ModelCatalog parse(std::string_view text);

    // Sorted by model number.
    const std::vector<KeyboardModel>& models() const { return mModels; }
    const std::vector<Problem>& problems() const { return mProblems; }
    const KeyboardModel* find(std::string_view id) const;

private:
    std::vector<KeyboardModel> mModels;
    std::vector<Problem> mProblems;
};

} // namespace vm
