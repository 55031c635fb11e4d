#include "tests/model/TestItem.h"

#include "db/CDataSources.h"

#include "platform/CArchive.h"

namespace kivtest {

namespace {

template <uint8_t Kind>
std::unique_ptr<CArchiveObject> MakeObject()
{
    if constexpr (Kind == KindSieve)
        return std::make_unique<CTestSieve>(0, 0, false);
    else
        return std::make_unique<CTestItem>(Kind, 0, 0, false);
}

template <uint8_t Kind>
std::unique_ptr<CItem> MakeItem(uint8_t dataSource, int32_t id, bool bNew)
{
    if constexpr (Kind == KindSieve)
        return std::make_unique<CTestSieve>(dataSource, id, bNew);
    else
        return std::make_unique<CTestItem>(Kind, dataSource, id, bNew);
}

const CArchiveClass kClasses[] = {
    { "CTestSample", 1, MakeObject<1> }, { "CTestMix", 1, MakeObject<2> },
    { "CTestSpec", 1, MakeObject<3> },   { "CTestOther", 1, MakeObject<4> },
    { "CTestSieve", 2, MakeObject<5> },
};

constexpr CItemFactory::Maker kMakers[] = { MakeItem<1>, MakeItem<2>, MakeItem<3>, MakeItem<4>,
                                            MakeItem<5> };

} // namespace

const CArchiveClass& CTestItem::ClassOfKind(uint8_t kind)
{
    return kClasses[kind - 1];
}

QString CTestItem::HeaderColumns() const
{
    return GetDataSources()->GetItemNameColumn(GetDataSource(), m_kind);
}

bool CTestItem::LoadHeader()
{
    ++headerLoads;
    if (!storedExists)
        return false;
    SetName(storedName);
    SetGroupId(storedGroup);
    m_bHeaderLoaded = true;
    SetModified(false);
    return true;
}

bool CTestItem::LoadDetails()
{
    ++detailsLoads;
    if (!LoadHeader())
        return false;
    SetDetailsModified(false);
    SetNew(false);
    m_bDetailsLoaded = true;
    return true;
}

void CTestSieve::Serialize(CArchive& ar)
{
    CItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<float>(m_size);
    } else {
        float size = 0.0f;
        ar >> size;
        m_size = size;
    }
}

TestKinds::TestKinds()
{
    for (uint8_t kind = 1; kind <= 5; ++kind)
        m_previous[kind] = CItemFactory::Register(kind, { &kClasses[kind - 1], kMakers[kind - 1] });
}

TestKinds::~TestKinds()
{
    for (uint8_t kind = 1; kind <= 5; ++kind)
        CItemFactory::Register(kind, m_previous[kind]);
}

} // namespace kivtest
