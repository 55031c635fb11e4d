#pragma once

#include <QString>
#include <QtGlobal>

// One column value of a query row. The reader asks the driver for a 64-bit
// integer, a double or a UTF-16 text by the column's described type, so a
// count typed BIGINT reads as its number. The conversions are the system's
// rules for reading a column.
class CDBVariant
{
public:
    enum Type {
        Null,     // SQL NULL, or no value at all (a scalar query without a row)
        Integer,  // integer column types
        Boolean,  // SQL_BIT
        Double,   // floating point, DECIMAL and NUMERIC
        Text,     // character types
        Other     // date, time, binary and anything else: not read
    };

    CDBVariant() = default;
    static CDBVariant FromInteger(qint64 value);
    static CDBVariant FromBoolean(bool value);
    static CDBVariant FromDouble(double value);
    static CDBVariant FromText(const QString& value);
    static CDBVariant OfType(Type type);

    Type GetType() const { return m_type; }
    bool IsNull() const { return m_type == Null; }
    void Clear() { *this = CDBVariant(); }

    // Integer as is, double truncated toward zero (clamped to the range of
    // int), every other type 0.
    int ToInt() const;
    qint64 ToInt64() const;
    // Integer or double; every other type 0.0.
    double ToDouble() const;
    // The text of a text value, otherwise the empty string.
    QString ToText() const;
    // The value of a boolean column (0 or 1); only for the queries that take it.
    bool GetBoolean() const { return m_type == Boolean && m_integer != 0; }

private:
    Type m_type = Null;
    qint64 m_integer = 0;
    double m_double = 0.0;
    QString m_text;
};
