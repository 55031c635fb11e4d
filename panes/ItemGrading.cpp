/*
 * Reads specifications and sieve sizes through the item's runtime type, so callers need not know
 * which kind they hold.
 */
#include "panes/ItemGrading.h"

#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSieve.h"
#include "model/CSpec.h"
#include "model/ISieveSize.h"

CSpec* GetChosenSpec(CItem* item, int index)
{
    if (!item || index < 0)
        return nullptr;
    // The static_cast is unchecked and relies on the list holding only CSpec objects.
    if (auto* sample = dynamic_cast<CSample*>(item))
        return index < sample->GetSpecCount() ? static_cast<CSpec*>(sample->GetSpec(index))
                                              : nullptr;
    if (auto* mix = dynamic_cast<CMix*>(item))
        return index < mix->GetSpecList()->GetSize() ? static_cast<CSpec*>(mix->GetSpec(index))
                                                     : nullptr;
    return nullptr;
}

double GetSieveSize(CItem* sieve)
{
    // The sieve must not be null; an item without a sieve size gives 0.0.
    ISieveSize* size = sieve->AsSieveSize();
    return size ? size->GetSize() : 0.0;
}
