#pragma once

#include <QString>
#include <QtGlobal>

// The system facts the About box shows, as texts in the user's locale.
class CSystemInfo
{
public:
    // The installed physical memory ("MemTotal" of a meminfo file) as
    // "%.1f MB"; "Unavailable" when the file cannot be read.
    static QString PhysicalMemoryText(const QString& meminfoPath = QStringLiteral("/proc/meminfo"));
    // The free space of the file system that holds the folder (or its
    // nearest existing parent) as "%.1f MB Free on <mount point>";
    // "Unavailable" when it cannot be asked.
    static QString FreeSpaceText(const QString& folder);
    static QString FreeSpaceText(qint64 freeBytes, const QString& mountPoint);
    // "Unavailable"
    static QString Unavailable();

private:
    static QString Megabytes(double bytes);
};
