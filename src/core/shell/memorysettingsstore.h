#pragma once

#include "core/shell/settingsstore.h"

#include <map>
#include <string>

namespace vm {

// A settings store held in memory, with the same text forms as the real one:
// for tests and for runs that must not touch the user's settings.
class MemorySettingsStore : public SettingsStore {
public:
    std::optional<std::int32_t> readInteger(std::string_view subkey, std::string_view name) const override;
    std::optional<std::string> readString(std::string_view subkey, std::string_view name) const override;
    std::optional<bool> readBool(std::string_view subkey, std::string_view name) const override;

    void writeInteger(std::string_view subkey, std::string_view name, std::int32_t value) override;
    void writeString(std::string_view subkey, std::string_view name, std::string_view value) override;
    void writeBool(std::string_view subkey, std::string_view name, bool value) override;

    bool flush() override;

    bool contains(std::string_view subkey, std::string_view name) const;
    void remove(std::string_view subkey, std::string_view name);
    std::size_t size() const { return mValues.size(); }

private:
    static std::string keyOf(std::string_view subkey, std::string_view name);

    std::map<std::string, std::string> mValues;
};

} // namespace vm
