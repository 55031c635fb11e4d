/*
 * Builds tagged column values and converts them without failing: a type that does not fit a
 * conversion yields 0, 0.0 or an empty text. The factories set the tag and the one member that
 * belongs to it. ToInt narrows the result of ToInt64, so both share the handling of doubles.
 */
#include "db/CDBVariant.h"

#include <algorithm>
#include <cmath>
#include <limits>

CDBVariant CDBVariant::FromInteger(qint64 value)
{
    CDBVariant v;
    v.m_type = Integer;
    v.m_integer = value;
    return v;
}

CDBVariant CDBVariant::FromBoolean(bool value)
{
    CDBVariant v;
    v.m_type = Boolean;
    v.m_integer = value ? 1 : 0;
    return v;
}

CDBVariant CDBVariant::FromDouble(double value)
{
    CDBVariant v;
    v.m_type = Double;
    v.m_double = value;
    return v;
}

CDBVariant CDBVariant::FromText(const QString& value)
{
    CDBVariant v;
    v.m_type = Text;
    v.m_text = value;
    return v;
}

CDBVariant CDBVariant::OfType(Type type)
{
    CDBVariant v;
    v.m_type = type;
    return v;
}

qint64 CDBVariant::ToInt64() const
{
    switch (m_type) {
    case Integer:
        return m_integer;
    case Double: {
        // Converting a double outside the range is undefined, so clamp first.
        constexpr double lowest = double(std::numeric_limits<qint64>::min());
        constexpr double highest = 9223372036854774784.0; // largest double below 2^63
        // clamp would let NaN through, because comparisons with it are false.
        if (std::isnan(m_double))
            return 0;
        return qint64(std::trunc(std::clamp(m_double, lowest, highest)));
    }
    // A Boolean ends here too and reads as 0; GetBoolean is its reader.
    default:
        return 0;
    }
}

int CDBVariant::ToInt() const
{
    // Both steps clamp: 3e9 becomes 2147483647, and -2.7 becomes -2.
    const qint64 value = ToInt64();
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

double CDBVariant::ToDouble() const
{
    switch (m_type) {
    case Integer:
        return double(m_integer);
    case Double:
        return m_double;
    default:
        return 0.0;
    }
}

QString CDBVariant::ToText() const
{
    return m_type == Text ? m_text : QString();
}
