#include "platform/CProfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace {

// QSettings takes "/" and "\" as group separators, so section and value
// names escape them (and the escape character itself) to stay one level
// deep. An empty name, the unnamed value, is stored as a lone "%".
// Case, spaces and non-ASCII need nothing: Qt's INI writer keeps case and
// escapes the rest itself.
QString Encoded(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("%");
    QString out;
    out.reserve(name.size());
    for (const QChar ch : name) {
        switch (ch.unicode()) {
        case '%': out += QLatin1String("%25"); break;
        case '/': out += QLatin1String("%2F"); break;
        case '\\': out += QLatin1String("%5C"); break;
        default: out += ch;
        }
    }
    return out;
}

QString Decoded(const QString& stored)
{
    if (stored == QLatin1String("%"))
        return {};
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QStringView code = QStringView(stored).mid(i, 3);
        if (code == QLatin1String("%25")) out += QLatin1Char('%');
        else if (code == QLatin1String("%2F")) out += QLatin1Char('/');
        else if (code == QLatin1String("%5C")) out += QLatin1Char('\\');
        else { out += stored[i]; continue; }
        i += 2;
    }
    return out;
}

QString Path(const QString& section, const QString& key)
{
    return Encoded(section) + QLatin1Char('/') + Encoded(key);
}

QString Organisation()
{
    const QString name = QCoreApplication::organizationName();
    return name.isEmpty() ? QStringLiteral(KIV_ORGANIZATION) : name;
}

// A fresh object per call picks up the organisation set at start-up and
// writes each change when it goes out of scope; Qt shares the parsed file
// between instances, so this stays cheap. Only the user's own file counts:
// system-wide fallbacks would show through removed values and array entries.
std::unique_ptr<QSettings> Settings()
{
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                Organisation(), QStringLiteral("KIV"));
    settings->setFallbacksEnabled(false);
    return settings;
}

QVariant Value(const QString& section, const QString& key)
{
    return Settings()->value(Path(section, key));
}

} // namespace

int CProfile::GetInt(const QString& section, const QString& key, int defaultValue)
{
    bool ok = false;
    const int value = Value(section, key).toInt(&ok);
    return ok ? value : defaultValue;
}

void CProfile::WriteInt(const QString& section, const QString& key, int value)
{
    Settings()->setValue(Path(section, key), value);
}

QString CProfile::GetString(const QString& section, const QString& key,
                            const QString& defaultValue)
{
    const QVariant value = Value(section, key);
    return value.isValid() ? value.toString() : defaultValue;
}

void CProfile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Settings()->setValue(Path(section, key), value);
}

bool CProfile::Contains(const QString& section, const QString& key)
{
    return Settings()->contains(Path(section, key));
}

void CProfile::RemoveValue(const QString& section, const QString& key)
{
    Settings()->remove(Path(section, key));
}

QStringList CProfile::Keys(const QString& section)
{
    const auto settings = Settings();
    settings->beginGroup(Encoded(section));
    QStringList keys;
    for (const QString& stored : settings->childKeys())
        keys << Decoded(stored);
    return keys;
}

QList<QVariantMap> CProfile::GetArray(const QString& section)
{
    const auto settings = Settings();
    QList<QVariantMap> entries;
    const int count = settings->beginReadArray(Encoded(section));
    for (int i = 0; i < count; ++i) {
        settings->setArrayIndex(i);
        QVariantMap entry;
        for (const QString& stored : settings->childKeys())
            entry.insert(Decoded(stored), settings->value(stored));
        entries << entry;
    }
    settings->endArray();
    return entries;
}

void CProfile::WriteArray(const QString& section, const QList<QVariantMap>& entries)
{
    const auto settings = Settings();
    // beginWriteArray keeps entries and values beyond what is written now.
    settings->remove(Encoded(section));
    settings->beginWriteArray(Encoded(section), int(entries.size()));
    for (int i = 0; i < int(entries.size()); ++i) {
        settings->setArrayIndex(i);
        for (auto it = entries[i].cbegin(); it != entries[i].cend(); ++it)
            settings->setValue(Encoded(it.key()), it.value());
    }
    settings->endArray();
}

QString CProfile::FilePath()
{
    return Settings()->fileName();
}

QString CProfile::Folder()
{
    return QFileInfo(FilePath()).absolutePath();
}

void CProfile::Flush()
{
    Settings()->sync();
}
