#pragma once

#include <QString>

class CDataSources;

// The program's own data source "Local": a SQLite file kiv.db in the
// user's data folder, reached through the SQLite ODBC driver, which creates
// the file on first connect.
class CLocalDataSource
{
public:
    // The start-up step: loads the list from the settings, then makes sure
    // it holds the local entry and that the entry points at the file.
    // An entry of another driver, or one whose database file exists, is
    // left as it is. Opens no connection. The result is whether the file's
    // folder is there (only when the entry was added) or true.
    static bool Verify(CDataSources& dataSources);

    // <data folder>/kiv.db
    static QString DatabasePath();
    // The connection string of a new local entry.
    static QString ConnectString(const QString& databasePath);
};
