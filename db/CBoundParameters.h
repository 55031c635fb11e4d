#pragma once

#include <QVariantList>
#include <sql.h>
#include <string>
#include <vector>

class CODBCDatabase;

// The values bound to the "?" markers of one statement. The driver reads
// them when the statement runs, so the object lives until then.
// QString binds as UTF-16 text, int and bool as INTEGER, other integers as
// BIGINT, double as DOUBLE; a null QVariant is SQL NULL; any other type is
// bound as its text.
class CBoundParameters
{
public:
    // Raises CDBException when the driver refuses a binding.
    CBoundParameters(const CODBCDatabase& db, SQLHSTMT hstmt, const QVariantList& params);
    CBoundParameters(const CBoundParameters&) = delete;
    CBoundParameters& operator=(const CBoundParameters&) = delete;

private:
    struct Value
    {
        std::u16string text;
        SQLINTEGER integer = 0;
        SQLBIGINT bigInteger = 0;
        double real = 0.0;
        SQLLEN indicator = 0;
    };
    // Sized once: the driver keeps pointers into the elements.
    std::vector<Value> m_values;
};
