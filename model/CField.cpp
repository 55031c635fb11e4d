#include "model/CField.h"

#include "platform/CArchive.h"

#include <charconv>

const CArchiveClass CField::s_class("CField", 1,
                                    [] { return std::unique_ptr<CArchiveObject>(new CField); });

namespace {

const QString kDateDigits = QStringLiteral("yyyyMMddHHmmss");

// The value of the digits text[from, from + count) as the C library's date
// reading counts them: each character minus '0', without testing that it is
// a digit; fallback when the text is too short.
int DatePart(const QString& text, int from, int count, int fallback)
{
    if (text.size() < from + count)
        return fallback;
    int value = 0;
    for (int i = from; i < from + count; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return value;
}

} // namespace

CField::CField(int32_t fieldTypeId, uint16_t type, QString name, QString value, bool isSystem)
    : m_strName(std::move(name))
    , m_strValue(std::move(value))
    , m_nType(type)
    , m_bSystem(isSystem)
    , m_nFieldTypeId(fieldTypeId)
{
}

void CField::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nFieldTypeId << m_strName << m_strValue << m_nType
           << static_cast<int32_t>(m_bSystem ? 1 : 0);
        return;
    }
    int32_t system = 0;
    ar >> m_nFieldTypeId >> m_strName >> m_strValue >> m_nType >> system;
    m_bSystem = system != 0;
}

void CField::SetNumberValue(double value)
{
    m_strValue = QString::number(value, 'g', 6);
}

double CField::GetNumberValue() const
{
    // The user's locale must not change how stored numbers read, so this
    // follows atof in the C locale: blanks, an optional sign, then the
    // longest number at the start.
    const QByteArray text = m_strValue.toLatin1();
    const char* begin = text.constData();
    const char* end = begin + text.size();
    while (begin < end && (*begin == ' ' || (*begin >= '\t' && *begin <= '\r')))
        ++begin;
    bool negative = false;
    if (begin < end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    double value = 0.0;
    if (begin < end && *begin != '+' && *begin != '-')
        std::from_chars(begin, end, value, std::chars_format::general);
    return negative ? -value : value;
}

void CField::SetDateValue(const QDateTime& value)
{
    m_strValue = value.toLocalTime().toString(kDateDigits);
}

QDateTime CField::GetDateValue() const
{
    const QDate date(DatePart(m_strValue, 0, 4, 1970), DatePart(m_strValue, 4, 2, 1),
                     DatePart(m_strValue, 6, 2, 1));
    const QTime time(DatePart(m_strValue, 8, 2, 0), DatePart(m_strValue, 10, 2, 0),
                     DatePart(m_strValue, 12, 2, 0));
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::LocalTime);
}

QString CField::GetTypeName() const
{
    switch (m_nType) {
    case Text: return QStringLiteral("Text");
    case Number: return QStringLiteral("Number");
    case Date: return QStringLiteral("Date");
    default: return {};
    }
}

QString CField::GetDisplayValue() const
{
    switch (m_nType) {
    case Text:
    case Number: return m_strValue;
    case Date: return GetDateValue().toString(QStringLiteral("yyyy-MM-dd"));
    default: return {};
    }
}
