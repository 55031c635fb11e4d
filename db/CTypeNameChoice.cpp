/*
 * Turns an ODBC type code into the text to write for a column. Choose scores the driver's offers
 * one by one; Score finds the code's class and refuses or ranks the offer by it; the winner's
 * parameters are then filled in from the same class.
 */
#include "db/CTypeNameChoice.h"

#include <sqlext.h>

namespace {

struct TypeClass
{
    QList<short> sqlTypes;
    QStringList preferred; // best first
    QString oneParameter;  // "" when the class takes none
    QString twoParameters; // "" when the class takes no pair
};

const QList<TypeClass>& Classes()
{
    static const QList<TypeClass> classes = {
        { { SQL_WLONGVARCHAR, SQL_WVARCHAR, SQL_WCHAR, SQL_LONGVARCHAR, SQL_CHAR, SQL_VARCHAR },
          { "varchar2", "varchar", "text", "char" }, "255", "" },
        { { SQL_TINYINT, SQL_BIGINT, SQL_INTEGER, SQL_SMALLINT },
          { "int", "integer", "decimal", "numeric", "number", "real" }, "10", "10,0" },
        { { SQL_NUMERIC, SQL_DECIMAL, SQL_FLOAT, SQL_REAL, SQL_DOUBLE },
          { "real", "double", "float", "numeric", "decimal", "number" }, "16", "16,8" },
        { { SQL_DATE, SQL_TIME, SQL_TIMESTAMP, SQL_TYPE_DATE, SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP },
          { "datetime", "timestamp", "date", "time" }, "", "" },
    };
    return classes;
}

const TypeClass& ClassOf(short sqlType)
{
    // Shared fallback with empty lists and strings: a code outside the classes still takes
    // parameterless types, at score 1.
    static const TypeClass other;
    for (const TypeClass& c : Classes())
        if (c.sqlTypes.contains(sqlType))
            return c;
    return other;
}

int ParameterCount(const QString& createParams)
{
    // Commas separate the parameters: "length" gives 1, "precision,scale" gives 2.
    return createParams.isEmpty() ? 0 : 1 + int(createParams.count(u','));
}

} // namespace

int CTypeNameChoice::Score(short sqlType, const Offer& offer)
{
    const TypeClass& c = ClassOf(sqlType);
    const int parameters = ParameterCount(offer.createParams);
    if (offer.autoIncrement)
        return 0;
    if (parameters > 0 && c.oneParameter.isEmpty())
        return 0;
    if (parameters > 1 && c.twoParameters.isEmpty())
        return 0;
    // No class has values for three parameters; such a type would be
    // written without any and leave the column without a type.
    if (parameters > 2)
        return 0;
    // Four names score 41, 31, 21, 11 and six names 61 down to 11, so an unlisted name, at 1,
    // ranks below every listed one.
    const qsizetype n = c.preferred.size();
    for (qsizetype k = 0; k < n; ++k)
        if (offer.typeName.compare(c.preferred[k], Qt::CaseInsensitive) == 0)
            return int(n * 10 - k * 10 + 1);
    return 1;
}

QString CTypeNameChoice::Choose(short sqlType, const QList<Offer>& offers)
{
    const Offer* best = nullptr;
    int bestScore = 0;
    for (const Offer& offer : offers) {
        const int score = Score(sqlType, offer);
        // Strictly greater: on a tie the earlier offer stays, and a score of 0 never wins.
        if (score > bestScore) {
            best = &offer;
            bestScore = score;
        }
    }
    if (!best)
        return QStringLiteral("TYPE_UNAVAILABLE");
    const TypeClass& c = ClassOf(sqlType);
    switch (ParameterCount(best->createParams)) {
    case 0: return best->typeName;
    case 1: return best->typeName + u'(' + c.oneParameter + u')';
    // Score has refused more than two parameters, so this is the pair, as in decimal(10,0).
    default: return best->typeName + u'(' + c.twoParameters + u')';
    }
}
