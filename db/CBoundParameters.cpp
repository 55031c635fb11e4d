#include "db/CBoundParameters.h"

#include "db/CODBCDatabase.h"
#include "db/CODBCText.h"

#include <sqlext.h>

CBoundParameters::CBoundParameters(const CODBCDatabase& db, SQLHSTMT hstmt,
                                   const QVariantList& params)
    : m_values(size_t(params.size()))
{
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QVariant& param = params[i];
        Value& value = m_values[size_t(i)];
        SQLSMALLINT cType = SQL_C_WCHAR;
        SQLSMALLINT sqlType = SQL_WVARCHAR;
        SQLULEN columnSize = 1;
        SQLPOINTER buffer = nullptr;
        SQLLEN bufferLength = 0;
        switch (param.typeId()) {
        case QMetaType::Int:
        case QMetaType::Bool:
        case QMetaType::Short:
        case QMetaType::UShort:
            cType = SQL_C_SLONG;
            sqlType = SQL_INTEGER;
            columnSize = 10;
            value.integer = param.toInt();
            buffer = &value.integer;
            break;
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            cType = SQL_C_SBIGINT;
            sqlType = SQL_BIGINT;
            columnSize = 19;
            value.bigInteger = param.toLongLong();
            buffer = &value.bigInteger;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            cType = SQL_C_DOUBLE;
            sqlType = SQL_DOUBLE;
            columnSize = 15;
            value.real = param.toDouble();
            buffer = &value.real;
            break;
        default:
            value.text = CODBCText::Wide(param.toString());
            columnSize = std::max<SQLULEN>(1, value.text.size());
            buffer = CODBCText::Pointer(value.text);
            bufferLength = SQLLEN((value.text.size() + 1) * sizeof(char16_t));
            value.indicator = SQLLEN(value.text.size() * sizeof(char16_t));
            break;
        }
        if (param.isNull())
            value.indicator = SQL_NULL_DATA;
        const SQLRETURN rc = SQLBindParameter(hstmt, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, cType,
                                              sqlType, columnSize, 0, buffer, bufferLength,
                                              &value.indicator);
        if (!SQL_SUCCEEDED(rc))
            db.ThrowDBException(rc, hstmt);
    }
}
