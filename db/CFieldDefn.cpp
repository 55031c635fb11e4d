#include "db/CFieldDefn.h"

CFieldDefn::CFieldDefn(const QString& name, int sqlType, bool key, bool nullable)
    : m_name(name), m_sqlType(sqlType), m_key(key), m_nullable(nullable)
{
}
