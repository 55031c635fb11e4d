#include "db/CBoundParameters.h"

#include "db/CODBCDatabase.h"
#include "db/CODBCText.h"

#include <sqlext.h>

CBoundParameters::CBoundParameters(const CODBCDatabase& db, SQLHSTMT hstmt,
                                   const QVariantList& params)
    : m_db(db), m_hstmt(hstmt)
{
    BindAll(params);
}

void CBoundParameters::Rebind(const QVariantList& params)
{
    if (size_t(params.size()) != m_values.size()) {
        SQLFreeStmt(m_hstmt, SQL_RESET_PARAMS);
        BindAll(params);
        return;
    }
    for (qsizetype i = 0; i < params.size(); ++i)
        Bind(size_t(i), params[i]);
}

void CBoundParameters::BindAll(const QVariantList& params)
{
    m_values = std::vector<Value>(size_t(params.size()));
    for (qsizetype i = 0; i < params.size(); ++i)
        Bind(size_t(i), params[i]);
}

void CBoundParameters::Bind(size_t i, const QVariant& param)
{
    Value& value = m_values[i];
    Binding binding{ SQL_C_WCHAR, SQL_WVARCHAR, 1, nullptr, 0 };
    value.indicator = 0;
    switch (param.typeId()) {
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
        binding = { SQL_C_SLONG, SQL_INTEGER, 10, &value.integer, 0 };
        value.integer = param.toInt();
        break;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        binding = { SQL_C_SBIGINT, SQL_BIGINT, 19, &value.bigInteger, 0 };
        value.bigInteger = param.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        binding = { SQL_C_DOUBLE, SQL_DOUBLE, 15, &value.real, 0 };
        value.real = param.toDouble();
        break;
    default:
        value.text = CODBCText::Wide(param.toString());
        binding.columnSize = std::max<SQLULEN>(1, value.text.size());
        binding.buffer = CODBCText::Pointer(value.text);
        binding.bufferLength = SQLLEN((value.text.size() + 1) * sizeof(char16_t));
        value.indicator = SQLLEN(value.text.size() * sizeof(char16_t));
        break;
    }
    if (param.isNull())
        value.indicator = SQL_NULL_DATA;
    if (binding == value.bound)
        return;
    const SQLRETURN rc = SQLBindParameter(m_hstmt, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, binding.cType,
                                          binding.sqlType, binding.columnSize, 0, binding.buffer,
                                          binding.bufferLength, &value.indicator);
    if (!SQL_SUCCEEDED(rc)) {
        value.bound = {};
        m_db.ThrowDBException(rc, m_hstmt);
    }
    value.bound = binding;
}
