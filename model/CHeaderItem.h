#pragma once

#include "model/CItem.h"
#include "model/CItemArray.h"

// Base of the reference items whose whole stored content is their header
// (sieves and fluids): no custom fields, no grading, no dependencies, and a
// details load that is the header load. Copied into another data source
// under their own id.
class CHeaderItem : public CItem
{
public:
    bool DeleteRemovedFields() override { return false; }
    bool SaveField(int) override { return false; }
    bool HasGrading() const override { return false; }
    CItemArray GetDependencies() override { return {}; }
    // The header load: a header taken over is the item completely read.
    bool LoadDetails() override { return LoadHeader(); }
    // Keeps the id in the target, so that the items referring to this one
    // find it there. An item of that id in the target is replaced only when
    // the user agrees (or bReplace says so); the answer No keeps it and
    // stores the copy under a new id, written to *pNewId, in its folder. A
    // copy that is new to the target lands in no folder.
    bool CopyToDataSource(uint8_t targetDataSource, bool bFailOnMissing, int32_t* pNewId,
                          bool bCopyMissing, bool bReplace) override;

protected:
    using CItem::CItem;
    CHeaderItem(const CHeaderItem&) = default;

    void HeaderTaken() override;

    // Puts this item's stored values into its object in another data
    // source (of the same class).
    virtual void CopyHeaderTo(CHeaderItem& target) const = 0;
};
