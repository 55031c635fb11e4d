#include "db/CDriverInfo.h"

#include "db/CODBCDatabase.h"

#include <sqlext.h>

void CDriverInfo::GetInfo(CODBCDatabase& db, quint16 infoType, void* value, short bufferLength,
                          short* stringLength)
{
    SQLRETURN rc;
    do
        rc = SQLGetInfoW(db.GetHandle(), infoType, value, bufferLength, stringLength);
    while (rc == SQL_STILL_EXECUTING);
    if (!SQL_SUCCEEDED(rc))
        db.ThrowDBException(rc);
}

quint32 CDriverInfo::GetMask(CODBCDatabase& db, quint16 infoType)
{
    SQLUINTEGER mask = 0;
    GetInfo(db, infoType, &mask, sizeof mask, nullptr);
    return mask;
}

bool CDriverInfo::IsSupported(CODBCDatabase& db, quint16 functionId)
{
    SQLUSMALLINT supported = SQL_FALSE;
    SQLRETURN rc;
    do
        rc = SQLGetFunctions(db.GetHandle(), functionId, &supported);
    while (rc == SQL_STILL_EXECUTING);
    if (rc != SQL_SUCCESS)
        db.ThrowDBException(rc);
    return supported == SQL_TRUE;
}
