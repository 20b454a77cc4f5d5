/*
 * Adapts QSettings to the SettingsStore interface. keyOf joins subkey and name with '/', so each
 * subkey becomes a QSettings group. Reads accept a value stored as text, which goes through the
 * shared parseSetting parsers, or as a native number, and give nullopt for a missing or unusable
 * value instead of a default. Writes store native Qt types and may stay in memory until flush()
 * syncs them and reports whether that worked. Both constructors own their QSettings through
 * mSettings.
 */
#include "platform/shell/nativesettingsstore.h"

#include "core/shell/programinfo.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <limits>

namespace vm {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isText(const QVariant& v)
{
    const int type = v.typeId();
    // Both string types count as text, so hand-written values go through the same parsers as
    // values read from text.
    return type == QMetaType::QString || type == QMetaType::QByteArray;
}

bool isNumber(const QVariant& v)
{
    const int type = v.typeId();
    return type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong ||
           type == QMetaType::ULongLong;
}

} // namespace

NativeSettingsStore::NativeSettingsStore()
    : mSettings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QString::fromLatin1(kSettingsOrganization),
                                            QString::fromLatin1(kSettingsApplication)))
{
}

// An INI-file store ignores the organization and application names and uses exactly the given
// file.
NativeSettingsStore::NativeSettingsStore(const QString& iniFile)
    : mSettings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

NativeSettingsStore::~NativeSettingsStore() = default;

QString NativeSettingsStore::keyOf(std::string_view subkey, std::string_view name)
{
    // Example: subkey "Windows" and name "Main" give "Windows/Main"; an empty subkey puts "Main"
    // at the top level.
    return subkey.empty() ? fromUtf8(name) : fromUtf8(subkey) + QLatin1Char('/') + fromUtf8(name);
}

std::optional<std::int32_t> NativeSettingsStore::readInteger(std::string_view subkey, std::string_view name) const
{
    const QVariant v = mSettings->value(keyOf(subkey, name));
    // Text such as "42" is parsed; whatever the parser returns, nullopt included, is passed on
    // unchanged.
    if (isText(v))
        return parseSettingInteger(v.toString().toStdString());
    if (isNumber(v)) {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        // A stored number outside the 32-bit range, such as 3000000000, gives nullopt instead of a
        // wrapped value.
        if (ok && n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(n);
    }
    return std::nullopt;
}

std::optional<std::string> NativeSettingsStore::readString(std::string_view subkey, std::string_view name) const
{
    const QVariant v = mSettings->value(keyOf(subkey, name));
    // A key that is not stored gives an invalid QVariant and so nullopt.
    if (!v.isValid())
        return std::nullopt;
    // An unquoted comma in a hand-edited file makes the INI reader split the text; put it back together.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", ")).toStdString();
    if (!v.canConvert<QString>())
        return std::nullopt;
    return v.toString().toStdString();
}

std::optional<bool> NativeSettingsStore::readBool(std::string_view subkey, std::string_view name) const
{
    const QVariant v = mSettings->value(keyOf(subkey, name));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isText(v))
        return parseSettingBool(v.toString().toStdString());
    // Any nonzero number reads as true: 2 gives true, 0 gives false.
    if (isNumber(v))
        return v.toLongLong() != 0;
    return std::nullopt;
}

void NativeSettingsStore::writeInteger(std::string_view subkey, std::string_view name, std::int32_t value)
{
    mSettings->setValue(keyOf(subkey, name), static_cast<int>(value));
}

void NativeSettingsStore::writeString(std::string_view subkey, std::string_view name, std::string_view value)
{
    mSettings->setValue(keyOf(subkey, name), fromUtf8(value));
}

void NativeSettingsStore::writeBool(std::string_view subkey, std::string_view name, bool value)
{
    mSettings->setValue(keyOf(subkey, name), value);
}

bool NativeSettingsStore::flush()
{
    mSettings->sync();
    // sync() writes pending changes and rereads the store; any access or format error leaves a
    // status other than NoError.
    return mSettings->status() == QSettings::NoError;
}

QString NativeSettingsStore::location() const
{
    return mSettings->fileName();
}

} // namespace vm
