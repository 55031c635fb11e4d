#include "db/CItemIdSource.h"

#include <QDateTime>
#include <algorithm>

namespace {

int32_t g_lastId = 0;

} // namespace

int32_t CItemIdSource::Next(uint8_t /*dataSource*/, uint8_t /*kind*/)
{
    const auto now = static_cast<int32_t>(QDateTime::currentSecsSinceEpoch());
    g_lastId = std::max(now, g_lastId + 1);
    return g_lastId;
}
