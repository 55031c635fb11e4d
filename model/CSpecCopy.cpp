// Copying a specification into another data source, with the sieves and
// fluids that the target lacks.
#include "model/CSpec.h"

#include "model/CHeaderItemCopy.h"
#include "model/CItemFactory.h"
#include "model/CItemTransaction.h"

bool CSpec::CopyMissing(CItem& dependency, uint8_t targetDataSource, bool bFailOnMissing,
                        bool bCopyMissing, bool bReplace)
{
    const std::unique_ptr<CItem> inTarget =
        CItemFactory::Create(dependency.GetKind(), targetDataSource, dependency.GetId(), false);
    if (inTarget && inTarget->LoadDetails())
        return true;
    if (bFailOnMissing && !bCopyMissing)
        return false;
    if (!bCopyMissing && !AskCopyMissing(dependency.GetName()))
        return false;
    int32_t copiedId = 0;
    return dependency.CopyToDataSource(targetDataSource, false, &copiedId, bCopyMissing, bReplace);
}

bool CSpec::CopyToDataSource(uint8_t targetDataSource, bool bFailOnMissing, int32_t* pNewId,
                             bool bCopyMissing, bool bReplace)
{
    *pNewId = GetId();
    if (targetDataSource == m_nDataSource)
        return Save();
    if (!LoadDetailsIfDue())
        return false;
    PrepareSieves();

    CSpec copy(targetDataSource, GetId(), false);
    if (copy.LoadDetails() && !bReplace
        && !CHeaderItemCopy::TakeReplaceAnswer(AskReplaceInTarget(copy.GetName()), copy, pNewId))
        return false;
    // The copy keeps its folder and custom fields of the target and takes
    // the source's limits.
    copy.ClearContents();
    copy.SetDetailsModified(true);

    CItemTransaction transaction(targetDataSource);
    if (!transaction.IsActive())
        return false;
    for (int i = 0; i < m_fluids.GetSize(); ++i) {
        CItem& fluid = *m_fluids.GetAt(i);
        if (!CopyMissing(fluid, targetDataSource, bFailOnMissing, bCopyMissing, bReplace))
            return false;
        copy.AddFluid(fluid.GetId(), m_fluidMax[i], m_fluidMin[i], m_fluidSpecTypes[i]);
    }
    for (int i = 0; i < m_sieves.GetSize(); ++i) {
        CItem& sieve = *m_sieves.GetAt(i);
        if (!CopyMissing(sieve, targetDataSource, bFailOnMissing, bCopyMissing, bReplace))
            return false;
        copy.AddSieve(sieve.GetId(), m_sieveMax[i], m_sieveMin[i]);
    }
    copy.SetName(GetName());
    return copy.Save() && transaction.Commit();
}
