#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// Where the program keeps its settings: named values in a key and its subkeys
// (the current user's registry key on Windows, a configuration file elsewhere).
// A subkey is a path below the program's key with '/' between its parts
// ("Windows/Main"); the empty subkey is the key itself. Strings are UTF-8.
//
// Every value is kept as text where the store has no types of its own, so a
// reader must say when a value cannot be read as the type asked for: the read
// functions return nothing both for a missing value and for one that does not
// parse.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::optional<std::int32_t> readInteger(std::string_view subkey, std::string_view name) const = 0;
    virtual std::optional<std::string> readString(std::string_view subkey, std::string_view name) const = 0;
    virtual std::optional<bool> readBool(std::string_view subkey, std::string_view name) const = 0;

    virtual void writeInteger(std::string_view subkey, std::string_view name, std::int32_t value) = 0;
    virtual void writeString(std::string_view subkey, std::string_view name, std::string_view value) = 0;
    virtual void writeBool(std::string_view subkey, std::string_view name, bool value) = 0;

    // Makes the written values permanent; false when the store could not be written.
    virtual bool flush() = 0;
};

// The text forms every store accepts: an integer is decimal with an optional
// sign and must fit 32 bits; a boolean is "true"/"false" (any letter case) or
// an integer, non-zero meaning true. Nothing for any other text.
std::optional<std::int32_t> parseSettingInteger(std::string_view text);
std::optional<bool> parseSettingBool(std::string_view text);

} // namespace vm
