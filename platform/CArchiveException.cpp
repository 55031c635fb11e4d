#include "platform/CArchiveException.h"

#include "res/StringTable.h"

namespace {
const unsigned kDamagedFileMessage = 61100;
}

CArchiveException::CArchiveException(Cause cause)
    : std::runtime_error(Message().toStdString()), m_cause(cause)
{
}

QString CArchiveException::Message()
{
    return CStringTable::Load(kDamagedFileMessage);
}
