#include "model/CHeaderItem.h"

#include "model/CHeaderItemCopy.h"

void CHeaderItem::HeaderTaken()
{
    SetDetailsModified(false);
    SetNew(false);
    m_bDetailsLoaded = true;
}

bool CHeaderItem::CopyToDataSource(uint8_t targetDataSource, bool, int32_t* pNewId, bool, bool bReplace)
{
    return CHeaderItemCopy::Copy(
        *this, targetDataSource, pNewId, bReplace, [](const QString& name) { return AskReplaceInTarget(name); },
        [this](CItem& target) {
            LoadHeaderValuesIfDue();
            CopyHeaderTo(static_cast<CHeaderItem&>(target));
        });
}
