/*
 * Keeps settings as text in a map keyed by subkey and name, writing numbers and booleans in text
 * form and reading them back through parseSettingInteger and parseSettingBool, so a value written
 * as one type can be read as another. Nothing is persisted, so flush has nothing to do and reports
 * success.
 */
#include "core/shell/memorysettingsstore.h"

namespace vm {

std::string MemorySettingsStore::keyOf(std::string_view subkey, std::string_view name)
{
    // Subkey "a" and name "b" give "a/b"; an empty subkey gives the bare name.
    std::string key(subkey);
    if (!key.empty())
        key += '/';
    key += name;
    return key;
}

std::optional<std::int32_t> MemorySettingsStore::readInteger(std::string_view subkey, std::string_view name) const
{
    std::optional<std::string> text = readString(subkey, name);
    // A missing entry gives nothing; present text is left to parseSettingInteger.
    return text ? parseSettingInteger(*text) : std::nullopt;
}

std::optional<std::string> MemorySettingsStore::readString(std::string_view subkey, std::string_view name) const
{
    auto it = mValues.find(keyOf(subkey, name));
    if (it == mValues.end())
        return std::nullopt;
    return it->second;
}

std::optional<bool> MemorySettingsStore::readBool(std::string_view subkey, std::string_view name) const
{
    std::optional<std::string> text = readString(subkey, name);
    return text ? parseSettingBool(*text) : std::nullopt;
}

void MemorySettingsStore::writeInteger(std::string_view subkey, std::string_view name, std::int32_t value)
{
    // A write replaces any earlier value under the same key, whatever its type.
    mValues[keyOf(subkey, name)] = std::to_string(value);
}

void MemorySettingsStore::writeString(std::string_view subkey, std::string_view name, std::string_view value)
{
    mValues[keyOf(subkey, name)] = std::string(value);
}

void MemorySettingsStore::writeBool(std::string_view subkey, std::string_view name, bool value)
{
    mValues[keyOf(subkey, name)] = value ? "true" : "false";
}

bool MemorySettingsStore::flush()
{
    return true;
}

bool MemorySettingsStore::contains(std::string_view subkey, std::string_view name) const
{
    return mValues.count(keyOf(subkey, name)) != 0;
}

void MemorySettingsStore::remove(std::string_view subkey, std::string_view name)
{
    mValues.erase(keyOf(subkey, name));
}

} // namespace vm
