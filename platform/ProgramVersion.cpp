#include "platform/ProgramVersion.h"

#include <QStringList>

uint32_t GetProgramVersion()
{
    return 2u << 24 | 0u << 16 | 1u << 8 | 0u;
}

namespace {

QString JoinParts(uint32_t version, int parts)
{
    QStringList numbers;
    for (int i = 0; i < parts; ++i)
        numbers << QString::number((version >> (24 - 8 * i)) & 0xFF);
    return numbers.join(u'.');
}

} // namespace

void FormatProgramVersion(QString& out, int parts)
{
    if (parts < 1 || parts > 4)
        return;
    out = JoinParts(GetProgramVersion(), parts);
}

QString FormatVersion(uint32_t packed)
{
    return JoinParts(packed, 4);
}
