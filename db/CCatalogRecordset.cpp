#include "db/CCatalogRecordset.h"

#include "db/CODBCText.h"

#include <sqlext.h>

CCatalogRecordset::CCatalogRecordset(CODBCDatabase* db)
    : m_recordset(db)
{
}

void CCatalogRecordset::Open()
{
    m_recordset.Open([this](SQLHSTMT statement) {
        SQLRETURN rc;
        do
            rc = Call(statement);
        while (rc == SQL_STILL_EXECUTING);
        return rc;
    });
    ReadRowIfAny();
}

void CCatalogRecordset::MoveNext()
{
    m_recordset.MoveNext();
    ReadRowIfAny();
}

void CCatalogRecordset::ReadRowIfAny()
{
    if (!m_recordset.IsEOF())
        ReadRow();
}

QString CCatalogRecordset::Text(short column) const
{
    return m_recordset.GetFieldValue(short(column - 1)).ToText();
}

int CCatalogRecordset::Int(short column) const
{
    return m_recordset.GetFieldValue(short(column - 1)).ToInt();
}

CCatalogRecordset::Name::Name(const QString& text)
    : m_text(CODBCText::Wide(text))
{
}

SQLWCHAR* CCatalogRecordset::Name::Data()
{
    return m_text.empty() ? nullptr : CODBCText::Pointer(m_text);
}

SQLSMALLINT CCatalogRecordset::Name::Length() const
{
    return m_text.empty() ? 0 : SQLSMALLINT(m_text.size());
}
