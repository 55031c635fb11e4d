#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the ODBC driver manager offers for a new data source: the DSNs of
// the user and the system, and the installed drivers. Read afresh at each
// call; an environment that cannot be made gives empty lists.
class CDriverManager
{
public:
    struct Entry
    {
        QString name;        // the DSN
        QString description; // the DSN's driver
    };

    static QList<Entry> GetDataSourceNames();
    // The drivers' names, as DRIVER= takes them.
    static QStringList GetDrivers();
    // A driver that keeps a database in one file named by "Database=".
    static bool IsFileDriver(const QString& driver);
};
