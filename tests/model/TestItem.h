#pragma once

#include "model/CItem.h"
#include "model/CItemArray.h"
#include "model/CItemFactory.h"
#include "model/ISieveSize.h"
#include "platform/CArchiveClass.h"

#include <QString>
#include <array>
#include <memory>

namespace kivtest {

// A minimal item of any kind for the item base's tests. Its "stored" header
// is what LoadHeader finds; it counts its loads. Kind 5 objects are
// CTestSieve, which also has a size. File form: the common part, then (for
// sieves) the size as a float.
class CTestItem : public CItem
{
public:
    CTestItem(uint8_t kind, uint8_t dataSource, int32_t id, bool bNew)
        : CItem(dataSource, id, bNew), m_kind(kind)
    {
    }

    static const CArchiveClass& ClassOfKind(uint8_t kind);

    const CArchiveClass& GetArchiveClass() const override { return ClassOfKind(m_kind); }
    std::unique_ptr<CItem> Clone() const override { return std::make_unique<CTestItem>(*this); }
    bool DeleteRemovedFields() override { return false; }
    double GetDryFraction() override { return 1.0; }
    double GetFluidFraction() override { return 0.0; }
    double GetCost() override { return 0.0; }
    bool SaveField(int) override { return false; }
    bool HasGrading() const override { return false; }
    uint8_t GetKind() const override { return m_kind; }
    bool Save() override { return false; }
    bool CopyToDataSource(uint8_t, bool, int32_t*, bool, bool) override { return false; }
    bool LoadDetails() override;
    bool Delete(bool) override { return false; }
    CItemArray GetUsers() override { return {}; }
    CItemArray GetDependencies() override { return {}; }
    bool LoadHeader() override;
    // A header row of the test item is its name alone, from the kind's
    // table, so that the lists can read it with the list.
    QString HeaderColumns() const override;
    void TakeHeaderValues(const std::vector<CDBVariant>& values) override { SetName(values.at(0).ToText()); }

    // What the header load finds; false: the row is missing.
    bool storedExists = true;
    QString storedName = QStringLiteral("stored");
    uint8_t storedGroup = 0;
    int headerLoads = 0;
    int detailsLoads = 0;

    using CItem::AskCopyMissing;
    using CItem::AskReplaceInTarget;
    using CItem::m_bDetailsLoaded;
    using CItem::m_bHeaderLoaded;

private:
    uint8_t m_kind;
};

class CTestSieve : public CTestItem, public ISieveSize
{
public:
    CTestSieve(uint8_t dataSource, int32_t id, bool bNew, double size = 0.0)
        : CTestItem(KindSieve, dataSource, id, bNew), m_size(size)
    {
    }
    std::unique_ptr<CItem> Clone() const override { return std::make_unique<CTestSieve>(*this); }
    double GetSize() override { return m_size; }
    ISieveSize* AsSieveSize() override { return this; }
    void Serialize(CArchive& ar) override;

private:
    double m_size;
};

// Stands in the test items for kinds 1 to 5 for its lifetime.
class TestKinds
{
public:
    TestKinds();
    ~TestKinds();
    TestKinds(const TestKinds&) = delete;
    TestKinds& operator=(const TestKinds&) = delete;

private:
    std::array<CItemFactory::Kind, 6> m_previous;
};

} // namespace kivtest
