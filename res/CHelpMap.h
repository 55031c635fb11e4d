#pragma once

#include <QList>
#include <QString>

// The help topics of the program by context id, as "page.html#anchor"
// (or a page alone) under the help folder. The rows live in
// res/help/map.inc.
class CHelpMap
{
public:
    struct Entry
    {
        unsigned contextId;
        const char* topic;
    };

    // The topic of a context id; empty when the map does not know it.
    static QString Topic(unsigned contextId);
    // The page shown for Help Topics and for unknown ids.
    static QString IndexPage();
    static QList<Entry> Entries();
};
