#include "model/CItem.h"

#include "db/CItemIdSource.h"
#include "platform/CArchive.h"

#include <cmath>

CItem::CItem(uint8_t dataSource, int32_t id, bool bNew)
    : m_bNew(bNew)
    , m_nDataSource(dataSource)
    , m_nId(id)
{
}

CItem::CItem(const CItem& other)
    : CArchiveObject(other)
    , m_bHeaderLoaded(other.m_bHeaderLoaded)
    , m_fields(other.m_fields)
    , m_bNew(other.m_bNew)
    , m_bDetailsLoaded(other.m_bDetailsLoaded)
    , m_nDataSource(other.m_nDataSource)
    , m_strName(other.m_strName)
    , m_bDetailsModified(other.m_bDetailsModified)
    , m_bModified(other.m_bModified)
    , m_nId(other.m_nId)
    , m_nGroupId(other.m_nGroupId)
{
}

void CItem::Serialize(CArchive& ar)
{
    LoadDetailsIfDue();
    if (ar.IsStoring()) {
        ar << uint8_t(0) << m_nGroupId << m_nId << m_strName;
        m_fields.Serialize(ar);
        return;
    }
    uint8_t dataSource = 0;
    ar >> dataSource >> m_nGroupId >> m_nId >> m_strName;
    m_nDataSource = 0;
    m_bDetailsLoaded = true;
    m_bNew = false;
    SetModified(false);
    SetDetailsModified(false);
    m_fields.RemoveAll();
    m_fields.Serialize(ar);
}

bool CItem::IsValid()
{
    return !GetName().isEmpty();
}

void CItem::SetName(const QString& name)
{
    if (name != m_strName)
        SetModified(true);
    m_strName = name;
}

QString CItem::GetName()
{
    LoadHeaderIfDue();
    return m_strName;
}

void CItem::SetId(int32_t id)
{
    if (id != m_nId) {
        m_bDetailsLoaded = false;
        SetDetailsModified(false);
        SetModified(false);
    }
    m_nId = id;
}

int32_t CItem::GetId() const
{
    if (m_nId == 0)
        m_nId = CItemIdSource::Next(m_nDataSource, GetKind());
    return m_nId;
}

bool CItem::IsSameItem(const CItem* other) const
{
    return m_nDataSource == other->m_nDataSource && GetKind() == other->GetKind()
        && m_nId == other->GetId();
}

uint8_t CItem::GetGroupId()
{
    LoadHeaderIfDue();
    return m_nGroupId;
}

void CItem::SetGroupId(uint8_t groupId)
{
    if (groupId == m_nGroupId)
        return;
    m_nGroupId = groupId;
    SetModified(true);
}

int CItem::GetFieldCount()
{
    LoadHeaderIfDue();
    return m_fields.GetSize();
}

uint16_t CItem::GetFieldType(int i)
{
    LoadHeaderIfDue();
    return m_fields.GetAt(i)->GetType();
}

QString CItem::GetFieldName(int i)
{
    LoadHeaderIfDue();
    return m_fields.GetAt(i)->GetName();
}

QString CItem::GetFieldText(int i)
{
    LoadHeaderIfDue();
    return m_fields.GetAt(i)->GetValue();
}

QDateTime CItem::GetFieldDate(int i)
{
    LoadHeaderIfDue();
    return m_fields.GetAt(i)->GetDateValue();
}

QString CItem::GetFieldDisplayValue(int i)
{
    LoadHeaderIfDue();
    return m_fields.GetAt(i)->GetDisplayValue();
}

int CItem::FindField(const CField& field)
{
    LoadHeaderIfDue();
    return m_fields.Find(field);
}

void CItem::SetFieldText(int i, const QString& text)
{
    CField* field = m_fields.GetAt(i);
    if (text == field->GetValue())
        return;
    SetModified(true);
    field->SetValue(text);
}

void CItem::SetFieldNumber(int i, double value)
{
    CField* field = m_fields.GetAt(i);
    if (!IsChange(field->GetNumberValue(), value))
        return;
    SetModified(true);
    field->SetNumberValue(value);
}

void CItem::SetFieldDate(int i, const QDateTime& value)
{
    CField* field = m_fields.GetAt(i);
    const QDateTime held = field->GetDateValue();
    if (held.isValid() && value.isValid() && held.toSecsSinceEpoch() == value.toSecsSinceEpoch())
        return;
    SetModified(true);
    field->SetDateValue(value);
}

int CItem::AddField(const CField& field)
{
    m_fields.AddCopy(field);
    SetModified(true);
    return m_fields.GetSize() - 1;
}

bool CItem::RemoveFieldAt(int i)
{
    m_fields.RemoveAt(i);
    SetModified(true);
    return true;
}

bool CItem::RemoveFieldById(int32_t fieldTypeId)
{
    const int i = m_fields.FindById(fieldTypeId);
    if (i < 0)
        return false;
    return RemoveFieldAt(i);
}

void CItem::SwapFields(int i, int j)
{
    m_fields.Swap(i, j);
    SetModified(true);
}

bool CItem::IsChange(double held, double value)
{
    return !(std::fabs(held - value) < ChangeTolerance);
}

bool CItem::NeedsHeaderLoad() const
{
    return !m_bHeaderLoaded && !m_bNew && !m_bModified && m_nDataSource != 0;
}

bool CItem::NeedsDetailsLoad() const
{
    return !m_bDetailsLoaded && !m_bNew && !IsModified() && m_nDataSource != 0;
}

void CItem::LoadHeaderIfDue()
{
    if (NeedsHeaderLoad())
        LoadHeader();
}

bool CItem::LoadDetailsIfDue()
{
    return !NeedsDetailsLoad() || LoadDetails();
}
