#pragma once

#include "model/CItem.h"
#include "model/CItemArray.h"

namespace kivtest {

// A sample-kind item that stores only its row in kiv_samples, its folder
// and its custom fields, written the way every item class uses the base's
// storage helpers.
class CStoredTestItem : public CItem
{
public:
    CStoredTestItem(uint8_t dataSource, int32_t id, bool bNew) : CItem(dataSource, id, bNew) {}

    const CArchiveClass& GetArchiveClass() const override;
    std::unique_ptr<CItem> Clone() const override { return std::make_unique<CStoredTestItem>(*this); }
    bool DeleteRemovedFields() override { return DeleteRemovedFieldRows(); }
    double GetDryFraction() override { return 1.0; }
    double GetFluidFraction() override { return 0.0; }
    double GetCost() override { return 0.0; }
    bool SaveField(int index) override { return SaveFieldRow(index); }
    bool HasGrading() const override { return true; }
    uint8_t GetKind() const override { return KindSample; }
    bool Save() override;
    bool CopyToDataSource(uint8_t, bool, int32_t*, bool, bool) override { return false; }
    bool LoadDetails() override;
    bool Delete(bool bFailIfUsed) override;
    CItemArray GetUsers() override;
    CItemArray GetDependencies() override { return {}; }
    bool LoadHeader() override { return ReadHeader(); }
    QString HeaderColumns() const override { return QStringLiteral("sample_name"); }
    void TakeHeaderValues(const std::vector<CDBVariant>& values) override { SetName(values.at(0).ToText()); }

    using CItem::m_bDetailsLoaded;
};

} // namespace kivtest
