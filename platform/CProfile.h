#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The per-user settings profile (INI file through QSettings), organised as
// the program's sections ("Settings", "DataSources", ...) with named values.
// Integers and texts are read with their default at the point of use.
// Keys are case-sensitive. Everything runs on the GUI thread.
class CProfile
{
public:
    static int GetInt(const QString& section, const QString& key, int defaultValue);
    static void WriteInt(const QString& section, const QString& key, int value);
    static QString GetString(const QString& section, const QString& key,
                             const QString& defaultValue = {});
    static void WriteString(const QString& section, const QString& key, const QString& value);
    static bool Contains(const QString& section, const QString& key);
    static void RemoveValue(const QString& section, const QString& key);
    static QStringList Keys(const QString& section);

    // An ordered array of entries in a section (the data-source list), each
    // entry a map of value names to values. Writing replaces the whole array.
    static QList<QVariantMap> GetArray(const QString& section);
    static void WriteArray(const QString& section, const QList<QVariantMap>& entries);

    // The settings file, and the folder it lives in (the secret key sits
    // beside it).
    static QString FilePath();
    static QString Folder();

    // Writes pending changes to the file.
    static void Flush();
};
