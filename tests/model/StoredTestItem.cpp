#include "tests/model/StoredTestItem.h"

#include "db/CDataSources.h"
#include "db/CRecordset.h"
#include "platform/CArchiveClass.h"

namespace kivtest {

const CArchiveClass& CStoredTestItem::GetArchiveClass() const
{
    static const CArchiveClass s_class("CStoredTestItem", 1, [] {
        return std::unique_ptr<CArchiveObject>(new CStoredTestItem(0, 0, false));
    });
    return s_class;
}

bool CStoredTestItem::LoadDetails()
{
    if (!LoadHeader())
        return false;
    SetDetailsModified(false);
    SetNew(false);
    m_bDetailsLoaded = true;
    return true;
}

bool CStoredTestItem::Save()
{
    return SaveInTransaction([this] {
        CDataSources& sources = *GetDataSources();
        bool exists = false;
        {
            CRecordset rs(GetDatabase());
            rs.Open(QStringLiteral("SELECT sample_name FROM kiv_samples WHERE samples_id = %1")
                        .arg(GetId()));
            exists = !rs.IsEOF();
        }
        const QString sql = exists
            ? QStringLiteral("UPDATE kiv_samples SET sample_name = ? WHERE samples_id = %1")
            : QStringLiteral("INSERT INTO kiv_samples (sample_name, samples_id, gross_wt, cost, "
                             "presieved) VALUES (?, %1, 1.0, 0.0, 'N')");
        if (!sources.ExecuteSQL(m_nDataSource, sql.arg(GetId()), { m_strName }))
            return false;
        if (!SaveGroupRow() || !DeleteRemovedFields())
            return false;
        for (int i = 0; i < m_fields.GetSize(); ++i)
            if (!SaveField(i))
                return false;
        return true;
    });
}

bool CStoredTestItem::Delete(bool bFailIfUsed)
{
    CDataSources& sources = *GetDataSources();
    return DeleteInTransaction(
        bFailIfUsed,
        [&](CItem& user) {
            return sources.ExecuteSQL(m_nDataSource,
                                      QStringLiteral("DELETE FROM kiv_mix_samples WHERE samples_id "
                                                     "= %1 AND mixes_id = %2")
                                          .arg(GetId())
                                          .arg(user.GetId()));
        },
        [&] {
            return sources.ExecuteSQL(m_nDataSource,
                                      QStringLiteral("DELETE FROM kiv_sample_fields WHERE "
                                                     "samples_id = %1")
                                          .arg(GetId()))
                && sources.ExecuteSQL(m_nDataSource,
                                      QStringLiteral("DELETE FROM kiv_samples WHERE samples_id = %1")
                                          .arg(GetId()));
        });
}

CItemArray CStoredTestItem::GetUsers()
{
    CItemArray users;
    try {
        CRecordset rs(GetDatabase());
        rs.Open(QStringLiteral("SELECT mixes_id FROM kiv_mix_samples WHERE samples_id = %1")
                    .arg(GetId()));
        for (; !rs.IsEOF(); rs.MoveNext())
            users.Add(m_nDataSource, KindMix, rs.GetFieldValue(0).ToInt());
    } catch (const CDBException& e) {
        ReportDBException(e);
    }
    return users;
}

} // namespace kivtest
