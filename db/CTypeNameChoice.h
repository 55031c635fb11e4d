#pragma once

#include <QList>
#include <QString>

// Picks the data source's own type name for an ODBC SQL type from what its
// driver offers (SQLGetTypeInfo rows): the best-known name of the type's
// class wins, a length or precision is filled in, auto-increment types and
// types that need more parameters than the class has values for are never
// taken.
class CTypeNameChoice
{
public:
    struct Offer
    {
        QString typeName;
        QString createParams; // as the driver lists them, "" when none
        bool autoIncrement = false;
    };

    // The column type text, or "TYPE_UNAVAILABLE" when no offer fits.
    static QString Choose(short sqlType, const QList<Offer>& offers);

    // 0 for an offer that cannot be used; otherwise the higher the better.
    static int Score(short sqlType, const Offer& offer);
};
