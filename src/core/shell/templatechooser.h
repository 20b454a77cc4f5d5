#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// The template chooser as the new-from-template command sees it.
class TemplateChooser {
public:
    virtual ~TemplateChooser() = default;

    // Shows the names (UTF-8, never empty) with the first one selected; the index of the chosen
    // name when the chooser was closed with OK, nothing otherwise.
    virtual std::optional<std::size_t> Choose(const std::vector<std::string>& names) = 0;
};

} // namespace vm
