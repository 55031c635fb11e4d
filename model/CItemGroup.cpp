#include "model/CItemGroup.h"

#include "db/CDataSources.h"
#include "db/CRecordset.h"
#include "platform/CArchive.h"

const CArchiveClass CItemGroup::s_class("CItemGroup", 1,
                                        [] { return std::unique_ptr<CArchiveObject>(new CItemGroup); });

CItemGroup::CItemGroup(uint8_t dataSource, uint8_t kind, uint8_t groupId)
    : m_nKind(kind)
    , m_nGroupId(groupId)
    , m_nDataSource(dataSource)
{
}

void CItemGroup::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nGroupId << GetName() << m_nKind;
        return;
    }
    ar >> m_nGroupId >> m_strName >> m_nKind;
    m_nDataSource = 0;
    m_bNameLoaded = true;
}

QString CItemGroup::GetName()
{
    // A folder of no data source holds the name it was read or built with.
    if (m_bNameLoaded || m_nDataSource == 0)
        return m_strName;
    QString groupTable, memberTable, idColumn, nameColumn;
    CDataSources::GetGroupTables(m_nKind, groupTable, memberTable, idColumn, nameColumn);
    CDBVariant name;
    m_bNameLoaded = GetDataSources()->RunScalar(m_nDataSource,
                                                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                                    .arg(nameColumn, groupTable, idColumn)
                                                    .arg(m_nGroupId),
                                                &name);
    m_strName = name.ToText();
    return m_strName;
}

bool CItemGroup::Save()
{
    CDataSources* sources = GetDataSources();
    if (!sources->EnsureConnected(m_nDataSource))
        return false;
    QString groupTable, memberTable, idColumn, nameColumn;
    CDataSources::GetGroupTables(m_nKind, groupTable, memberTable, idColumn, nameColumn);
    bool exists = false;
    try {
        CRecordset rs(sources->GetDatabase(m_nDataSource));
        rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = %3")
                    .arg(idColumn, groupTable)
                    .arg(m_nGroupId));
        exists = !rs.IsEOF();
    } catch (const CDBException& e) {
        ReportDBException(e);
        return false;
    }
    if (exists)
        return sources->ExecuteSQL(m_nDataSource,
                                   QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = %4")
                                       .arg(groupTable, nameColumn, idColumn)
                                       .arg(m_nGroupId),
                                   { m_strName });
    // The name held, not one read first.
    return InsertRow(m_nDataSource, m_strName);
}

bool CItemGroup::Insert(uint8_t dataSource)
{
    return InsertRow(dataSource, GetName());
}

bool CItemGroup::InsertRow(uint8_t dataSource, const QString& name) const
{
    QString groupTable, memberTable, idColumn, nameColumn;
    CDataSources::GetGroupTables(m_nKind, groupTable, memberTable, idColumn, nameColumn);
    return GetDataSources()->ExecuteSQL(dataSource,
                                        QStringLiteral("INSERT INTO %1 (%2,%3) VALUES (%4,?)")
                                            .arg(groupTable, idColumn, nameColumn)
                                            .arg(m_nGroupId),
                                        { name });
}
