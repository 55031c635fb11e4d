/*
 * Finds help topics by searching a table compiled in from map.inc, row by row; the first row with
 * a matching id wins.
 */
#include "res/CHelpMap.h"

namespace {

const CHelpMap::Entry kEntries[] = {
#include "res/help/map.inc"
};

} // namespace

QString CHelpMap::Topic(unsigned contextId)
{
    for (const Entry& entry : kEntries) {
        if (entry.contextId == contextId)
            return QString::fromUtf8(entry.topic);
    }
    return {};
}

QString CHelpMap::IndexPage()
{
    return QStringLiteral("index.html");
}

QList<CHelpMap::Entry> CHelpMap::Entries()
{
    return QList<Entry>(std::begin(kEntries), std::end(kEntries));
}
