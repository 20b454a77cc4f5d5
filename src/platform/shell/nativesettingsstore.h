#pragma once

#include "core/shell/settingsstore.h"

#include <QString>

#include <memory>

class QSettings;

namespace vm {

// The settings store of the current user in the system's own format: the
// registry key Software\Brisko\Vormatic on Windows, ~/.config/Brisko/Vormatic.conf
// elsewhere. Subkeys become groups ("Windows/Main").
class NativeSettingsStore : public SettingsStore {
public:
    NativeSettingsStore();
    // A store in an INI file of its own (tests, a portable setup).
    explicit NativeSettingsStore(const QString& iniFile);
    ~NativeSettingsStore() override;

    std::optional<std::int32_t> readInteger(std::string_view subkey, std::string_view name) const override;
    std::optional<std::string> readString(std::string_view subkey, std::string_view name) const override;
    std::optional<bool> readBool(std::string_view subkey, std::string_view name) const override;

    void writeInteger(std::string_view subkey, std::string_view name, std::int32_t value) override;
    void writeString(std::string_view subkey, std::string_view name, std::string_view value) override;
    void writeBool(std::string_view subkey, std::string_view name, bool value) override;

    bool flush() override;

    // Where the values live (a file path, or the registry path on Windows).
    QString location() const;

private:
    static QString keyOf(std::string_view subkey, std::string_view name);

    std::unique_ptr<QSettings> mSettings;
};

} // namespace vm
