#pragma once

#include <QStringList>

// The item files opened last, newest first, kept in the settings section
// "Recent File List" as "File1" to "File<n>". GUI thread only.
class CRecentFileList
{
public:
    explicit CRecentFileList(int size = 4) : m_size(size) {}

    void ReadList();
    void WriteList() const;

    // Puts the path first (once).
    void Add(const QString& path);
    void Remove(int index);
    QStringList Files() const { return m_files; }

private:
    int m_size;
    QStringList m_files;
};
