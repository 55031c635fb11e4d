#pragma once

#include <QString>

// The per-user class registry: keys such as
// "CLSID\{...}\InprocServer32", each with a default value (name "") and
// named values, as the platform's COM keeps them for its classes.
//
// The file is KIV_COM_REGISTRY when that is set (tests point it at a
// temporary file), else "classes.ini" in the user's configuration folder of
// the organisation, beside the program's settings. Everything runs on the
// GUI thread; writers in other processes are serialised by QSettings' lock.
class CClassRegistry
{
public:
    static QString FilePath();

    // A null string when the key or the value does not exist.
    static QString Value(const QString& key, const QString& name = {});
    // Creates the key and its parents as needed. False when the file could
    // not be written.
    static bool SetValue(const QString& key, const QString& name, const QString& value);
    // Removes the key with every value and subkey below it.
    static bool RemoveKey(const QString& key);
};
