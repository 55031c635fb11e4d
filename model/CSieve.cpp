#include "model/CSieve.h"

#include "model/CItemFactory.h"
#include "model/RequireFinite.h"
#include "platform/CArchive.h"
#include "platform/UserPreferences.h"

#include <charconv>

const CArchiveClass CSieve::s_class("CSieve", CArchiveClass::VERSIONABLE_SCHEMA | 2,
    [] { return std::unique_ptr<CArchiveObject>(new CSieve(0, 0, false)); });

namespace {

const CItemFactory::Registration s_kind(KindSieve, &CSieve::s_class,
    [](uint8_t dataSource, int32_t id, bool bNew) -> std::unique_ptr<CItem> {
        return std::make_unique<CSieve>(dataSource, id, bNew);
    });

// The file keeps sizes in single precision: a size read back is the
// shortest decimal that the float stands for (0.075, not 0.07500000298).
double FromFileSize(float size)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, size);
    double value = size;
    std::from_chars(text, written.ptr, value);
    return value;
}

} // namespace

CSieve::CSieve(uint8_t dataSource, int32_t id, bool bNew)
    : CHeaderItem(dataSource, id, bNew)
{
}

CSieve::CSieve(const CSieve& other)
    : CHeaderItem(other)
    , m_fSize(other.m_fSize)
    , m_strMeshName(other.m_strMeshName)
    , m_strMetricName(other.m_strMetricName)
{
}

std::unique_ptr<CItem> CSieve::Clone() const
{
    return std::make_unique<CSieve>(*this);
}

bool CSieve::IsValid()
{
    LoadHeaderIfDue();
    if (m_fSize <= 0.0)
        return false;
    return CItem::IsValid();
}

void CSieve::SetName(const QString& name)
{
    SetMetricName(name);
    CItem::SetName(name);
}

QString CSieve::GetName()
{
    return UseMetricSieveNames() ? GetMetricName() : GetMeshName();
}

double CSieve::GetSize()
{
    LoadHeaderIfDue();
    return m_fSize;
}

void CSieve::SetSize(double mm)
{
    if (IsChange(m_fSize, mm)) {
        SetModified(true);
        m_fSize = mm;
    }
    if (!HasMeshNames())
        SetMeshName(GetMeshNameForSize(mm));
}

QString CSieve::GetMetricName()
{
    LoadHeaderIfDue();
    return m_strMetricName;
}

QString CSieve::GetMeshName()
{
    LoadHeaderIfDue();
    return m_strMeshName;
}

void CSieve::SetMetricName(const QString& name)
{
    if (name != m_strMetricName)
        SetModified(true);
    m_strMetricName = name;
}

void CSieve::SetMeshName(const QString& name)
{
    if (name != m_strMeshName)
        SetModified(true);
    m_strMeshName = name;
}

void CSieve::Serialize(CArchive& ar)
{
    const uint32_t schema = ar.IsLoading() ? ar.GetObjectSchema() : s_class.GetSchema();
    CItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << float(m_fSize) << m_strMetricName << m_strMeshName;
        return;
    }
    float size = 0.0f;
    ar >> size;
    RequireFinite(double(size));
    m_fSize = FromFileSize(size);
    if (schema == 2) {
        ar >> m_strMetricName >> m_strMeshName;
    } else if (schema == 1) {
        // Written before the sieve had two names.
        m_strMetricName = m_strName;
        m_strMeshName = GetMeshNameForSize(m_fSize);
    }
}
