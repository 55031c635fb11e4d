#include "db/CDriverManager.h"

#include "db/CODBCText.h"

#include <sql.h>
#include <sqlext.h>

namespace {

// One environment handle for the length of a listing.
class Environment
{
public:
    Environment()
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_henv))) {
            m_henv = SQL_NULL_HENV;
            return;
        }
        SQLSetEnvAttr(m_henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    }
    ~Environment()
    {
        if (m_henv != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    SQLHENV Get() const { return m_henv; }

private:
    SQLHENV m_henv = SQL_NULL_HENV;
};

// The rows of SQLDataSources or SQLDrivers, which share one calling form.
template <typename Call>
QList<CDriverManager::Entry> List(Call call)
{
    QList<CDriverManager::Entry> entries;
    const Environment env;
    if (env.Get() == SQL_NULL_HENV)
        return entries;
    SQLWCHAR name[512];
    SQLWCHAR description[1024];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(call(env.Get(), direction, name, SQLSMALLINT(std::size(name)), &nameLength,
                              description, SQLSMALLINT(std::size(description)),
                              &descriptionLength))) {
        entries.append({ CODBCText::FromWide(name), CODBCText::FromWide(description) });
        direction = SQL_FETCH_NEXT;
    }
    return entries;
}

} // namespace

QList<CDriverManager::Entry> CDriverManager::GetDataSourceNames()
{
    return List(SQLDataSourcesW);
}

QStringList CDriverManager::GetDrivers()
{
    // SQLDrivers gives the name first and the driver's attributes second.
    QStringList names;
    for (const Entry& driver : List(SQLDriversW))
        names << driver.name;
    return names;
}

bool CDriverManager::IsFileDriver(const QString& driver)
{
    return driver.contains(QLatin1String("SQLite"), Qt::CaseInsensitive);
}
