#pragma once

#include <QString>

// One column of a table definition: name, ODBC SQL type code, whether it
// belongs to the primary key and whether it may hold NULL. No length,
// precision or default: the data source's type name decides those.
class CFieldDefn
{
public:
    CFieldDefn(const QString& name, int sqlType, bool key, bool nullable);

    const QString& GetName() const { return m_name; }
    int GetType() const { return m_sqlType; }
    bool IsKey() const { return m_key; }
    bool IsNullable() const { return m_nullable; }
    void SetKey(bool key) { m_key = key; }

private:
    QString m_name;
    int m_sqlType;
    bool m_key;
    bool m_nullable;
};
