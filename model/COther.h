#pragma once

#include "model/CHeaderItem.h"
#include "platform/CArchiveClass.h"

// The fluid item ("Fluid" in the user interface): a named fluid such as
// water, bitumen or oil with its unit cost. Samples hold fluid masses, mixes
// take fluids as constituents, specifications set limits on fluid contents;
// all refer to fluids by id. The whole stored fluid is its header: name,
// cost and folder (kiv_others, kiv_other_group_others).
//
// File form (class "COther", schema 1): the common item part, then the cost
// as a double.
class COther : public CHeaderItem
{
public:
    static const CArchiveClass s_class;

    COther(uint8_t dataSource, int32_t id, bool bNew);
    // Copies the cost and every flag; reads nothing.
    COther(const COther& other);

    const CArchiveClass& GetArchiveClass() const override { return s_class; }
    void Serialize(CArchive& ar) override;

    std::unique_ptr<CItem> Clone() const override;
    double GetDryFraction() override { return 0.0; }
    double GetFluidFraction() override { return 1.0; }
    // The unit cost, after the header load when due.
    double GetCost() override;
    uint8_t GetKind() const override { return KindFluid; }
    bool Save() override;
    // Asks about each mix, specification and sample that holds the fluid
    // and removes the fluid from those the user agrees to.
    bool Delete(bool bFailIfUsed) override;
    // The mixes, specifications and samples that hold the fluid.
    CItemArray GetUsers() override;
    bool LoadHeader() override;
    QString HeaderColumns() const override;
    void TakeHeaderValues(const std::vector<CDBVariant>& values) override;

    // A change of 1e-5 or more marks the fluid modified; a smaller one keeps
    // the held cost. Never loads.
    void SetCost(double cost);

protected:
    void CopyHeaderTo(CHeaderItem& target) const override;

private:
    double m_dCost = 0.0;
};
