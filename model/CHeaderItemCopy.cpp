#include "model/CHeaderItemCopy.h"

#include "db/CItemIdSource.h"
#include "model/CItem.h"
#include "model/CItemFactory.h"
#include "model/CItemTransaction.h"
#include "platform/CPrompter.h"

bool CHeaderItemCopy::Copy(CItem& item, uint8_t targetDataSource, int32_t* pNewId, bool bReplace,
                           const AskReplace& askReplace, const Assign& assign)
{
    *pNewId = item.GetId();
    if (targetDataSource == item.GetDataSource())
        return item.Save();
    if (item.NeedsDetailsLoad() && !item.LoadDetails())
        return false;
    const std::unique_ptr<CItem> target =
        CItemFactory::Create(item.GetKind(), targetDataSource, item.GetId(), false);
    CItemTransaction transaction(targetDataSource);
    if (!target || !transaction.IsActive())
        return false;
    if (target->LoadDetails() && !bReplace
        && !TakeReplaceAnswer(askReplace(target->GetName()), *target, pNewId))
        return false;
    assign(*target);
    if (!target->Save()) {
        CItem::TellSaveFailed(target->GetName());
        return false;
    }
    return transaction.Commit();
}

bool CHeaderItemCopy::TakeReplaceAnswer(int answer, CItem& target, int32_t* pNewId)
{
    switch (answer) {
    case CPrompter::IDYES:
        return true;
    case CPrompter::IDNO:
        target.SetId(CItemIdSource::Next(target.GetDataSource(), target.GetKind()));
        // Not stored under its new id yet: nothing to read before saving.
        target.SetNew(true);
        *pNewId = target.GetId();
        return true;
    default:
        return false;
    }
}
