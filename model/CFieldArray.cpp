#include "model/CFieldArray.h"

#include "platform/CArchive.h"

#include <algorithm>
#include <utility>

const CArchiveClass CFieldArray::s_class("CFieldArray", 1,
                                         [] { return std::unique_ptr<CArchiveObject>(new CFieldArray); });

CFieldArray::CFieldArray(const CFieldArray& other)
    : CArchiveObject(other)
{
    *this = other;
}

CFieldArray& CFieldArray::operator=(const CFieldArray& other)
{
    if (this == &other)
        return *this;
    m_fields.clear();
    m_fields.reserve(other.m_fields.size());
    for (const auto& field : other.m_fields)
        AddCopy(*field);
    return *this;
}

void CFieldArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObjectArray(m_fields);
        return;
    }
    static const CArchiveClassList fieldClass{ &CField::s_class };
    for (auto& field : ar.ReadObjectArray<CField>(fieldClass))
        m_fields.push_back(std::move(field));
}

void CFieldArray::AddCopy(const CField& field)
{
    m_fields.push_back(std::make_unique<CField>(field));
}

int CFieldArray::Find(const CField& field) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (m_fields[i]->GetName() == field.GetName() && m_fields[i]->GetType() == field.GetType())
            return i;
    return -1;
}

int CFieldArray::FindById(int32_t fieldTypeId) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (m_fields[i]->GetFieldTypeId() == fieldTypeId)
            return i;
    return -1;
}

void CFieldArray::RemoveAt(int i)
{
    m_fields.erase(m_fields.begin() + i);
}

void CFieldArray::Swap(int i, int j)
{
    std::swap(m_fields[i], m_fields[j]);
}

CFieldArray& CFieldArray::operator-=(const CFieldArray& other)
{
    // A copy first, so that a - a empties the array as it should.
    const CFieldArray removed(other);
    for (const auto& field : removed.m_fields) {
        const int i = Find(*field);
        if (i >= 0)
            RemoveAt(i);
    }
    return *this;
}

bool CFieldArray::SaveFieldTypes(uint8_t dataSource) const
{
    return std::all_of(m_fields.begin(), m_fields.end(),
                       [&](const auto& field) { return field->SaveType(dataSource); });
}

bool CFieldArray::AddRequiredFields(uint8_t dataSource, uint8_t kind) const
{
    return std::all_of(m_fields.begin(), m_fields.end(),
                       [&](const auto& field) { return field->AddRequired(dataSource, kind); });
}

bool CFieldArray::RemoveRequiredFields(uint8_t dataSource, uint8_t kind) const
{
    return std::all_of(m_fields.begin(), m_fields.end(),
                       [&](const auto& field) { return field->RemoveRequired(dataSource, kind); });
}
