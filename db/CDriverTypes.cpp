#include "db/CDriverTypes.h"

#include "db/CODBCDatabase.h"
#include "db/CTypeInfo.h"
#include "db/CTypeNameChoice.h"

#include <QHash>
#include <sqlext.h>

namespace {

struct Offers
{
    quint64 openSerial = 0; // of the connection they were read from
    QHash<short, QList<CTypeNameChoice::Offer>> byType; // in the driver's order
};

QHash<const CODBCDatabase*, Offers>& Cache()
{
    static QHash<const CODBCDatabase*, Offers> cache;
    return cache;
}

const Offers& OffersOf(CODBCDatabase& db)
{
    Offers& offers = Cache()[&db];
    if (offers.openSerial == db.GetOpenSerial() && db.IsOpen())
        return offers;
    Offers read;
    CTypeInfo info(&db);
    info.m_sqlType = SQL_ALL_TYPES;
    for (info.Open(); !info.IsEOF(); info.MoveNext())
        read.byType[short(info.m_dataType)].append(
            { info.m_typeName, info.m_createParams, info.m_autoIncrement == 1 });
    read.openSerial = db.GetOpenSerial();
    offers = read;
    return offers;
}

} // namespace

QString CDriverTypes::GetTypeName(short sqlType)
{
    const Offers& offers = OffersOf(m_db);
    const QList<short> asked = sqlType == SQL_REAL ? QList<short>{ SQL_DOUBLE, SQL_FLOAT, SQL_REAL }
                                                   : QList<short>{ sqlType };
    QString name;
    for (short type : asked) {
        name = CTypeNameChoice::Choose(type, offers.byType.value(type));
        if (name != u"TYPE_UNAVAILABLE")
            break;
    }
    return name;
}
