#include "platform/CArchiveClass.h"

#include <QHash>
#include <stdexcept>

namespace {

// The longest class name the format's readers accept.
const qsizetype kMaxNameLength = 63;

QHash<QByteArray, const CArchiveClass*>& Registry()
{
    static QHash<QByteArray, const CArchiveClass*> registry;
    return registry;
}

bool IsValidName(const QByteArray& name)
{
    if (name.isEmpty() || name.size() > kMaxNameLength)
        return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E)
            return false;
    return true;
}

} // namespace

CArchiveClass::CArchiveClass(const char* name, uint32_t schema, Factory factory)
    : m_name(name),
      m_schema(static_cast<uint16_t>(schema)),
      m_versionable((schema & VERSIONABLE_SCHEMA) != 0),
      m_factory(factory)
{
    if (!IsValidName(m_name) || m_schema == 0xFFFF || (schema & 0x7FFF0000u) != 0 || !factory)
        throw std::logic_error("bad archive class " + m_name.toStdString());
    if (Registry().contains(m_name))
        throw std::logic_error("archive class registered twice: " + m_name.toStdString());
    Registry().insert(m_name, this);
}

CArchiveClass::~CArchiveClass()
{
    Registry().remove(m_name);
}

const CArchiveClass* CArchiveClass::Find(QByteArrayView name)
{
    return Registry().value(name.toByteArray(), nullptr);
}
