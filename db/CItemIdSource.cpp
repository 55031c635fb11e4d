#include "db/CItemIdSource.h"

#include "db/CDataSources.h"

#include <QDateTime>
#include <algorithm>

namespace {

int32_t g_lastId = 0;

} // namespace

int32_t CItemIdSource::Next(uint8_t dataSource, uint8_t kind)
{
    const auto now = static_cast<int32_t>(QDateTime::currentSecsSinceEpoch());
    int32_t id = std::max(now, g_lastId + 1);
    // A source that cannot be asked (not connected, no such table) holds none.
    while (dataSource != 0 && GetDataSources()->CountItemRows(dataSource, kind, id) > 0)
        ++id;
    g_lastId = id;
    return id;
}
