#include "model/CItemGroupArray.h"

#include "platform/CArchive.h"

const CArchiveClass CItemGroupArray::s_class(
    "CItemGroupArray", 1, [] { return std::unique_ptr<CArchiveObject>(new CItemGroupArray); });

CItemGroupArray::CItemGroupArray(const CItemGroupArray& other)
    : CArchiveObject(other)
{
    *this = other;
}

CItemGroupArray& CItemGroupArray::operator=(const CItemGroupArray& other)
{
    if (this == &other)
        return *this;
    m_groups.clear();
    for (const auto& group : other.m_groups) {
        // A folder of no data source (read from a file) cannot read its name
        // again, so its copy keeps it.
        if (group->GetDataSource() == 0)
            m_groups.push_back(std::make_unique<CItemGroup>(*group));
        else
            Add(group->GetDataSource(), group->GetKind(), group->GetGroupId());
    }
    return *this;
}

void CItemGroupArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObjectArray(m_groups);
        return;
    }
    for (auto& group : ar.ReadObjectArray<CItemGroup>({ &CItemGroup::s_class }))
        m_groups.push_back(std::move(group));
}

void CItemGroupArray::Add(uint8_t dataSource, uint8_t kind, uint8_t groupId)
{
    m_groups.push_back(std::make_unique<CItemGroup>(dataSource, kind, groupId));
}

bool CItemGroupArray::InsertAll(uint8_t dataSource)
{
    for (const auto& group : m_groups)
        if (!group->Insert(dataSource))
            return false;
    return true;
}
