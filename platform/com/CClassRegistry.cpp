/*
 * Keeps class registrations in an INI file by turning a backslash-separated key and a value name
 * into one settings path. Each read or write opens its own QSettings on FilePath(), so callers
 * share no object, only the file.
 */
#include "platform/com/CClassRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Registry keys separate with backslashes, settings keys with slashes; the
// default value of a key is stored under the name ".".
QString SettingsKey(const QString& key, const QString& name = {})
{
    // For example, key "A\B" with an empty name becomes "A/B/.", and with the name "N" it becomes
    // "A/B/N".
    QString path = QString(key).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral(".") : name);
}

bool Written(QSettings& settings)
{
    // setValue and remove only change memory; a failed write shows in status() once sync() has
    // tried it.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

QString CClassRegistry::FilePath()
{
    const QString overridden = qEnvironmentVariable("KIV_COM_REGISTRY");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/" KIV_ORGANIZATION "/classes.ini");
}

QString CClassRegistry::Value(const QString& key, const QString& name)
{
    QSettings settings(FilePath(), QSettings::IniFormat);
    const QVariant value = settings.value(SettingsKey(key, name));
    return value.isValid() ? value.toString() : QString();
}

bool CClassRegistry::SetValue(const QString& key, const QString& name, const QString& value)
{
    QDir().mkpath(QFileInfo(FilePath()).absolutePath());
    QSettings settings(FilePath(), QSettings::IniFormat);
    settings.setValue(SettingsKey(key, name), value);
    return Written(settings);
}

bool CClassRegistry::RemoveKey(const QString& key)
{
    QSettings settings(FilePath(), QSettings::IniFormat);
    // No value name is appended, so QSettings drops the whole group; with "/." only the default
    // value would go.
    settings.remove(QString(key).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return Written(settings);
}
