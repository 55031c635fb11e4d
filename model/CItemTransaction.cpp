/*
 * One flag tracks whether the level is open. Commit and Rollback clear it before calling the
 * database, so a level ends at most once, whatever the outcome.
 */
#include "model/CItemTransaction.h"

#include "db/CDataSources.h"

CItemTransaction::CItemTransaction(uint8_t dataSource)
    : m_pDatabase(GetDataSources()->GetDatabase(dataSource))
    , m_bActive(m_pDatabase && m_pDatabase->BeginTrans())
{
}

CItemTransaction::~CItemTransaction()
{
    Rollback();
}

bool CItemTransaction::Commit()
{
    if (!m_bActive)
        return false;
    m_bActive = false;
    return m_pDatabase->CommitTrans();
}

void CItemTransaction::Rollback()
{
    if (!m_bActive)
        return;
    m_bActive = false;
    m_pDatabase->Rollback();
}
