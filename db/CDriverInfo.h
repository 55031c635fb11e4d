#pragma once

#include <QtGlobal>

class CODBCDatabase;

// What the driver of an open connection says about itself. Every answer
// other than success raises CDBException.
class CDriverInfo
{
public:
    // SQLGetInfo into the caller's buffer.
    static void GetInfo(CODBCDatabase& db, quint16 infoType, void* value, short bufferLength,
                        short* stringLength);
    // A 32-bit SQLGetInfo answer: a bit mask or a number.
    static quint32 GetMask(CODBCDatabase& db, quint16 infoType);
    // SQLGetFunctions for one function id (SQL_API_SQLTABLES, ...).
    static bool IsSupported(CODBCDatabase& db, quint16 functionId);
};
